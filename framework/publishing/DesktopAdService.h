// The desktop's ad service: interstitials and rewarded videos drawn as a full-screen card in the
// window (AdCard) with a countdown and a close or skip button. An ad loads when it is asked for
// and stays loaded until shown; whether a load is filled follows the fill setting. Headless, a
// card finishes after the ad's length; a test can make the next show fail.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "framework/publishing/AdCard.h"
#include "framework/publishing/AdFill.h"
#include "framework/publishing/IAdService.h"

namespace orvo {

class DesktopAdService : public IAdService, public std::enable_shared_from_this<DesktopAdService> {
public:
    struct Settings {
        AdFill fill;
        float interstitialSeconds = 5;
        float rewardedSeconds = 10;
    };

    DesktopAdService() : DesktopAdService(Settings{}) {}
    explicit DesktopAdService(Settings settings) : _settings(settings) {}

    void Initialize(const std::string& applicationKey, bool debugLogging) override;
    void SetRewardedResultCallback(RewardedResultCallback callback) override { _onResult = std::move(callback); }
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;

    // The next show ends failed at once, as when a loaded ad cannot be played.
    void FailNextShow() { _failNextShow = true; }
    // The card on the screen, or none.
    AdCard* ShowingCard() const { return _card.Get(); }
    const Settings& settings() const { return _settings; }

private:
    bool Loaded(bool& loaded);
    void Report(RewardedResult result);

    Settings _settings;
    RewardedResultCallback _onResult;
    engine::Ref<AdCard> _card;
    bool _rewardedLoaded = false;
    bool _interstitialLoaded = false;
    bool _failNextShow = false;
    int _loads = 0;
};

}  // namespace orvo
