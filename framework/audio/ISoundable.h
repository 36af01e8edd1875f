// Something that plays its own list of sound effects on its own audio source.
#pragma once

#include <vector>

#include "framework/audio/IListenable.h"
#include "framework/audio/Sound.h"

namespace orvo {

class ISoundable : public IListenable {
public:
    virtual const std::vector<Sound>& Sounds() const = 0;
};

}  // namespace orvo
