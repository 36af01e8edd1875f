// The ads and analytics bridge: start-up stages, pacing, the rewarded flow and the reports.
#include "framework/publishing/FrameworkSystem.h"

#include "engine/core/Time.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameFailedEvent.h"
#include "framework/gamestates/GamePlayingEvent.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelSystem.h"
#include "framework/publishing/IsRewardedAdReadyEvent.h"
#include "framework/publishing/ShowInterstitialAdEvent.h"
#include "framework/publishing/ShowRewardedVideoEvent.h"
#include "framework/ui/SetGameOpenLoadingPercentageEvent.h"
#include "framework/ui/ToastMessageWindow.h"
#include "framework/windows/IWindowExtentions.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {

// Answers game events by calling the ad and analytics services. Level numbers are captured when a
// level loads, then used by the later reports and by the interstitial gate. Interstitials and
// finished rewarded videos share one pacing clock, lastTimeInterstitialShown. A rewarded request
// stores its callbacks, and the service's result later picks which of them runs.
double FrameworkSystem::Now() { return engine::Time::realtimeSinceStartup(); }

void FrameworkSystem::Initialize() {
    SetGameOpenLoadingPercentageEvent::Create(25).Send();
    BaseSystem::Initialize();
    // Runs before the handlers are registered, so the pacing clock and the result callback are in
    // place when the first event arrives.
    InitiliazeMonetization();
    SetGameOpenLoadingPercentageEvent::Create(40).Send();
    SetGameOpenLoadingPercentageEvent::Create(60).Send();
    RegisterHandlers();
    SetGameOpenLoadingPercentageEvent::Create(80).Send();
}

void FrameworkSystem::DeInitialize() {
    BaseSystem::DeInitialize();
    UnregisterHandlers();
    // The service may outlive this system; it must not call back into it.
    if (!InDevelopmentMode()) adService->SetRewardedResultCallback({});
}

void FrameworkSystem::OnApplicationPause(bool paused) {
    if (paused && analyticsService) analyticsService->Flush();
}

void FrameworkSystem::InitiliazeMonetization() {
    // Counting from start-up holds back the first interstitial too: initialised at 2 s with a
    // frequency of 30, the earliest is at 32 s. The clock is set before the development mode
    // returns.
    lastTimeInterstitialShown = Now();
    if (InDevelopmentMode()) return;
    adService->Initialize("", false);
    // The lambda holds a plain this, which is why DeInitialize has to clear it.
    adService->SetRewardedResultCallback([this](RewardedResult result) { RewardedAdResultCallback(result); });
}

// Handlers are bound to this object, so each one added here needs its partner in
// UnregisterHandlers.
void FrameworkSystem::RegisterHandlers() {
    EventManager::RegisterHandler<&FrameworkSystem::OnLevelLoaded>(this);
    EventManager::RegisterHandler<&FrameworkSystem::OnGamePlaying>(this);
    EventManager::RegisterHandler<&FrameworkSystem::OnGameWon>(this);
    EventManager::RegisterHandler<&FrameworkSystem::OnGameFailed>(this);
    EventManager::RegisterHandler<&FrameworkSystem::OnShowInterstitial>(this);
    EventManager::RegisterHandler<&FrameworkSystem::OnShowRewardedVideo>(this);
    EventManager::RegisterHandler<&FrameworkSystem::OnRewardedVideoReady>(this);
}

void FrameworkSystem::UnregisterHandlers() {
    EventManager::UnregisterHandler<&FrameworkSystem::OnLevelLoaded>(this);
    EventManager::UnregisterHandler<&FrameworkSystem::OnGamePlaying>(this);
    EventManager::UnregisterHandler<&FrameworkSystem::OnGameWon>(this);
    EventManager::UnregisterHandler<&FrameworkSystem::OnGameFailed>(this);
    EventManager::UnregisterHandler<&FrameworkSystem::OnShowInterstitial>(this);
    EventManager::UnregisterHandler<&FrameworkSystem::OnShowRewardedVideo>(this);
    EventManager::UnregisterHandler<&FrameworkSystem::OnRewardedVideoReady>(this);
}

void FrameworkSystem::OnLevelLoaded(const LevelLoadedEvent& levelLoadedEvent) {
    // Without a level system both numbers keep their values from the load before, while the name
    // below is still replaced.
    if (auto* levels = Orvo::GetSystem<LevelSystem>()) {
        currentLevelIndex = levels->CurrentLevelNumber();
        highestLevelNumber = levels->HighestLevelNumber();
    }
    levelName = levelLoadedEvent.LevelData() ? levelLoadedEvent.LevelData()->ID() : std::string();
}

void FrameworkSystem::OnGamePlaying(const GamePlayingEvent& /*gamePlayingEvent*/) {
    if (analyticsService) analyticsService->LevelStarted(highestLevelNumber);
}

// The level system has already advanced its highest level by now; the number recorded at the
// load is the level that was won.
void FrameworkSystem::OnGameWon(const GameWonEvent& /*gameWonEvent*/) {
    if (analyticsService) analyticsService->LevelCompleted(highestLevelNumber);
}

void FrameworkSystem::OnGameFailed(const GameFailedEvent& /*gameFailedEvent*/) {
    if (analyticsService) analyticsService->LevelFailed(highestLevelNumber);
}

void FrameworkSystem::OnShowInterstitial(const ShowInterstitialAdEvent& /*showInterstitialAdEvent*/) {
    const double now = Now();
    // With the last one at 100 s and a frequency of 30, a request at 129 s is dropped and one at
    // 130 s passes. Dropped requests are not queued.
    if (now - lastTimeInterstitialShown < interstitialFrequency) return;
    if (highestLevelNumber < interstitialStartLevel) return;
    // The development mode is tested first because adService may be null there.
    if (InDevelopmentMode() || !adService->IsInterstitialReady()) return;
    adService->ShowInterstitial();
    // Stamped only when an interstitial was shown, so a refused request does not lengthen the
    // wait.
    lastTimeInterstitialShown = now;
}

void FrameworkSystem::OnShowRewardedVideo(const ShowRewardedVideoEvent& showRewardedVideoEvent) {
    if (InDevelopmentMode()) {
        if (showRewardedVideoEvent.OnEditorCallback) showRewardedVideoEvent.OnEditorCallback();
        return;
    }
    if (adService->IsRewardedVideoAvailable()) {
        // Stored before the show call, so a result reported from inside it would find them. Empty
        // callbacks are copied as well, which keeps those of an earlier request from running for
        // this video.
        rewardedCompletedCallback = showRewardedVideoEvent.OnCompletedCallback;
        rewardedSkippedCallback = showRewardedVideoEvent.OnSkipCallback;
        rewardedFailedCompletedCallback = showRewardedVideoEvent.OnFailedCallback;
        adService->ShowRewardedVideo();
        return;
    }
    ShowAdIsNotReadyToastMessage();
    // Nothing was shown, so the event's own callback is run directly and the stored ones stay as
    // they were.
    if (showRewardedVideoEvent.OnFailedCallback) showRewardedVideoEvent.OnFailedCallback();
}

void FrameworkSystem::RewardedAdResultCallback(RewardedResult result) {
    switch (result) {
        case RewardedResult::Finished:
            if (rewardedCompletedCallback) rewardedCompletedCallback();
            // A video finished at 200 s holds interstitials back until 230 s at the default
            // frequency; a skipped or failed one leaves the clock alone.
            lastTimeInterstitialShown = Now();
            break;
        case RewardedResult::Skipped:
            if (rewardedSkippedCallback) rewardedSkippedCallback();
            break;
        case RewardedResult::Failed:
            if (rewardedFailedCompletedCallback) rewardedFailedCompletedCallback();
            break;
    }
}

void FrameworkSystem::OnRewardedVideoReady(const IsRewardedAdReadyEvent& isRewardedAdReadyEvent) {
    const bool ready = InDevelopmentMode() ? editorAdIsReady : adService->IsRewardedVideoAvailable();
    if (!ready) ShowAdIsNotReadyToastMessage();
    if (isRewardedAdReadyEvent.OnRewardedVideoReadyCallback) isRewardedAdReadyEvent.OnRewardedVideoReadyCallback(ready);
}

void FrameworkSystem::ShowAdIsNotReadyToastMessage() {
    auto* windows = Orvo::GetSystem<WindowSystem>();
    auto* toast = windows ? windows->ForceGet<ToastMessageWindow>() : nullptr;
    // Without a window system or toast window the message is dropped, and the callers still go on
    // to their callbacks.
    if (!toast) return;
    Show(toast, 0.0f, 0.0f);
    toast->ShowPanel(AD_IS_NOT_READY);
}

}  // namespace orvo
