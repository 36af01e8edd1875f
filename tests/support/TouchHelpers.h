// Helpers for tests that play with scripted fingers.
//
// "Wait until input is open": a level reports ready (LevelLoadedEvent, the ready state) while the
// loading window is still fading out, and that window takes every touch until its fade ends
// (about 0.3 s). A scripted finger put down before then reaches nothing; tests wait for this first.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/scene/SceneObject.h"

namespace testing_support {

// A touch at the point reaches the game: the input system is on (a level is loaded), the loading
// window is neither showing nor hiding, and no other user interface covers the point.
bool IsInputOpenAt(glm::vec2 screenPoint);
// Steps frames until input is open at the point (the screen's centre when none is given); false
// when timeoutSeconds of game time passed first.
bool WaitUntilInputOpen(engine::HeadlessRuntime& runtime, double timeoutSeconds,
                        std::optional<glm::vec2> screenPoint = std::nullopt);

// The middle of a user-interface element (a button) on the screen, where a finger presses it; none
// when it is on no canvas.
std::optional<glm::vec2> ScreenMiddleOf(engine::SceneObject& uiObject);

}  // namespace testing_support
