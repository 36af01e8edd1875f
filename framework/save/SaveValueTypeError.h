// Raised when a stored value is read as another kind than it holds.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvo {

class SaveValueTypeError : public std::runtime_error {
public:
    SaveValueTypeError(std::string_view key, std::string_view stored, std::string_view requested)
        : std::runtime_error("The saved value of '" + std::string(key) + "' is " + std::string(stored) + ", not " +
                             std::string(requested) + ".") {}
};

}  // namespace orvo
