// The event bus as the developer's overlay shows it: per record class its handlers now and its
// sends over the last second of real time. Sample once a frame; the counts come from the bus.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvo {

class EventBusView {
public:
    struct Row {
        std::string name;
        int handlers = 0;
        uint64_t sendsLastSecond = 0;
        bool operator==(const Row&) const = default;
    };

    // Notes every record class's send count at the current unscaled time.
    void Sample();
    // Every record class the bus has met, by name; a class first met within the last second counts
    // all its sends.
    std::vector<Row> Rows() const;

private:
    struct Snapshot {
        double time = 0;
        std::unordered_map<std::string_view, uint64_t> sends;
    };
    // Oldest first; the oldest is the newest one at least a second old, the base of the counts.
    std::deque<Snapshot> _snapshots;
};

}  // namespace orvo
