// The bubbles' canvas and templates.
#include "framework/feedback/FeedbackSystem.h"

#include "framework/ui/StaticMainCanvas.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {

engine::ui::Canvas* FeedbackSystem::Canvas() {
    // The canvas is looked up only while the reference is empty, so a failed search is repeated on
    // the next call.
    if (engine::ui::Canvas* cached = canvas.Get()) return cached;
    const StaticMainCanvas* main = Orvo::GetSystem<WindowSystem>()->Get<StaticMainCanvas>();
    canvas = main ? main->Canvas() : nullptr;
    return canvas.Get();
}

const engine::Template* FeedbackSystem::FindTemplate(bool (*isT)(const engine::Template&)) const {
    // List order decides between several matches. The result points into feedbackPrefabs, so
    // changing that list can invalidate it.
    for (const engine::Template& t : feedbackPrefabs)
        if (isT(t)) return &t;
    return nullptr;
}

}  // namespace orvo
