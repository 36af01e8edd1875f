// A line label stands across its parent at its distance from the top, keeps that place when the
// parent is resized, and lets touches through.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/LineLabel.h"
#include "support/WorldTest.h"

namespace {

using engine::ui::RectOf;
using engine::ui::RectTransform;
using LineLabelTest = testing_support::WorldTest;

TEST_F(LineLabelTest, StandsAcrossItsParentBelowTheTopAndStretchesWithIt) {
    engine::SceneObject* canvas = engine::SceneObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::SceneObject* card = engine::SceneObject::Create<RectTransform>("Card", &canvas->transform());
    RectOf(*card).SetSizeDelta({440, 150});
    RectOf(*card).SetAnchoredPosition({30, -200});

    const engine::Color ink{0.16f, 0.19f, 0.24f, 1};
    engine::ui::Text* label = orvo::LineLabel(card->transform(), "Hint", "Drag a room", 70, 36, 28, ink);
    RectTransform& rect = RectOf(label->sceneObject());
    EXPECT_EQ(label->sceneObject().name(), "Hint");
    EXPECT_EQ(rect.parent(), &card->transform());
    EXPECT_EQ(label->text(), "Drag a room");
    EXPECT_EQ(label->fontSize(), 28);
    EXPECT_EQ(label->color(), ink);
    EXPECT_FALSE(label->raycastTarget());

    // Corners against the card's top edge: 12 in from either side, from 70 to 106 below the top.
    EXPECT_EQ(rect.offsetMin(), glm::vec2(12, -106));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-12, -70));
    EXPECT_EQ(rect.size(), glm::vec2(416, 36));

    RectOf(*card).SetSizeDelta({300, 200});
    EXPECT_EQ(rect.size(), glm::vec2(276, 36));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-12, -70));
}

}  // namespace
