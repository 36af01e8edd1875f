// The layout helpers a game's window templates are built with: what touches they take and where
// they place things.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/WindowLayout.h"
#include "support/WorldTest.h"

namespace {

using engine::ui::RectOf;
using orvo::WindowLayout;

// Adds nothing to the base; it exists to give these tests a suite name of their own.
class WindowLayoutTest : public testing_support::WorldTest {};

TEST_F(WindowLayoutTest, AWindowRootFillsTheScreenWithItsOwnCanvasAndGroup) {
    auto* root = engine::SceneObject::Create<engine::ui::RectTransform>("Window");
    // Called on a bare rectangle: the canvas and the group checked below are both added by
    // BuildWindow, which returns the window component.
    auto* window = WindowLayout::BuildWindow<orvo::BaseWindow>(*root);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(root->GetComponent<engine::ui::CanvasGroup>(), nullptr);
    auto* canvas = root->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // A root canvas takes the screen's rectangle whatever its anchors say.
    EXPECT_EQ(RectOf(*root).size(), glm::vec2(static_cast<float>(engine::Application::screenWidth()),
                                              static_cast<float>(engine::Application::screenHeight())) /
                                        canvas->scaleFactor());

    // Under another rectangle the root fills it.
    auto* parent = engine::SceneObject::Create<engine::ui::RectTransform>("Parent");
    // An uneven size, so that a child with swapped or untouched dimensions cannot match by chance.
    // FillParent works on any rectangle and needs no window.
    RectOf(*parent).SetSizeDelta({300, 200});
    auto* child = engine::SceneObject::Create<engine::ui::RectTransform>("Child", &parent->transform());
    WindowLayout::FillParent(*child);
    EXPECT_EQ(RectOf(*child).size(), glm::vec2(300, 200));
}

TEST_F(WindowLayoutTest, PanelsLetTouchesThroughAndButtonsTakeThem) {
    // The card and the button are placed under a window root, in the way a template would use the
    // helpers.
    auto* root = engine::SceneObject::Create<engine::ui::RectTransform>("Window");
    WindowLayout::BuildWindow<orvo::BaseWindow>(*root);
    engine::ui::Image* card =
        WindowLayout::Panel(root->transform(), "Card", {0.5f, 1}, {0, -130}, {440, 170}, "panel", WindowLayout::CARD);
    // A card is decoration: as a raycast target it would swallow touches meant for what lies
    // behind it.
    EXPECT_FALSE(card->raycastTarget());
    // The anchor (0.5, 1) is the middle of the parent's top edge, so the offset of -130 moves the
    // card down from there.
    EXPECT_EQ(RectOf(card->sceneObject()).anchorMin(), glm::vec2(0.5f, 1));
    EXPECT_EQ(RectOf(card->sceneObject()).anchoredPosition(), glm::vec2(0, -130));
    EXPECT_EQ(RectOf(card->sceneObject()).sizeDelta(), glm::vec2(440, 170));

    engine::ui::Button* button = WindowLayout::BuildButton(*root, "Go", "Go", {0.3f, 0.68f, 0.33f, 1}, {0, 40});
    EXPECT_EQ(button->sceneObject().name(), "Go");
    EXPECT_EQ(RectOf(button->sceneObject()).anchoredPosition(), glm::vec2(0, 40));
    // No size was passed, so this pins the default of 260 by 88. Changing it would resize the
    // buttons that rely on it.
    EXPECT_EQ(RectOf(button->sceneObject()).sizeDelta(), glm::vec2(260, 88));
    auto* image = button->sceneObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->raycastTarget());
    auto* caption = button->GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Go");
    // The image takes the touch for the whole button. The caption lies on top of it and must not
    // be a target of its own.
    EXPECT_FALSE(caption->raycastTarget());
}

}  // namespace
