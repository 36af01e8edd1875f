// What a tween or sequence may be named by, so a group of them can be killed together: an engine
// object (compared by identity, never by address), a number or a text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/scene/Object.h"

namespace engine::tween {

class TweenId {
public:
    TweenId() = default;
    // A destroyed object names nothing.
    TweenId(const Object& object) {
        if (object.IsAlive()) _value = object.objectId();
    }
    TweenId(const Object* object) {
        if (object && object->IsAlive()) _value = object->objectId();
    }
    TweenId(int number) : _value(static_cast<int64_t>(number)) {}
    TweenId(int64_t number) : _value(number) {}
    TweenId(std::string text) : _value(std::move(text)) {}
    TweenId(const char* text) {
        if (text) _value = std::string(text);
    }

    // The empty id matches no tween, not even those without an id.
    bool IsNone() const { return std::holds_alternative<std::monostate>(_value); }
    bool operator==(const TweenId&) const = default;

private:
    std::variant<std::monostate, ObjectId, int64_t, std::string> _value;
};

}  // namespace engine::tween
