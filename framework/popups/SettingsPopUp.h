// The settings pop-up: three switches (vibration, sound, music) that read their systems' flags
// when the copy is made and flip them through the systems' change operations, and a button that
// opens the privacy policy. Its contents grow in with a small overshoot when it shows.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/popups/BasePopUp.h"
#include "framework/popups/SettingsSlider.h"

namespace orvo {

class SettingsPopUp : public BasePopUp {
public:
    static constexpr float GrowSeconds = 0.3f;
    static constexpr float SlideSeconds = 0.2f;

    // Template data.
    engine::Ref<engine::ui::Toggle> vibrationToggle;
    engine::Ref<engine::ui::Toggle> soundToggle;
    engine::Ref<engine::ui::Toggle> musicToggle;
    engine::Ref<SettingsSlider> vibrationSlider;
    engine::Ref<SettingsSlider> soundSlider;
    engine::Ref<SettingsSlider> musicSlider;
    engine::Ref<engine::ui::Button> privacyPolicyButton;

    void Initialize() override;

protected:
    engine::Routine AppearProgress() override;

private:
    // The toggles' listeners; the toggle's own new value is not used, the system's answer is.
    void OnVibrationChanged(bool isOn);
    void OnSoundChanged(bool isOn);
    void OnMusicChanged(bool isOn);
    void OnPrivacyPolicy();
};

}  // namespace orvo
