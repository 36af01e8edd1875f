// The outside services the ads bridge talks to, handed to the start-up scene. No ad service (or
// developmentMode) is the development mode: the ad service is never reached. No analytics service
// drops the reports.
#pragma once

#include <memory>

#include "framework/publishing/IAdService.h"
#include "framework/publishing/IAnalyticsService.h"
#include "framework/publishing/IReviewService.h"

namespace orvo {

struct PublishingServices {
    std::shared_ptr<IAdService> adService;
    std::shared_ptr<IAnalyticsService> analyticsService;
    std::shared_ptr<IReviewService> reviewService;
    bool developmentMode = false;
};

}  // namespace orvo
