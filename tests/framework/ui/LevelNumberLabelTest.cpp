// The level number on labels: written when the label is enabled and at every level load, with an
// offset for the won window, and a broken format shown as it stands with one warning.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/LevelNumberLabel.h"
#include "support/WorldTest.h"

namespace {

using orvo::LevelNumberLabel;

class LevelNumberLabelTest : public testing_support::WorldTest {
protected:
    // A label object made inactive, so the test chooses when it is first enabled.
    LevelNumberLabel* MakeLabel(const char* format, int offset = 0) {
        engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>("Label");
        object->SetActive(false);
        text = object->AddComponent<engine::ui::Text>();
        auto* label = object->AddComponent<LevelNumberLabel>();
        label->format = format;
        label->offset = offset;
        return label;
    }
    engine::ui::Text* text = nullptr;
};

TEST_F(LevelNumberLabelTest, ShowsTheNumberWhenEnabledAndAfterEveryLoad) {
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    LevelNumberLabel* label = MakeLabel("Level {0}");
    EXPECT_EQ(text->text(), "");
    label->sceneObject().SetActive(true);
    EXPECT_EQ(text->text(), "Level 1");

    levels->IncreaseLevel();
    EXPECT_EQ(text->text(), "Level 1");  // until the next level has loaded
    orvo::LevelLoadedEvent::Create(nullptr).Send();
    EXPECT_EQ(text->text(), "Level 2");

    // A hidden label hears no load, and reads the number again when it shows.
    label->sceneObject().SetActive(false);
    levels->IncreaseLevel();
    orvo::LevelLoadedEvent::Create(nullptr).Send();
    EXPECT_EQ(text->text(), "Level 2");
    label->sceneObject().SetActive(true);
    EXPECT_EQ(text->text(), "Level 3");
}

TEST_F(LevelNumberLabelTest, TheWonWindowsLabelCountsBackTheWinAlreadyCounted) {
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    levels->IncreaseLevel();  // the win of level 1, counted before the won window shows
    LevelNumberLabel* label = MakeLabel("Level {0} complete", -1);
    label->sceneObject().SetActive(true);
    EXPECT_EQ(text->text(), "Level 1 complete");
}

TEST_F(LevelNumberLabelTest, ABrokenFormatIsShownAsItStandsWithOneWarning) {
    engine::LogCapture log;
    LevelNumberLabel* label = MakeLabel("Level {1}");
    label->sceneObject().SetActive(true);
    orvo::LevelLoadedEvent::Create(nullptr).Send();
    EXPECT_EQ(text->text(), "Level {1}");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

}  // namespace
