// Watches for moments of play (GameMoment) and calls a handler the first time each one happens,
// at the end of the frame's updates, so whatever the handler asks of this frame's drawing (a
// screenshot) shows the moment. Lives across scene changes once started.
//
//   auto* watch = engine::SceneObject::Create("Moments")->AddComponent<house::MomentWatch>();
//   watch->Watch(house::GameMoment::RoomHeld, [&] { platform.RequestScreenshot("held.png"); });
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/assembly/GameMoment.h"

namespace house {

class MomentWatch : public engine::Component {
public:
    // Late, after the game's own late updates (the tray's layout, held rooms' glides).
    static constexpr int ExecutionOrder = 1000;

    // The handler runs once, on the first frame the moment holds; a moment may be watched by
    // several handlers.
    void Watch(GameMoment moment, std::function<void()> onFirst);
    // Whether every watched moment has happened.
    bool AllSeen() const;
    // Whether the moment has happened since it was first watched.
    bool HasSeen(GameMoment moment) const;

    void OnCreate() override;
    void OnLateUpdate() override;

private:
    struct Entry {
        GameMoment moment;
        std::function<void()> onFirst;
        bool seen = false;
    };
    std::vector<Entry> _entries;
};

}  // namespace house
