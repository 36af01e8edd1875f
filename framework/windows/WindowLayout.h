// The helpers every window template is laid out with: a full-screen window root, rectangles placed
// by anchor, panels that only show, button captions and buttons. The state windows use them, and
// so do a game's own windows, so they look and scale alike.
//
//   engine::Template::Make<ShopWindow, engine::ui::RectTransform>("ShopWindow", [](engine::SceneObject& root) {
//       WindowLayout::BuildWindow<ShopWindow>(root);
//       WindowLayout::Panel(root.transform(), "Card", {0.5f, 0.5f}, {0, 0}, {440, 300}, "panel", WindowLayout::CARD);
//       WindowLayout::BuildButton(root, "BuyButton", "Buy", {0.3f, 0.68f, 0.33f, 1});
//   });
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace orvo {

class WindowLayout {
public:
    // Windows are laid out for a 540 × 960 portrait reference screen, scaled between width and
    // height on other screens.
    static constexpr glm::vec2 REFERENCE_SCREEN{540, 960};
    static constexpr engine::Color INK{0.16f, 0.19f, 0.24f, 1};
    static constexpr engine::Color CARD{1, 1, 1, 0.93f};
    static constexpr engine::Color BAR{0.15f, 0.2f, 0.28f, 0.85f};

    // Stretches the object's rectangle over its parent's.
    static void FillParent(engine::SceneObject& object);

    // The root every window shares: full screen, its own canvas and canvas group, and the window.
    template <class TWindow>
    static TWindow* BuildWindow(engine::SceneObject& root) {
        FillParent(root);
        root.AddComponent<engine::ui::Canvas>()->SetReferenceResolution(REFERENCE_SCREEN, 0.5f);
        root.AddComponent<engine::ui::CanvasGroup>();
        return root.AddComponent<TWindow>();
    }

    // A rectangle anchored at a point of its parent (fractions), offset from it, of a fixed size.
    static engine::SceneObject* Place(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size);
    // A panel that only shows: touches go through it to what is under it.
    static engine::ui::Image* Panel(engine::Transform& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size, const char* sprite, engine::Color colour);
    // A white label that fills its parent (a button's caption); it takes no touches.
    static engine::ui::Text* Caption(engine::Transform& parent, const std::string& text, float size);
    // A pill button with a caption, anchored at the window's centre, by default under the card.
    static engine::ui::Button* BuildButton(engine::SceneObject& window, const std::string& name, const char* caption,
                                           engine::Color colour, glm::vec2 position = {0, -250},
                                           glm::vec2 size = {260, 88});
};

}  // namespace orvo
