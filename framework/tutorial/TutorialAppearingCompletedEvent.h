// A hand tutorial has finished appearing (sent each time one has, before its hand fades in).
#pragma once

#include "framework/core/CustomEvent.h"

namespace orvo {

class TutorialAppearingCompletedEvent final : public CustomEvent<TutorialAppearingCompletedEvent> {
public:
    static TutorialAppearingCompletedEvent Create() { return TutorialAppearingCompletedEvent(); }
};

}  // namespace orvo
