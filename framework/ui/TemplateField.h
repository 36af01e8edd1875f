// The check a window or widget makes when it is made for each part its template must give it: an
// unset part is an error in the log naming the component, its object and the field, and the
// component carries on without that part.
#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace orvo {

// Logs "<component> on '<object>': the template leaves <field> unset" unless isSet; returns isSet.
bool RequireTemplateField(const engine::Component& owner, std::string_view component, std::string_view field,
                          bool isSet);

}  // namespace orvo
