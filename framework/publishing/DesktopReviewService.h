// The desktop's review service: a request is granted when the store's page (a product setting) is
// an address that may be opened, and refused with PlayStoreNotFound otherwise; the launch shows a
// ReviewCard and completes when the player has chosen, "Rate" opening the store's page through the
// application's URL opener (InternalError when it cannot be opened). The outcome is logged.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "framework/publishing/IReviewService.h"
#include "framework/publishing/ReviewCard.h"

namespace orvo {

class DesktopReviewService : public IReviewService {
public:
    explicit DesktopReviewService(std::string storePageUrl) : _storePageUrl(std::move(storePageUrl)) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) override;

    const std::string& storePageUrl() const { return _storePageUrl; }
    // The card on the screen, or none.
    ReviewCard* ShowingCard() const { return _card.Get(); }

private:
    std::string _storePageUrl;
    engine::Ref<ReviewCard> _card;
};

}  // namespace orvo
