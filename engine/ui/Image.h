// A picture: a sprite by name (none draws a plain rectangle of its colour) tinted by its colour,
// optionally filled only part of the way, left to right.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    bool hasSprite() const { return !_sprite.empty(); }
    // The drawn fraction of the width, from the left; 1 draws the whole picture.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1

private:
    std::string _sprite;
    float _fillAmount = 1;
};

}  // namespace engine::ui
