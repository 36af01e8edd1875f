// Sends of the last second: the bus's counts now against those of a second ago.
#include "framework/devtools/EventBusView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/core/EventManager.h"

namespace orvo {

void EventBusView::Sample() {
    Snapshot now{.time = engine::Time::unscaledTime(), .sends = {}};
    for (const EventManager::RecordClass& record : EventManager::RecordClasses()) now.sends[record.name] = record.sends;
    _snapshots.push_back(std::move(now));
    // Keep one snapshot at least a second old, the newest such.
    while (_snapshots.size() >= 2 && _snapshots[1].time <= _snapshots.back().time - 1.0) _snapshots.pop_front();
}

std::vector<EventBusView::Row> EventBusView::Rows() const {
    std::vector<Row> rows;
    const Snapshot* base = _snapshots.empty() ? nullptr : &_snapshots.front();
    for (const EventManager::RecordClass& record : EventManager::RecordClasses()) {
        uint64_t before = 0;
        if (base)
            if (auto it = base->sends.find(record.name); it != base->sends.end()) before = it->second;
        rows.push_back({std::string(record.name), record.handlers, record.sends - before});
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
    return rows;
}

}  // namespace orvo
