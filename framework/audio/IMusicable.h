// Something that plays one music track on its own audio source.
#pragma once

#include "framework/audio/IListenable.h"

namespace orvo {

class Music;

class IMusicable : public IListenable {
public:
    virtual const Music* GetMusic() const = 0;
};

}  // namespace orvo
