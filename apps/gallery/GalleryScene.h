// The gallery's scene: a small world (a chest under the main camera) and, over it, every widget of
// the framework at work: a coin panel, feedback bubbles, a toast, the settings pop-up and a hand
// tutorial. Each widget is one entry of
// the showcase (GalleryScript.h runs them in turn), so a new widget is one more builder and one
// more step.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/currency/CurrencyData.h"
#include "framework/currency/CurrencyPanelHandler.h"

namespace gallery {

struct GalleryScene {
    std::shared_ptr<orvo::CurrencyData> coins;
    engine::Ref<orvo::CurrencyPanelHandler> panel;
    // The camera-drawn canvas the widgets stand on.
    engine::Ref<engine::ui::Canvas> canvas;
    // Empty rectangles where the bubbles show.
    engine::Ref<engine::ui::RectTransform> textSpot;
    engine::Ref<engine::ui::RectTransform> emojiSpots[3];

    // Makes the cameras, the world, the canvas with its widgets, and gives the window, pop-up,
    // tutorial and feedback systems their templates. The coins ring with the "coin" sound of the
    // content folder's audio.json when there is one.
    static GalleryScene Build(const std::filesystem::path& contentDir = {});
};

}  // namespace gallery
