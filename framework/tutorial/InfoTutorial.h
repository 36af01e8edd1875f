// A tutorial that only shows its caption: it fades in with its canvas group, stays until the
// first touch and fades out, with no hand animation.
#pragma once

#include "framework/tutorial/BaseHandTutorial.h"

namespace orvo {

class InfoTutorial : public BaseHandTutorial {
protected:
    void PlayTutorialAnimation(bool /*isFirst*/) override {}
};

}  // namespace orvo
