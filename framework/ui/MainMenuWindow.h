// The main menu: shown while the game is in its initial state. Its content is template data; its
// show and hide are the base ones.
#pragma once

#include "framework/windows/BaseWindow.h"

namespace orvo {

class MainMenuWindow : public BaseWindow {};

}  // namespace orvo
