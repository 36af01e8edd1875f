// The overlay shown while a level is played. Its content is template data; its show and hide are
// the base ones.
#pragma once

#include "framework/windows/BaseWindow.h"

namespace orvo {

class GamePlayWindow : public BaseWindow {};

}  // namespace orvo
