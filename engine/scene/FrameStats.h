// What the last frames cost: the real time each frame stepped by, kept for a few seconds, and how
// long each part of the last frame took. Off until someone asks (the window's debug overlay), so a
// frame nobody watches reads no clock.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/Context.h"

namespace engine {

// The parts of one frame, in the order World::Step runs them.
enum class FrameStep { Time, Audio, Input, Starts, Updates, Routines, Tweens, LateUpdates, Render, EndOfFrame, Count };

std::string_view FrameStepName(FrameStep step);

class FrameStats {
public:
    static constexpr size_t HISTORY = 240;
    static constexpr size_t STEPS = static_cast<size_t>(FrameStep::Count);

    static FrameStats& Get() { return ContextState<FrameStats>(); }

    // While off, World::Step records nothing.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }

    // Frames recorded so far, at most HISTORY.
    size_t Count() const { return _count; }
    // The real seconds of the i-th recorded frame, oldest first.
    float FrameSeconds(size_t i) const { return _frames[(_next + HISTORY - _count + i) % HISTORY]; }
    // Copies the recorded frames, oldest first, into out; returns how many.
    size_t CopyFrames(std::array<float, HISTORY>& out) const;
    // Seconds of the clock that the given part of the last recorded frame took.
    double StepSeconds(FrameStep step) const { return _steps[static_cast<size_t>(step)]; }

    // Called by the frame loop.
    void RecordFrame(float realDelta, const std::array<double, STEPS>& steps);

private:
    bool _enabled = false;
    std::array<float, HISTORY> _frames{};
    size_t _next = 0;
    size_t _count = 0;
    std::array<double, STEPS> _steps{};
};

}  // namespace engine
