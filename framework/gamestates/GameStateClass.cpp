// Run-time names of state classes, read from the compiler's type information.
#include "framework/gamestates/GameStateClass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "framework/gamestates/BaseGameState.h"

namespace orvo {

// Identifies state objects by their dynamic type, so a match means exactly that class, never a
// base of it.
GameStateClass GameStateClass::Of(const BaseGameState& state) { return GameStateClass(typeid(state)); }

bool GameStateClass::Is(const BaseGameState& state) const { return std::type_index(typeid(state)) == _type; }

std::string GameStateClass::Name() const {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    // A failed demangling falls back to the raw type name.
    std::string full = status == 0 && demangled ? demangled.get() : _type.name();
    const size_t colon = full.rfind("::");
    // "orvo::GameWonState" has its last "::" at 4, so the text from 6 on remains.
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace orvo
