// The touch gesture service: once a frame, in the input phase, it reads the raw touches of the
// finger source, keeps one Finger record per touch and reports them, for every finger, in this
// order: tap (a short press released without much movement), down (touched this frame), update
// (every frame a finger is tracked, including its first and last) and up (lifted this frame).
// All taps of a frame go out before all downs, all downs before all updates, all updates before
// all ups. Times are real time, so taps still work while the game is paused by the time scale.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Finger.h"
#include "engine/input/FingerReport.h"

namespace engine {

class FingerSource;

class Gestures {
public:
    struct Settings {
        // Screen density the scaled deltas are expressed at (dots per inch).
        float referenceDpi = 200;
        // A tap is released at most this many real seconds after touching down ...
        float tapMaxDuration = 0.25f;
        // ... and never moved farther than this from its start, in scaled pixels.
        float tapMaxMovement = 25;
        // Taps whose releases are at most this far apart in seconds (and within tapMaxMovement of
        // each other) count together in tapCount.
        float multiTapInterval = 0.3f;
    };

    static Settings& settings();

    // The touches to read; none (the default) means no finger is ever down.
    static void SetSource(std::shared_ptr<FingerSource> source);
    static FingerSource* source();

    // Decides, when a finger touches down, whether that point is on the user interface; the UI's
    // pointer routing installs it. Without one, no touch is over the user interface.
    static void SetOverUITest(std::function<bool(glm::vec2)> test);

    static FingerReport& OnFingerTap();
    static FingerReport& OnFingerDown();
    static FingerReport& OnFingerUpdate();
    static FingerReport& OnFingerUp();

    // The fingers of this frame in touch-down order, including those lifted this frame (up set);
    // the first is the primary pointer. Valid until the next input phase.
    static const std::vector<Finger>& fingers();

    // referenceDpi / the screen's density, or 1 when the screen reports none.
    static float ScalingFactor();

    // One frame of gesture work; the input phase calls it.
    static void Update();
};

}  // namespace engine
