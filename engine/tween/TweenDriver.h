// How a tween reads and writes the value it animates. The tween owns its driver; the driver is
// made once at creation (in storage the tween's pool keeps) and called every frame the tween moves.
#pragma once

#include <concepts>
#include <type_traits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"

namespace engine::tween {

class Driver {
public:
    virtual ~Driver() = default;
    // Reads the start value when the tween begins (after its delay). False: the target is gone.
    virtual bool Capture() = 0;
    // Writes the value at progress e (0 start, 1 end; back and elastic curves go beyond).
    // False: the target is gone and nothing was written.
    virtual bool Apply(float e) = 0;
};

// The kinds of value a tween interpolates (engine::Color is glm::vec4).
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

// Start at 0, end at 1, exactly; quaternions turn the shortest way.
template <TweenValue T>
T Interpolate(const T& start, const T& end, float e) {
    if (e == 1.0f) return end;
    if (e == 0.0f) return start;
    if constexpr (std::same_as<T, glm::quat>) {
        return glm::normalize(glm::slerp(start, end, e));
    } else if constexpr (std::same_as<T, double>) {
        return start + (end - start) * static_cast<double>(e);
    } else {
        return start + (end - start) * e;
    }
}

// A value reached through a getter and a setter (any callables).
template <TweenValue T, class Getter, class Setter>
class ValueDriver final : public Driver {
public:
    ValueDriver(Getter getter, Setter setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}
    bool Capture() override {
        _start = static_cast<T>(_getter());
        return true;
    }
    bool Apply(float e) override {
        _setter(Interpolate(_start, _end, e));
        return true;
    }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
};

// A value of an engine object, read by get(const Target&) and written by set(Target&, value); the
// object is held by Ref, so a destroyed one is never touched.
template <class Target, TweenValue T, class Get, class Set>
requires std::derived_from<Target, Object>
class TargetDriver final : public Driver {
public:
    TargetDriver(Target& target, T end, Get get, Set set)
        : _target(&target), _end(end), _get(std::move(get)), _set(std::move(set)) {}
    bool Capture() override {
        Target* target = _target.Get();
        if (!target) return false;
        _start = static_cast<T>(_get(static_cast<const Target&>(*target)));
        return true;
    }
    bool Apply(float e) override {
        Target* target = _target.Get();
        if (!target) return false;
        _set(*target, Interpolate(_start, _end, e));
        return true;
    }

private:
    Ref<Target> _target;
    T _start{};
    T _end;
    Get _get;
    Set _set;
};

}  // namespace engine::tween
