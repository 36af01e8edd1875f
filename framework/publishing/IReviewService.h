// The store's in-app review service: asking for a review flow, then launching it. Both steps are
// asynchronous; the service decides itself whether a dialog is shown.
#pragma once

#include <memory>

#include "framework/publishing/ReviewOperation.h"

namespace orvo {

class IReviewService {
public:
    virtual ~IReviewService() = default;

    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    // reviewInfo is what the completed request carried.
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::string& reviewInfo) = 0;
};

}  // namespace orvo
