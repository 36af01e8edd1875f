// Names a game-state class at run time: what MoveToState takes, what a delayed move remembers,
// and, by its short name ("GameWonState"), what the saved history holds.
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace orvo {

class BaseGameState;

class GameStateClass {
public:
    template <class T>
    static GameStateClass Of() {
        return GameStateClass(typeid(T));
    }
    // The exact class of a state object.
    static GameStateClass Of(const BaseGameState& state);

    // The class name without its namespaces.
    std::string Name() const;
    bool Is(const BaseGameState& state) const;
    bool operator==(const GameStateClass&) const = default;

private:
    explicit GameStateClass(const std::type_info& type) : _type(type) {}

    std::type_index _type;
};

}  // namespace orvo
