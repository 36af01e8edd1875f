// The framework's panels of the developer's overlay: the frame, the systems, the event bus, the
// save store and the game. AddDevPanels puts them all on the overlay (engine/platform/DebugOverlay.h).
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/DebugOverlay.h"
#include "framework/devtools/EventBusView.h"

namespace orvo {

// The real time of the last frames as a graph, and what each part of the last frame took.
class FramePanel : public engine::DebugPanel {
public:
    std::string_view Title() const override { return "Frame"; }
    void Draw(engine::DebugUi& ui) override;
};

// Every live system with its execution order, in the order their hooks run.
class SystemsPanel : public engine::DebugPanel {
public:
    std::string_view Title() const override { return "Systems"; }
    void Draw(engine::DebugUi& ui) override;
};

// Per record class its handlers and its sends of the last second.
class EventBusPanel : public engine::DebugPanel {
public:
    std::string_view Title() const override { return "Event bus"; }
    void Draw(engine::DebugUi& ui) override;

private:
    EventBusView _view;
};

// Every key with kind and value; ints, bools, numbers and strings edited in place; save now,
// delete the save, reload.
class SaveStorePanel : public engine::DebugPanel {
public:
    std::string_view Title() const override { return "Save store"; }
    void Draw(engine::DebugUi& ui) override;

private:
    std::string _message;  // why the last edit was refused, or what the last action did
};

// The game state, the level, the time scale, and a level picker.
class GamePanel : public engine::DebugPanel {
public:
    std::string_view Title() const override { return "Game"; }
    void Draw(engine::DebugUi& ui) override;
};

void AddDevPanels(engine::DebugOverlay& overlay);

}  // namespace orvo
