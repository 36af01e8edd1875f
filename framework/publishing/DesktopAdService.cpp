// The desktop's ads: fill, loading and the card.
#include "framework/publishing/DesktopAdService.h"

#include "engine/core/Log.h"

namespace orvo {

void DesktopAdService::Initialize(const std::string& /*applicationKey*/, bool /*debugLogging*/) {
    engine::Log::Info("Ads: the desktop ad service, fill {}", _settings.fill.ToString());
}

// The flag passed in belongs to one kind of ad. Once set it stays set until that kind is shown, so
// repeated asking doesn't use up further loads.
bool DesktopAdService::Loaded(bool& loaded) {
    if (loaded) return true;
    switch (_settings.fill.mode) {
        case AdFill::Mode::Always:
            loaded = true;
            break;
        case AdFill::Mode::Never:
            break;
        case AdFill::Mode::OneIn:
            // Both kinds share this counter, and every unfilled ask advances it. With n = 3 the
            // counts 0, 3 and 6 are filled: the first, fourth and seventh load.
            loaded = _loads++ % _settings.fill.n == 0;
            break;
    }
    return loaded;
}

// One ad at a time: while a card is up nothing else is ready.
bool DesktopAdService::IsRewardedVideoAvailable() { return !_card && Loaded(_rewardedLoaded); }

// The card is checked first, so asking while one is up doesn't count as a load.
bool DesktopAdService::IsInterstitialReady() { return !_card && Loaded(_interstitialLoaded); }

void DesktopAdService::ShowRewardedVideo() {
    // Only IsRewardedVideoAvailable sets the loaded flag, so a show without a successful ask
    // before it fails. A failed show leaves a loaded ad loaded, and uses up a requested failure.
    if (_card || !_rewardedLoaded || _failNextShow) {
        _failNextShow = false;
        Report(RewardedResult::Failed);
        return;
    }
    _rewardedLoaded = false;
    // A weak pointer keeps the card from prolonging the service's life; a result arriving after
    // the service is gone is dropped. The service must be owned by a shared_ptr, or the lock finds
    // nothing.
    std::weak_ptr<DesktopAdService> self = weak_from_this();
    _card = AdCard::Show(AdCard::Kind::Rewarded, _settings.rewardedSeconds, [self](RewardedResult result) {
        if (auto service = self.lock()) service->Report(result);
    });
}

void DesktopAdService::ShowInterstitial() {
    if (_card || !_interstitialLoaded || _failNextShow) {
        _failNextShow = false;
        engine::Log::Warning("Ads: the interstitial could not be shown");
        return;
    }
    _interstitialLoaded = false;
    _card = AdCard::Show(AdCard::Kind::Interstitial, _settings.interstitialSeconds, {});
}

void DesktopAdService::Report(RewardedResult result) {
    if (_onResult) _onResult(result);
}

}  // namespace orvo
