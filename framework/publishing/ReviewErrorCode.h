// Why the store's review service could not give or run a review flow.
#pragma once

#include <string_view>

namespace orvo {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound, InvalidRequest, InternalError };

// The code's name as it appears in the log: "PlayStoreNotFound".
constexpr std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    return "Unknown";
}

}  // namespace orvo
