// Every button and switch of the game's screens clicks through the sound system: each carries the
// sound system's button click. The one exception is the settings card, which only keeps taps on it
// from reaching the background that closes the pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "framework/audio/SoundSystem.h"
#include "framework/audio/UiSoundComponent.h"
#include "framework/core/Orvo.h"
#include "framework/popups/SettingsPopUp.h"
#include "game/screens/ScreenTemplates.h"
#include "support/WorldTest.h"

namespace {

class EveryButtonClicks : public testing_support::WorldTest {};

TEST_F(EveryButtonClicks, EveryButtonOfEveryScreenCarriesTheClick) {
    auto* sounds = orvo::Orvo::GetSystem<orvo::SoundSystem>();
    orvo::Sound click;
    click.type = orvo::SoundType::ButtonClick;
    click.name = "click";
    click.clip = engine::AudioClip::Create("click", std::vector<float>(10, 0.5f), 1, 1000);
    sounds->uiSounds = {click};

    std::vector<engine::Template> screens = house::ScreenTemplates::Windows();
    for (const engine::Template& popUp : house::ScreenTemplates::PopUps()) screens.push_back(popUp);
    int buttons = 0;
    for (const engine::Template& screen : screens) {
        engine::SceneObject* root = engine::Instantiate(screen);
        const engine::SceneObject* card = nullptr;
        if (auto* settings = root->GetComponent<orvo::SettingsPopUp>())
            card = &settings->contentsRectTransform()->sceneObject();
        for (engine::ui::Selectable* button : root->transform().GetComponentsInChildren<engine::ui::Selectable>(true)) {
            if (&button->sceneObject() == card) continue;
            ++buttons;
            auto* sound = button->GetComponent<orvo::UiSoundComponent>();
            ASSERT_NE(sound, nullptr) << root->name() << ": " << button->sceneObject().name() << " makes no sound";
            ASSERT_TRUE(sound->sound.has_value());
            EXPECT_EQ(sound->sound->clip, click.clip) << button->sceneObject().name();
        }
    }
    // Play, restart, settings, next, retry, the pop-up's background, three switches, privacy.
    EXPECT_EQ(buttons, 10);
}

}  // namespace
