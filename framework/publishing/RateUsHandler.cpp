// The store-rating request and its two asynchronous steps.
#include "framework/publishing/RateUsHandler.h"

#include "engine/core/Log.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/publishing/RemoteConfigurationSystem.h"
#include "framework/publishing/RequestRateUsEvent.h"

namespace orvo {

// Starts the store's review flow in answer to an event or a direct call. Both ways lead to
// ReviewRoutine, which requests the flow, waits, then launches it with the information the request
// returned. The event is heard only between OnEnable and OnDisable.
void RateUsHandler::OnEnable() { EventManager::RegisterHandler<&RateUsHandler::OnRequestRateUs>(this); }

void RateUsHandler::OnDisable() { EventManager::UnregisterHandler<&RateUsHandler::OnRequestRateUs>(this); }

void RateUsHandler::OnRequestRateUs(const RequestRateUsEvent& /*requestRateUsEvent*/) { RequestRateUsPanel(); }

void RateUsHandler::RequestRateUsPanel() {
    auto* levels = Orvo::GetSystem<LevelSystem>();
    auto* remote = Orvo::GetSystem<RemoteConfigurationSystem>();
    // The match is exact: with RateUsLevel 2 the request goes out at highest level 3, not at 2 or
    // 4. Nothing records that it was sent, so a second event at level 3 starts the routine again.
    if (!levels || !remote || levels->HighestLevelNumber() != remote->RateUsLevel() + 1) return;
    StartRoutine(ReviewRoutine());
}

void RateUsHandler::TryToShow() { StartRoutine(ReviewRoutine()); }

engine::Routine RateUsHandler::ReviewRoutine() {
    // A copy of its own keeps the service alive across the waits, even if the member is replaced
    // meanwhile.
    const std::shared_ptr<IReviewService> service = reviewService;
    if (!service) {
        engine::Log::Warning("Rate us: no review service to ask");
        co_return;
    }
    const std::shared_ptr<ReviewOperation> request = service->RequestReviewFlow();
    // The predicates capture plain pointers (the operations live in this frame): a lambda holding
    // a shared_ptr inside a co_await expression is destroyed twice by GCC 12.
    const ReviewOperation* requested = request.get();
    co_await engine::Until{[requested] { return requested->isDone; }};
    // Checked only once isDone is set; a failed request ends here, before anything is launched.
    if (request->error != ReviewErrorCode::NoError) {
        engine::Log::Error("Error while getting review flow: {}", ReviewErrorCodeName(request->error));
        co_return;
    }
    const std::shared_ptr<ReviewOperation> launch = service->LaunchReviewFlow(request->reviewInfo);
    const ReviewOperation* launched = launch.get();
    co_await engine::Until{[launched] { return launched->isDone; }};
    if (launch->error != ReviewErrorCode::NoError)
        engine::Log::Error("Error while getting launch flow: {}", ReviewErrorCodeName(launch->error));
}

}  // namespace orvo
