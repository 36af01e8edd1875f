// A sound effect asset: playable data whose kind is a SoundType.
#pragma once

#include "framework/audio/IListenableData.h"
#include "framework/audio/SoundType.h"

namespace orvo {

class ISoundData : public IListenableData {
public:
    virtual SoundType TypeEnum() const = 0;
};

}  // namespace orvo
