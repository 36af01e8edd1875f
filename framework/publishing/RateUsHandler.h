// Asks the store's review service for the rating dialog: on RequestRateUsEvent while the player's
// highest level number is the remote RateUsLevel + 1 (so after the win that reaches it), or at
// once through TryToShow (for a button). The service decides itself whether a dialog shows; its
// errors are logged ("Error while getting review flow: …", "Error while getting launch flow: …").
#pragma once

#include <memory>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "framework/publishing/IReviewService.h"

namespace orvo {

class RequestRateUsEvent;

class RateUsHandler : public engine::Component {
public:
    // Set where the handler is placed (the start-up scene does); none logs a warning per request.
    std::shared_ptr<IReviewService> reviewService;

    void OnEnable() override;
    void OnDisable() override;

    void OnRequestRateUs(const RequestRateUsEvent& requestRateUsEvent);
    // Runs the review routine when the highest level number is RateUsLevel + 1.
    void RequestRateUsPanel();
    // Runs the review routine whatever the level.
    void TryToShow();

private:
    engine::Routine ReviewRoutine();
};

}  // namespace orvo
