// A named set of sprites packed into one picture. Sprites are pictures the renderer finds by name;
// the atlas says which names it holds, so one load brings a whole set.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    SpriteAtlas(std::string name, std::vector<std::string> sprites)
        : _name(std::move(name)), _sprites(std::move(sprites)) {}

    const std::string& name() const { return _name; }
    int spriteCount() const { return static_cast<int>(_sprites.size()); }
    const std::vector<std::string>& sprites() const { return _sprites; }
    bool HasSprite(std::string_view sprite) const {
        return std::find(_sprites.begin(), _sprites.end(), sprite) != _sprites.end();
    }

private:
    std::string _name;
    std::vector<std::string> _sprites;
};

}  // namespace engine
