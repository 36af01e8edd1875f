// The templates of what the gallery shows over its widgets: the static canvas whose safe area
// pop-ups and hand tutorials stand in, the settings pop-up and the hand that taps the chest.
#pragma once

#include "engine/scene/Template.h"

namespace gallery {

struct GalleryOverlays {
    static engine::Template StaticCanvas();
    static engine::Template SettingsPopUp();
    static engine::Template TapHand();
};

}  // namespace gallery
