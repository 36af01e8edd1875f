// Texture name lookup.
#include "backends/render/TextureTable.h"

namespace engine::render {

// Gives new names ids that count up from FirstNamed. _ids and _names grow together, so an id minus
// FirstNamed is the position at which Name finds the text again.
TextureId TextureTable::Resolve(std::string_view name) {
    if (name.empty()) return NoTexture;
    if (auto it = _ids.find(name); it != _ids.end()) return it->second;
    const auto id = static_cast<TextureId>(FirstNamed + _names.size());
    _names.emplace_back(name);
    _ids.emplace(std::string(name), id);
    return id;
}

const std::string& TextureTable::Name(TextureId id) const {
    static const std::string none;
    if (id < FirstNamed || id - FirstNamed >= _names.size()) return none;
    return _names[id - FirstNamed];
}

}  // namespace engine::render
