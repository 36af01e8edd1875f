// Asks the ads bridge for a rewarded video; the callbacks hear how it ended. In the development
// mode only the editor callback runs.
#pragma once

#include <functional>

#include "framework/core/CustomEvent.h"

namespace orvo {

class ShowRewardedVideoEvent final : public CustomEvent<ShowRewardedVideoEvent> {
public:
    using Action = std::function<void()>;

    static ShowRewardedVideoEvent Create(Action onCompletedCallback, Action onFailedCallback, Action onSkipCallback,
                                         Action onEditorCallback = {}) {
        ShowRewardedVideoEvent e;
        e.OnCompletedCallback = std::move(onCompletedCallback);
        e.OnFailedCallback = std::move(onFailedCallback);
        e.OnSkipCallback = std::move(onSkipCallback);
        e.OnEditorCallback = std::move(onEditorCallback);
        return e;
    }

    Action OnCompletedCallback;
    Action OnFailedCallback;
    Action OnSkipCallback;
    Action OnEditorCallback;
};

}  // namespace orvo
