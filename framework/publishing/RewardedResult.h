// How a rewarded video ended, as the ad service reports it.
#pragma once

namespace orvo {

enum class RewardedResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace orvo
