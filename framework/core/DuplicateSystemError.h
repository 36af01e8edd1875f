// Raised when a second system of a class registers: the program relies on one instance per class.
#pragma once

#include <stdexcept>
#include <string>

namespace orvo {

class DuplicateSystemError : public std::logic_error {
public:
    explicit DuplicateSystemError(const std::string& systemClass)
        : std::logic_error("A system of class '" + systemClass + "' is already registered."),
          _systemClass(systemClass) {}

    const std::string& systemClass() const { return _systemClass; }

private:
    std::string _systemClass;
};

}  // namespace orvo
