// Opens the settings pop-up from the settings button it is bound to.
#pragma once

#include "engine/scene/Component.h"

namespace orvo {

class SettingsPanel : public engine::Component {
public:
    // Bound to the settings button: the open pop-up, or a new one, shown at once.
    void _OpenSettingsPopUp();
};

}  // namespace orvo
