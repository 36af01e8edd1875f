// The full-screen cover shown while a level is replaced: it fades its canvas group in (0.3 s,
// linear) when it appears and out when it disappears, blocking input while it fades out. It is
// opaque from creation, so a window made at start-up covers the screen until the first level is in.
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Template.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class LoadingWindow : public BaseWindow {
public:
    static constexpr float FADE_DURATION = 0.3f;

    void SetCanvasGroupAlpha(float alpha);
    void Initialize() override;

    // A template for the window system's list: a full-screen canvas drawn above the others, its
    // canvas group, a cover image of this colour, and the window.
    static engine::Template MakeTemplate(std::string name = "LoadingWindow",
                                         engine::Color cover = engine::Color{0.09f, 0.11f, 0.16f, 1});

protected:
    void OnPreAppear() override;
    engine::Routine AppearProgress() override;
    void OnPreDisappear() override;
    engine::Routine DisappearProgress() override;

private:
    engine::Routine FadeTo(float alpha);
};

}  // namespace orvo
