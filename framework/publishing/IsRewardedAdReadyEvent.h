// Asks whether a rewarded video can be shown now; the callback hears the answer. A "no" also shows
// the "Ad is not ready!" toast.
#pragma once

#include <functional>

#include "framework/core/CustomEvent.h"

namespace orvo {

class IsRewardedAdReadyEvent final : public CustomEvent<IsRewardedAdReadyEvent> {
public:
    static IsRewardedAdReadyEvent Create(std::function<void(bool)> onRewardedVideoReadyCallback) {
        IsRewardedAdReadyEvent e;
        e.OnRewardedVideoReadyCallback = std::move(onRewardedVideoReadyCallback);
        return e;
    }

    std::function<void(bool)> OnRewardedVideoReadyCallback;
};

}  // namespace orvo
