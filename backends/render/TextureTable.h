// Texture names as the renderer's ids. Materials and images name their textures; the CPU side
// turns a name into an id (allocating only the first time a name is seen) and the GL layer loads
// "<content>/textures/<name>.png" for an id when it first draws it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backends/render/DrawList.h"

namespace engine::render {

class TextureTable {
public:
    // NoTexture for an empty name.
    TextureId Resolve(std::string_view name);
    // The name behind an id from Resolve; empty for the built-in ids.
    const std::string& Name(TextureId id) const;
    size_t size() const { return _names.size(); }

private:
    static constexpr TextureId FirstNamed = GlyphAtlasTexture + 1;
    std::map<std::string, TextureId, std::less<>> _ids;
    std::vector<std::string> _names;  // index: id - FirstNamed
};

}  // namespace engine::render
