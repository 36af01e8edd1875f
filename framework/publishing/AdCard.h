// The desktop ad service's ad: a full-screen card with the ad's kind, a countdown of its seconds
// and a button: "Skip" on a rewarded video (it ends skipped), "Close" on an interstitial. When the
// countdown ends the card closes and the ad has finished. A card taken down any other way (its
// object destroyed) reports a failed ad, so nobody waits for it forever.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/publishing/RewardedResult.h"

namespace orvo {

class AdCard : public engine::Component {
public:
    enum class Kind { Interstitial, Rewarded };
    static constexpr const char* INTERSTITIAL_TITLE = "Interstitial ad";
    static constexpr const char* REWARDED_TITLE = "Rewarded video";

    // Makes the card on its own overlay and starts its countdown.
    static AdCard* Show(Kind kind, float seconds, std::function<void(RewardedResult)> onEnd);

    Kind kind = Kind::Interstitial;
    float seconds = 0;
    engine::Ref<engine::ui::Text> countdownText;
    engine::Ref<engine::ui::Button> button;

    // Whole seconds left, as the countdown shows them.
    int SecondsLeft() const;
    // The button: a rewarded video ends skipped, an interstitial closes.
    void Skip();

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown();
    void End(RewardedResult result);

    std::function<void(RewardedResult)> _onEnd;
    float _left = 0;
    bool _ended = false;
};

}  // namespace orvo
