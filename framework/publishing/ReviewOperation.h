// One asynchronous step of the review service: done once the service has answered, with an error
// code or (for a request) the review information the launch needs.
#pragma once

#include <string>

#include "framework/publishing/ReviewErrorCode.h"

namespace orvo {

struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    // What the service needs back to launch the flow it granted; its meaning is the service's own.
    std::string reviewInfo;

    void Complete(ReviewErrorCode code, std::string info = {}) {
        error = code;
        reviewInfo = std::move(info);
        isDone = true;
    }
};

}  // namespace orvo
