// Shortcuts for UI elements and materials, written against the members they use so that any class
// offering them works: the engine's UI classes, or small stand-ins in tests. The animated element
// is each tween's target (held by Ref: a destroyed one kills the tween untouched).
//
//   tween::Fade(canvasGroup, 1.0f, 0.3f).SetEase(tween::Ease::Linear);
//   tween::MaterialFloat(renderer.material(), "_Transition", 1.0f, 0.1f, renderer);
#pragma once

#include <concepts>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

template <class T>
concept CanvasGroupLike = std::derived_from<T, Object> && requires(T& group, const T& read, float alpha) {
    { read.alpha() } -> std::convertible_to<float>;
    group.SetAlpha(alpha);
};

template <class T>
concept ImageLike = std::derived_from<T, Object> && requires(T& image, const T& read, Color color) {
    { read.color() } -> std::convertible_to<Color>;
    image.SetColor(color);
};

template <class T>
concept RectTransformLike = std::derived_from<T, Object> && requires(T& rect, const T& read, glm::vec2 position) {
    { read.anchoredPosition() } -> std::convertible_to<glm::vec2>;
    rect.SetAnchoredPosition(position);
};

template <class T>
concept TextLike = std::derived_from<T, Object> && requires(T& text, const T& read, float spacing) {
    { read.characterSpacing() } -> std::convertible_to<float>;
    text.SetCharacterSpacing(spacing);
};

// A material need not be an engine object; its owner (the renderer) is watched instead.
template <class T>
concept MaterialLike = requires(T& material, const T& read, const std::string& name, float value) {
    { read.GetFloat(name) } -> std::convertible_to<float>;
    material.SetFloat(name, value);
};

// Canvas-group alpha.
template <CanvasGroupLike G>
Tween Fade(G& group, float end, float duration) {
    return ToTarget(
        group, end, duration, [](const G& g) { return static_cast<float>(g.alpha()); },
        [](G& g, float a) { g.SetAlpha(a); });
}

// Image alpha: the colour's a; its rgb is read afresh on every step and kept.
template <ImageLike I>
Tween Fade(I& image, float end, float duration) {
    return ToTarget(
        image, end, duration, [](const I& i) { return static_cast<Color>(i.color()).a; },
        [](I& i, float a) {
            Color c = i.color();
            c.a = a;
            i.SetColor(c);
        });
}

// Anchored position, both axes or one.
template <RectTransformLike R>
Tween AnchorPos(R& rect, glm::vec2 end, float duration) {
    return ToTarget(
        rect, end, duration, [](const R& r) { return static_cast<glm::vec2>(r.anchoredPosition()); },
        [](R& r, glm::vec2 p) { r.SetAnchoredPosition(p); });
}

template <RectTransformLike R>
Tween AnchorPosX(R& rect, float end, float duration) {
    return ToTarget(
        rect, end, duration, [](const R& r) { return static_cast<glm::vec2>(r.anchoredPosition()).x; },
        [](R& r, float x) {
            glm::vec2 p = r.anchoredPosition();
            p.x = x;
            r.SetAnchoredPosition(p);
        });
}

template <RectTransformLike R>
Tween AnchorPosY(R& rect, float end, float duration) {
    return ToTarget(
        rect, end, duration, [](const R& r) { return static_cast<glm::vec2>(r.anchoredPosition()).y; },
        [](R& r, float y) {
            glm::vec2 p = r.anchoredPosition();
            p.y = y;
            r.SetAnchoredPosition(p);
        });
}

// A text label's character spacing.
template <TextLike T>
Tween CharacterSpacing(T& text, float end, float duration) {
    return ToTarget(
        text, end, duration, [](const T& t) { return static_cast<float>(t.characterSpacing()); },
        [](T& t, float s) { t.SetCharacterSpacing(s); });
}

namespace detail {
// The material is reached only while its owner lives (and, when it is an engine object itself,
// while it lives too).
template <MaterialLike M>
class MaterialFloatDriver final : public Driver {
public:
    MaterialFloatDriver(M& material, std::string name, float end, const Object& owner)
        : _material(&material), _name(std::move(name)), _end(end), _owner(owner.objectId()) {
        if constexpr (std::derived_from<M, Object>) _self = material.objectId();
    }
    bool Capture() override {
        if (!Reachable()) return false;
        _start = static_cast<float>(static_cast<const M&>(*_material).GetFloat(_name));
        return true;
    }
    bool Apply(float e) override {
        if (!Reachable()) return false;
        _material->SetFloat(_name, Interpolate(_start, _end, e));
        return true;
    }

private:
    bool Reachable() const {
        if (!Object::Find(_owner)) return false;
        if constexpr (std::derived_from<M, Object>) return Object::Find(_self) != nullptr;
        return true;
    }
    M* _material;
    std::string _name;
    float _start = 0;
    float _end;
    ObjectId _owner;
    ObjectId _self;
};
}  // namespace detail

// A material's float parameter; owner is the object that keeps the material alive (its renderer)
// and is the tween's target.
template <MaterialLike M>
Tween MaterialFloat(M& material, std::string name, float end, float duration, const Object& owner) {
    return detail::MakeTween<detail::MaterialFloatDriver<M>>(&owner, duration, material, std::move(name), end, owner);
}

// A material that is an engine object itself watches itself.
template <MaterialLike M>
requires std::derived_from<M, Object> Tween MaterialFloat(M& material, std::string name, float end, float duration) {
    return MaterialFloat(material, std::move(name), end, duration, material);
}

}  // namespace engine::tween
