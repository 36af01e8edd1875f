// Finger tracking and the four reports.
#include "engine/input/Gestures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "engine/input/FingerSource.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct GestureState {
    Gestures::Settings settings;
    std::shared_ptr<FingerSource> source;
    std::function<bool(glm::vec2)> overUi;
    FingerReport tap, down, update, up;
    // Reused every frame: clearing keeps the capacity, so a steady frame allocates nothing.
    std::vector<RawTouch> raw;
    std::vector<Finger> fingers;
    std::vector<char> seen;
    double lastTapTime = -std::numeric_limits<double>::infinity();
    glm::vec2 lastTapPosition{0};
    int lastTapCount = 0;

    GestureState() {
        World::Get().SetPhaseHandler(FramePhase::Input, [] { Gestures::Update(); });
    }
};

GestureState& State() { return ContextState<GestureState>(); }

// The finger still on the screen with this id, or -1.
int FindLive(const GestureState& s, int id) {
    for (size_t i = 0; i < s.fingers.size(); ++i)
        if (s.fingers[i].index == id && !s.fingers[i].up) return static_cast<int>(i);
    return -1;
}

void ApplyTouch(GestureState& s, const RawTouch& touch, float scale) {
    int slot = FindLive(s, touch.id);
    if (slot < 0) {
        if (!touch.down) return;  // a lift of a finger never seen down has nothing to report
        Finger f;
        f.index = touch.id;
        f.screenPosition = f.lastScreenPosition = f.startScreenPosition = touch.position;
        f.down = true;
        f.isOverGui = s.overUi && s.overUi(touch.position);
        s.fingers.push_back(f);
        s.seen.push_back(1);
        return;
    }
    Finger& f = s.fingers[static_cast<size_t>(slot)];
    s.seen[static_cast<size_t>(slot)] = 1;
    f.screenPosition = touch.position;
    if (!touch.down) f.up = true;
    f.farthestScaledDistance =
        std::max(f.farthestScaledDistance, glm::length(touch.position - f.startScreenPosition) * scale);
}

void JudgeTap(GestureState& s, Finger& f) {
    const auto& cfg = s.settings;
    f.tap = f.age <= cfg.tapMaxDuration && f.farthestScaledDistance <= cfg.tapMaxMovement;
    if (!f.tap) return;
    const double now = Time::unscaledTime();
    const bool together =
        now - s.lastTapTime <= cfg.multiTapInterval &&
        glm::length(f.screenPosition - s.lastTapPosition) * Gestures::ScalingFactor() <= cfg.tapMaxMovement;
    f.tapCount = together ? s.lastTapCount + 1 : 1;
    s.lastTapTime = now;
    s.lastTapPosition = f.screenPosition;
    s.lastTapCount = f.tapCount;
}

}  // namespace

Gestures::Settings& Gestures::settings() { return State().settings; }

void Gestures::SetSource(std::shared_ptr<FingerSource> source) { State().source = std::move(source); }

FingerSource* Gestures::source() { return State().source.get(); }

void Gestures::SetOverUITest(std::function<bool(glm::vec2)> test) { State().overUi = std::move(test); }

FingerReport& Gestures::OnFingerTap() { return State().tap; }
FingerReport& Gestures::OnFingerDown() { return State().down; }
FingerReport& Gestures::OnFingerUpdate() { return State().update; }
FingerReport& Gestures::OnFingerUp() { return State().up; }

const std::vector<Finger>& Gestures::fingers() { return State().fingers; }

float Gestures::ScalingFactor() {
    const float dpi = Application::screenDpi();
    return dpi > 0 ? State().settings.referenceDpi / dpi : 1.0f;
}

void Gestures::Update() {
    GestureState& s = State();
    const float scale = ScalingFactor();

    // Fingers lifted last frame are gone; the rest start a new frame where they were.
    std::erase_if(s.fingers, [](const Finger& f) { return f.up; });
    for (Finger& f : s.fingers) {
        f.lastScreenPosition = f.screenPosition;
        f.age += Time::unscaledDeltaTime();
        f.down = f.tap = false;
        f.tapCount = 0;
    }
    s.seen.assign(s.fingers.size(), 0);

    s.raw.clear();
    if (s.source) s.source->Poll(s.raw);
    for (const RawTouch& touch : s.raw) ApplyTouch(s, touch, scale);

    for (size_t i = 0; i < s.fingers.size(); ++i) {
        Finger& f = s.fingers[i];
        f.screenDelta = f.screenPosition - f.lastScreenPosition;
        f.scaledDelta = f.screenDelta * scale;
        if (!s.seen[i]) {
            // The source lost it (the system took the touch away): lifted where it was last seen,
            // and never a tap, since the player did not lift it.
            f.up = true;
        } else if (f.up) {
            JudgeTap(s, f);
        }
    }

    // Listeners may not add fingers, so the list is stable while the reports go out.
    for (const Finger& f : s.fingers)
        if (f.tap) s.tap.Send(f);
    for (const Finger& f : s.fingers)
        if (f.down) s.down.Send(f);
    for (const Finger& f : s.fingers) s.update.Send(f);
    for (const Finger& f : s.fingers)
        if (f.up) s.up.Send(f);
}

}  // namespace engine
