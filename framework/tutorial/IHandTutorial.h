// The contract of a hand tutorial: the window contract and nothing more. The tutorial system
// keeps its tutorials by this type, so any window class can serve as one.
#pragma once

#include "framework/windows/IWindow.h"

namespace orvo {

class IHandTutorial : public virtual IWindow {};

}  // namespace orvo
