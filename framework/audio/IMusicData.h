// A music track asset: playable data whose kind is a MusicType, with a loop flag.
#pragma once

#include "framework/audio/IListenableData.h"
#include "framework/audio/MusicType.h"

namespace orvo {

class IMusicData : public IListenableData {
public:
    virtual bool Loop() const = 0;
    virtual MusicType TypeEnum() const = 0;
};

}  // namespace orvo
