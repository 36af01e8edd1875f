// The example game's window templates: its own won card (of the framework's GameWonWindow class,
// so it replaces the framework's) and the hint window.
#pragma once

#include <vector>

#include "engine/scene/Template.h"

namespace pop {

class PopWindows {
public:
    static engine::Template Won();
    static engine::Template Hint();
    // Both, for the start-up scene's window templates.
    static std::vector<engine::Template> All();
};

}  // namespace pop
