// Moves the first cursor among its children with the primary pointer every frame: the pointer's
// place on the screen (through the UI camera, as a fraction of the screen) times the size of the
// cursor's parent rectangle, and a press or release on the frame the pointer went down or up (a
// press and release in one frame counts as the press only). It reads the engine's fingers directly,
// not the input system's events, so it follows touches on the user interface too.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "framework/input/BaseCursor.h"
#include "framework/input/BaseCursorController.h"

namespace orvo {

class FingerCursorController : public BaseCursorController {
public:
    engine::Ref<BaseCursor> cursor;
    glm::vec2 size{0};

    void OnCreate() override;
    void OnStart() override { Initialize(); }
    void OnUpdate() override;

    void Initialize() override;
    void DeInitialize() override;
    void SetActive(bool activate) override;
    // Shows the cursor's object if it is hidden, hides it if it is shown.
    void Editor_OpenOrCloseFingerCursor();
};

}  // namespace orvo
