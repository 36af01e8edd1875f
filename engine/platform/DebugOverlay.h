// The developer's overlay a window backend draws over the game (the SDL window with Dear ImGui, F1).
// Higher layers add panels; while the overlay is open the backend has each panel draw itself, in a
// window of its own, every frame through DebugUi, a small immediate-mode surface the backend
// implements, so nothing above the backend knows the toolkit. While it is closed no panel runs and the frame loop reads
// no clock.
//
//   engine::DebugOverlay::Get().Add(std::make_unique<MyPanel>());
//   void MyPanel::Draw(engine::DebugUi& ui) { ui.Text("frames"); if (ui.Button("Reset")) Reset(); }
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"

namespace engine {

// One frame of drawing. Each input returns true in the frame its value was changed (or the button
// pressed); labels name the control and are unique within a panel.
class DebugUi {
public:
    virtual ~DebugUi() = default;

    virtual void Heading(std::string_view text) = 0;
    virtual void Text(std::string_view text) = 0;
    // A line graph of the values, from 0 up to scaleMax, with the label under it.
    virtual void Graph(std::string_view label, std::span<const float> values, float scaleMax) = 0;
    virtual bool Button(std::string_view label) = 0;
    // The next control goes on the same line as the last.
    virtual void SameLine() = 0;
    virtual bool EditInt(std::string_view label, int& value) = 0;
    virtual bool EditBool(std::string_view label, bool& value) = 0;
    virtual bool EditDouble(std::string_view label, double& value) = 0;
    virtual bool EditString(std::string_view label, std::string& value) = 0;
    virtual bool Slider(std::string_view label, float& value, float min, float max) = 0;
    // A line that can be picked; true in the frame it is.
    virtual bool Pick(std::string_view label, bool selected) = 0;

    // A table of rows: BeginTable, then per row NextRow and per cell NextCell before its contents.
    // EndTable only when BeginTable returned true.
    virtual bool BeginTable(std::string_view id, std::span<const std::string_view> headers) = 0;
    virtual void NextRow() = 0;
    virtual void NextCell() = 0;
    virtual void EndTable() = 0;
};

class DebugPanel {
public:
    virtual ~DebugPanel() = default;
    virtual std::string_view Title() const = 0;
    virtual void Draw(DebugUi& ui) = 0;
};

class DebugOverlay {
public:
    static DebugOverlay& Get() { return ContextState<DebugOverlay>(); }

    void Add(std::unique_ptr<DebugPanel> panel) { _panels.push_back(std::move(panel)); }
    const std::vector<std::unique_ptr<DebugPanel>>& panels() const { return _panels; }

    // Opening starts the frame loop's timing (engine/scene/FrameStats.h); closing stops it.
    void SetOpen(bool open);
    void Toggle() { SetOpen(!_open); }
    bool open() const { return _open; }

private:
    std::vector<std::unique_ptr<DebugPanel>> _panels;
    bool _open = false;
};

}  // namespace engine
