// Asks the ads bridge for an interstitial; it shows one only when the pacing rules allow.
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class ShowInterstitialAdEvent final : public CustomEvent<ShowInterstitialAdEvent> {
public:
    static ShowInterstitialAdEvent Create() { return {}; }
};

}  // namespace orvo
