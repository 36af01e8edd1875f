// The gallery's scene: a small world (a chest under the main camera) and, over it, every widget of
// the framework at work: a coin panel, feedback bubbles and a toast. Each widget is one entry of
// the showcase (GalleryScript.h runs them in turn), so a new widget is one more builder and one
// more step.
#pragma once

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

    // Makes the cameras, the world, the canvas with its widgets, and gives the window and
    // feedback systems their templates.
    static GalleryScene Build();
};

}  // namespace gallery
