// The bridge between the game and the outside ad and analytics services. Game code sends events;
// the bridge answers them, paces interstitials in application time, shows the "Ad is not ready!"
// toast when a rewarded video is wanted but not available, and reports level start, completion
// and failure to analytics. While it initialises it raises the opening loader to 25, 40, 60 and
// 80 per cent.
//
// In the development mode (developmentMode set, or no ad service given) the ad service is never
// reached: editorAdIsReady answers the readiness query and a rewarded request runs only its editor
// callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/BaseSystem.h"
#include "framework/publishing/IAdService.h"
#include "framework/publishing/IAnalyticsService.h"
#include "framework/publishing/RewardedResult.h"

namespace orvo {

class GameFailedEvent;
class GamePlayingEvent;
class GameWonEvent;
class IsRewardedAdReadyEvent;
class LevelLoadedEvent;
class ShowInterstitialAdEvent;
class ShowRewardedVideoEvent;

class FrameworkSystem : public BaseSystem<FrameworkSystem> {
public:
    static constexpr const char* AD_IS_NOT_READY = "Ad is not ready!";

    // Set before the creation hook runs (the boot scene does).
    std::shared_ptr<IAdService> adService;
    std::shared_ptr<IAnalyticsService> analyticsService;
    bool developmentMode = false;

    // Stands in for the ad service's readiness answer in the development mode.
    bool editorAdIsReady = true;
    int currentLevelIndex = 0;
    // The level number reported to analytics and used by the interstitial gate, as it was at the
    // last level load.
    int highestLevelNumber = 0;
    std::string levelName;
    // Seconds between two interstitials, and between a finished rewarded video and the next one.
    int interstitialFrequency = 30;
    int interstitialStartLevel = 2;
    // Application time (seconds since start-up, whatever the time scale) the pacing interval began.
    double lastTimeInterstitialShown = 0;
    // The callbacks of the rewarded video being shown; each request replaces them.
    std::function<void()> rewardedCompletedCallback;
    std::function<void()> rewardedSkippedCallback;
    std::function<void()> rewardedFailedCompletedCallback;

    bool InDevelopmentMode() const { return developmentMode || !adService; }

    void Initialize() override;
    void DeInitialize() override;
    void OnApplicationPause(bool paused) override;

    void OnLevelLoaded(const LevelLoadedEvent& levelLoadedEvent);
    void OnGamePlaying(const GamePlayingEvent& gamePlayingEvent);
    void OnGameWon(const GameWonEvent& gameWonEvent);
    void OnGameFailed(const GameFailedEvent& gameFailedEvent);
    void OnShowInterstitial(const ShowInterstitialAdEvent& showInterstitialAdEvent);
    void OnShowRewardedVideo(const ShowRewardedVideoEvent& showRewardedVideoEvent);
    void OnRewardedVideoReady(const IsRewardedAdReadyEvent& isRewardedAdReadyEvent);

    // The ad service's report of how the rewarded video ended.
    void RewardedAdResultCallback(RewardedResult result);
    void ShowAdIsNotReadyToastMessage();

    // The clock the pacing runs on.
    static double Now();

private:
    void InitiliazeMonetization();
    void RegisterHandlers();
    void UnregisterHandlers();
};

}  // namespace orvo
