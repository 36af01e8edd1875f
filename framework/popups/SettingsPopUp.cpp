// The settings pop-up's switches and its show animation.
#include "framework/popups/SettingsPopUp.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "framework/audio/MusicSystem.h"
#include "framework/audio/SoundSystem.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/core/AppSystem.h"
#include "framework/core/Orvo.h"

namespace orvo {
namespace {

// Shows a flag without animation: duration 0 puts the mark in place at once. The toggle is set
// without notifying because its listener flips the system's flag, so a notifying set would change
// the very setting being displayed. A missing toggle or slider is skipped.
void Present(engine::Ref<engine::ui::Toggle>& toggle, engine::Ref<SettingsSlider>& slider, bool flag) {
    if (engine::ui::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(flag);
    if (SettingsSlider* s = slider.Get()) s->OnStatusChange(flag, 0);
}

void Slide(engine::Ref<SettingsSlider>& slider, bool flag) {
    if (SettingsSlider* s = slider.Get()) s->OnStatusChange(flag, SettingsPopUp::SlideSeconds);
}

}  // namespace

void SettingsPopUp::Initialize() {
    BasePopUp::Initialize();
    // The contents start at zero scale so that AppearProgress has something to grow from; that
    // routine only sets the target scale of 1 and doesn't reset the start.
    if (engine::ui::RectTransform* contents = contentsRectTransform()) contents->SetLocalScale({0, 0, 0});

    // Each switch takes its system's flag before its listener is attached, so filling in the
    // starting state can't count as a tap.
    Present(vibrationToggle, vibrationSlider, Orvo::GetSystem<VibrationSystem>()->IsVibrationEnabled());
    if (engine::ui::Toggle* t = vibrationToggle.Get())
        t->onValueChanged.AddListener(this, &SettingsPopUp::OnVibrationChanged);
    Present(soundToggle, soundSlider, Orvo::GetSystem<SoundSystem>()->IsSoundEnabled());
    if (engine::ui::Toggle* t = soundToggle.Get()) t->onValueChanged.AddListener(this, &SettingsPopUp::OnSoundChanged);
    Present(musicToggle, musicSlider, Orvo::GetSystem<MusicSystem>()->IsMusicEnabled());
    if (engine::ui::Toggle* t = musicToggle.Get()) t->onValueChanged.AddListener(this, &SettingsPopUp::OnMusicChanged);

    if (engine::ui::Button* button = privacyPolicyButton.Get())
        button->onClick.AddListener(this, &SettingsPopUp::OnPrivacyPolicy);
}

// The system flips its own flag and returns the new one, and the slider follows that answer rather
// than the toggle's value.
void SettingsPopUp::OnVibrationChanged(bool /*isOn*/) {
    const bool status = Orvo::GetSystem<VibrationSystem>()->ChangeVibrationStatus();
    engine::Log::Info("Vibraiton status changed to: {0}", status ? "True" : "False");
    Slide(vibrationSlider, status);
}

void SettingsPopUp::OnSoundChanged(bool /*isOn*/) {
    Slide(soundSlider, Orvo::GetSystem<SoundSystem>()->ChangeSoundStatus());
}

void SettingsPopUp::OnMusicChanged(bool /*isOn*/) {
    const bool status = Orvo::GetSystem<MusicSystem>()->ChangeMusicStatus();
    engine::Log::Info("Music sound status changed to: {0}", status ? "True" : "False");
    Slide(musicSlider, status);
}

// With no address configured, the tap leaves only a warning in the log and nothing is opened.
void SettingsPopUp::OnPrivacyPolicy() {
    const std::string& address = Orvo::GetSystem<AppSystem>()->appSettings.PrivacyPolicyUrl();
    if (address.empty()) {
        engine::Log::Warning("No privacy-policy address is set in the application settings.");
        return;
    }
    engine::Application::OpenURL(address);
}

// Without contents there is nothing to animate and the routine ends at once. Otherwise it lasts as
// long as the tween, 0.3 seconds, so whatever awaits it resumes with the contents at full size.
engine::Routine SettingsPopUp::AppearProgress() {
    engine::ui::RectTransform* contents = contentsRectTransform();
    if (!contents) co_return;
    engine::tween::Tween grow =
        engine::tween::Scale(*contents, 1.0f, GrowSeconds).SetEase(engine::tween::Ease::OutBack);
    co_await grow.Completion();
}

}  // namespace orvo
