// The desktop ad card and its countdown.
#include "framework/publishing/AdCard.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "framework/publishing/DesktopCardKit.h"

namespace orvo {
namespace {

constexpr engine::Color kBackdrop{0.08f, 0.09f, 0.14f, 1};
constexpr engine::Color kPanel{0.2f, 0.45f, 0.85f, 1};
constexpr engine::Color kButton{0.12f, 0.12f, 0.16f, 1};

}  // namespace

AdCard* AdCard::Show(Kind kind, float seconds, std::function<void(RewardedResult)> onEnd) {
    engine::World::BuildScope build;  // the countdown starts once the card is configured
    engine::SceneObject* root = desktopcard::Overlay("AdCard", kBackdrop);
    const bool rewarded = kind == Kind::Rewarded;
    desktopcard::Panel(root->transform(), "Picture", {0, 60}, {440, 440}, kPanel);
    desktopcard::Label(root->transform(), "Title", rewarded ? REWARDED_TITLE : INTERSTITIAL_TITLE, {0, 360}, 40,
                       engine::colors::White);
    auto* card = root->AddComponent<AdCard>();
    // These fields must be filled before the build scope closes at the end of this function:
    // OnEnable copies seconds into _left, and a countdown starting from the default 0 would finish
    // immediately.
    card->kind = kind;
    card->seconds = seconds;
    card->_onEnd = std::move(onEnd);
    card->countdownText = desktopcard::Label(root->transform(), "Countdown", "", {0, 60}, 96, engine::colors::White);
    card->button =
        desktopcard::Button(root->transform(), "Button", rewarded ? "Skip" : "Close", {0, -300}, {240, 80}, kButton);
    card->button->onClick.AddListener(card, &AdCard::Skip);
    return card;
}

// Rounds up, so 4.2 seconds left reads 5 and the display reaches 0 only when no time remains; a
// slightly negative rest counts as 0.
int AdCard::SecondsLeft() const { return static_cast<int>(std::ceil(std::max(0.0f, _left))); }

void AdCard::Skip() { End(kind == Kind::Rewarded ? RewardedResult::Skipped : RewardedResult::Finished); }

void AdCard::OnEnable() {
    _left = seconds;
    StartRoutine(Countdown());
}

// Covers a card destroyed without passing through End. After End the flag is already set, so the
// callback isn't run a second time.
void AdCard::OnDestroy() {
    if (_ended) return;
    _ended = true;
    if (_onEnd) _onEnd(RewardedResult::Failed);
}

engine::Routine AdCard::Countdown() {
    while (_left > 0) {
        if (engine::ui::Text* text = countdownText.Get()) text->SetText(std::to_string(SecondsLeft()));
        // The first step takes off the fraction and later ones a whole second: from 2.5,
        // floor(2.499999) is 2 and the step 0.5, then from 2.0 the floor is 1 and the step 1. The
        // display reads 3, 2, 1. Without the small subtraction, 2.0 would give a step of 0 and the
        // loop would make no progress.
        const float step = std::min(1.0f, _left - std::floor(_left - 1e-6f));
        co_await engine::RealSeconds{step};
        _left -= step;
    }
    End(RewardedResult::Finished);
}

// The first caller wins, be it button or countdown. The flag is set before Destroy so that
// OnDestroy doesn't report a failure too, and the callback is moved to a local so that running it
// doesn't depend on the card still existing.
void AdCard::End(RewardedResult result) {
    if (_ended) return;
    _ended = true;
    std::function<void(RewardedResult)> onEnd = std::move(_onEnd);
    engine::Destroy(&sceneObject());
    if (onEnd) onEnd(result);
}

}  // namespace orvo
