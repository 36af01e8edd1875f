// Raised when a move names a state class that has no object in the game-state list.
#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace orvo {

class MissingGameStateError : public std::runtime_error {
public:
    explicit MissingGameStateError(const std::string& stateClass)
        : std::runtime_error(fmt::format("There is no state for {0} in the Game State List!", stateClass)) {}
};

}  // namespace orvo
