// The won card and the hint, laid out with the framework's window layout helpers.
#include "examples/pop/PopWindows.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "examples/pop/PopHintWindow.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/LineLabel.h"
#include "framework/windows/WindowLayout.h"

namespace pop {

using orvo::WindowLayout;

// guide: won-template
engine::Template PopWindows::Won() {
    // The template carries a builder: the lambda receives the root object and fills it with the
    // window, its card, title and button.
    return engine::Template::Make<orvo::GameWonWindow, engine::ui::RectTransform>(
        "PopWonWindow", [](engine::SceneObject& root) {
            auto* window = WindowLayout::BuildWindow<orvo::GameWonWindow>(root);
            // The card is returned so that the title can be made its child and move with it.
            engine::ui::Image* card = WindowLayout::Panel(root.transform(), "Card", {0.5f, 0.5f}, {0, 60}, {420, 150},
                                                          "panel", WindowLayout::CARD);
            orvo::LineLabel(card->transform(), "Title", "Popped!", 40, 70, 60, {0.2f, 0.45f, 0.8f, 1});
            // The button is built on the root, not on the card. It must be stored in the window's
            // field, through which the button is reached later, as the tests do.
            window->_NextButtonImage =
                WindowLayout::BuildButton(root, "NextButton", "Next", {0.2f, 0.45f, 0.8f, 1}, {0, -120});
        });
}
// guide: end won-template

engine::Template PopWindows::Hint() {
    return engine::Template::Make<PopHintWindow, engine::ui::RectTransform>(
        "PopHintWindow", [](engine::SceneObject& root) {
            // Only the hint sets this flag here; the won card keeps the class's default.
            WindowLayout::BuildWindow<PopHintWindow>(root)->isActiveAtStart = true;
            // Anchored at 0 in height where the won card uses 0.5, so the hint keeps its distance
            // from the screen's edge, not from its middle.
            engine::ui::Image* bar = WindowLayout::Panel(root.transform(), "Hint", {0.5f, 0}, {0, 120}, {360, 70},
                                                         "pill", WindowLayout::BAR);
            orvo::LineLabel(bar->transform(), "Text", "Tap the bubble", 12, 46, 34, engine::colors::White);
        });
}

// Makes both templates anew on each call, so callers should keep the list if they need the same
// ones again.
std::vector<engine::Template> PopWindows::All() { return {Won(), Hint()}; }

}  // namespace pop
