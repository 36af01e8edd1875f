// Process-wide registries announce how to reset themselves here, so a test fixture can give every
// test a fresh world without knowing each registry by name.
#pragma once

#include <functional>

namespace engine {

class ProcessState {
public:
    // Adds a reset action; actions run in reverse order of addition (later layers first).
    static void OnReset(std::function<void()> action);
    static void ResetAll();
};

}  // namespace engine
