// The ad network as the ads bridge sees it: the few calls a mediation SDK adapter implements on a
// phone, and the desktop's own ad service implements for development.
#pragma once

#include <functional>
#include <string>

#include "framework/publishing/RewardedResult.h"

namespace orvo {

class IAdService {
public:
    using RewardedResultCallback = std::function<void(RewardedResult)>;

    virtual ~IAdService() = default;

    virtual void Initialize(const std::string& applicationKey, bool debugLogging) = 0;
    // Called once per rewarded video shown, with how it ended; on the main thread.
    virtual void SetRewardedResultCallback(RewardedResultCallback callback) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
};

}  // namespace orvo
