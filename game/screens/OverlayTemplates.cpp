// The layouts of what stands over the state windows: the static canvas with the finger cursor, and
// the opening loader.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/input/FingerCursor.h"
#include "framework/input/FingerCursorController.h"
#include "framework/ui/GameOpenLoading.h"
#include "framework/ui/StaticMainCanvas.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenLayout.h"
#include "game/screens/ScreenTemplates.h"

namespace house {
namespace {

using namespace screens;
using L = ScreenLayout;

// Over the state windows and the toast; the loader over everything; the cursor over the loader.
constexpr int kStaticCanvasOrder = 30;
constexpr int kLoaderOrder = 500;
constexpr int kCursorOrder = 1000;

// The finger: a picture whose tip (its pivot) stands where the pointer is.
void FingerCursorLayer(engine::Transform& canvas, bool shown) {
    engine::SceneObject* layer = FullScreen("FingerCursor", canvas);
    auto* own = layer->AddComponent<engine::ui::Canvas>();
    // Without the override the layer would sort with the static canvas around it, at 30, and the
    // loader at 500 would cover the finger.
    own->SetOverrideSorting(true);
    own->SetSortingOrder(kCursorOrder);
    engine::SceneObject* cursor = FullScreen("Cursor", layer->transform());
    engine::ui::Image* finger =
        Picture(cursor->transform(), "Finger", {0, 0}, {0, 0}, {46, 92}, "finger", {1, 1, 1, 0.92f});
    // On the 46 by 92 picture this puts the tip 18.4 units from the left edge and 3.68 below the
    // top edge.
    RectOf(finger->sceneObject()).SetPivot({0.4f, 0.96f});
    cursor->AddComponent<orvo::FingerCursor>();
    // The controller sits on the layer and not on the cursor, so it stays on an active object when
    // `shown` is false and the cursor below is switched off.
    layer->AddComponent<orvo::FingerCursorController>();
    cursor->SetActive(shown);
}

}  // namespace

engine::Template ScreenTemplates::StaticCanvas(bool fingerCursor) {
    // The builder captures the flag by value, so it does not depend on this call's parameter still
    // being there when the template is built.
    return engine::Template::Make<orvo::StaticMainCanvas, engine::ui::RectTransform>(
        "StaticMainCanvas", [fingerCursor](engine::SceneObject& root) {
            ScreenRoot(root, kStaticCanvasOrder);
            root.AddComponent<orvo::StaticMainCanvas>();
            SafeArea(root.transform());
            FingerCursorLayer(root.transform(), fingerCursor);
        });
}

engine::Template ScreenTemplates::OpeningLoader() {
    return engine::Template::Make<orvo::GameOpenLoading, engine::ui::RectTransform>(
        "GameOpenLoading", [](engine::SceneObject& root) {
            ScreenRoot(root, kLoaderOrder);
            // It covers the screen and takes every touch until it is gone.
            auto* sky = FullScreen("Background", root.transform())->AddComponent<engine::ui::Image>();
            sky->SetColor(L::LoaderSky);
            // Title and bar go under the safe area, while the background is a child of the root
            // and so reaches the screen's edges.
            engine::SceneObject* safe = SafeArea(root.transform());
            engine::SceneObject* title = Place(safe->transform(), "Title", {0.5f, 0.5f}, {0, 90}, {480, 200});
            Line(title->transform(), "Name", "House", 0, 110, 104, engine::colors::White);
            // The name takes 0 to 110 below the top of the 200-unit box and the tagline 122 to
            // 166, which leaves 12 units between them.
            Line(title->transform(), "Tagline", "Build it room by room", 122, 44, 30, {1, 1, 1, 0.85f});
            // Offsets count upward, so a distance below the middle is passed negated.
            engine::ui::Image* track = Picture(safe->transform(), "Bar", {0.5f, 0.5f}, {0, -L::LoaderBarBelowMiddle},
                                               L::LoaderBarSize, "pill", {1, 1, 1, 0.3f});
            engine::SceneObject* fill = FullScreen("Fill", track->transform());
            auto* fillImage = fill->AddComponent<engine::ui::Image>();
            fillImage->SetSprite("pill");
            fillImage->SetColor(engine::colors::White);
            // Picture turns touches off by itself; this image is added directly, so it has to be
            // done here.
            fillImage->SetRaycastTarget(false);
            auto* slider = track->sceneObject().AddComponent<engine::ui::Slider>();
            slider->SetFillRect(&RectOf(*fill));
            // The top is measured from the track's upper edge: 26 + 16 = 42, so the label begins
            // 16 units under the bar. It starts empty.
            engine::ui::Text* percentage =
                Line(track->transform(), "Percentage", "", L::LoaderBarSize.y + 16, 40, 30, engine::colors::White);
            // Added last because it is handed the slider and the label, which must exist by then.
            auto* loading = root.AddComponent<orvo::GameOpenLoading>();
            loading->slider = slider;
            loading->percentageText = percentage;
        });
}

}  // namespace house
