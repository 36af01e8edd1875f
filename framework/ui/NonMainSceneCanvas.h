// Put on the canvas of a scene other than the start-up scene: when made, the canvas draws in front
// of the UI camera at the windows' plane distance, so it sits with the framework's windows.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace orvo {

class NonMainSceneCanvas : public engine::Component {
public:
    engine::ui::Canvas* canvas();

    void OnCreate() override;

private:
    engine::Ref<engine::ui::Canvas> _canvas;
};

}  // namespace orvo
