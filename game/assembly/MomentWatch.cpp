// Calling each moment's handler once.
#include "game/assembly/MomentWatch.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace house {

void MomentWatch::Watch(GameMoment moment, std::function<void()> onFirst) {
    _entries.push_back({moment, std::move(onFirst)});
}

// An empty watch list counts as all seen.
bool MomentWatch::AllSeen() const {
    for (const Entry& entry : _entries)
        if (!entry.seen) return false;
    return true;
}

bool MomentWatch::HasSeen(GameMoment moment) const {
    for (const Entry& entry : _entries)
        if (entry.moment == moment && entry.seen) return true;
    return false;
}

void MomentWatch::OnCreate() { engine::KeepAcrossScenes(&sceneObject()); }

void MomentWatch::OnLateUpdate() {
    // By index: a handler may add watches.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].seen || !IsHappening(_entries[i].moment)) continue;
        _entries[i].seen = true;
        // The handler is copied out before it runs, because a Watch call inside it can grow
        // _entries and move the stored function while it executes. An empty handler is skipped,
        // but its moment still counts as seen.
        if (auto handler = _entries[i].onFirst) handler();
    }
}

}  // namespace house
