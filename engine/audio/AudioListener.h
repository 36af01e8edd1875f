// Where sounds are heard from: the position positional sources are measured against for their
// distance rolloff. Put one on the camera; the one enabled last counts. Without one, positional
// settings change nothing and every source plays at its plain volume.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
