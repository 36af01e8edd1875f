// The rule every platform applies before handing a web address to the system's browser.
#pragma once

#include <string>

namespace engine {

// Whether a web address may be opened: http or https, no spaces or control characters, no more
// than 2048 characters.
bool IsOpenableUrl(const std::string& url);

}  // namespace engine
