// The desktop's rating flow.
#include "framework/publishing/DesktopReviewService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenableUrl.h"

namespace orvo {

// The operation is already complete when returned, so there is nothing to wait for. On success it
// carries the store's address, the value LaunchReviewFlow expects as its review info. The address
// is tested before the card, so an unusable one gives PlayStoreNotFound even while a dialog is up.
std::shared_ptr<ReviewOperation> DesktopReviewService::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    if (!engine::IsOpenableUrl(_storePageUrl))
        operation->Complete(ReviewErrorCode::PlayStoreNotFound);
    else if (_card)
        operation->Complete(ReviewErrorCode::InvalidRequest);  // one dialog at a time
    else
        operation->Complete(ReviewErrorCode::NoError, _storePageUrl);
    return operation;
}

// A refused launch returns a completed operation; otherwise it stays pending until the player
// chooses. The address is tested again because it comes from the caller, not from the stored
// setting.
std::shared_ptr<ReviewOperation> DesktopReviewService::LaunchReviewFlow(const std::string& reviewInfo) {
    auto operation = std::make_shared<ReviewOperation>();
    if (_card || !engine::IsOpenableUrl(reviewInfo)) {
        operation->Complete(ReviewErrorCode::InvalidRequest);
        return operation;
    }
    // The operation outlives the card (the routine that waits holds it too).
    _card = ReviewCard::Show([operation, reviewInfo](bool rate) {
        // Declining also completes with NoError, so the caller can't tell from the code whether
        // the player went to the store.
        if (!rate) {
            engine::Log::Info("Rate us: the player chose not now");
            operation->Complete(ReviewErrorCode::NoError);
            return;
        }
        if (!engine::Application::OpenURL(reviewInfo)) {
            operation->Complete(ReviewErrorCode::InternalError);
            return;
        }
        engine::Log::Info("Rate us: the player opened the store's page");
        operation->Complete(ReviewErrorCode::NoError);
    });
    return operation;
}

}  // namespace orvo
