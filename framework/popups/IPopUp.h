// The pop-up contract: what a window adds to become a pop-up, an answer to a tap on its dimmed
// background. It stands beside the window contract, not on it: a pop-up is a BaseWindow that also
// implements this, and the pop-up system tells pop-ups among the windows with dynamic_cast.
#pragma once

namespace orvo {

class IPopUp {
public:
    virtual ~IPopUp() = default;

    virtual void OnBackgroundTap() = 0;
};

}  // namespace orvo
