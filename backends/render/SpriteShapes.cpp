// Sprite names to shapes.
#include "backends/render/SpriteShapes.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace engine::render {
namespace {

// Finds the shape for a sprite name once and keeps it in _shapes. Resolve tries the kept shapes,
// then the empty name, then a picture file, and last the words HasAny looks for in a lower-case
// copy of the name. The first match wins, so "circle_outline" is a ring.
bool HasAny(const std::string& lower, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return lower.find(w) != std::string::npos; });
}

}  // namespace

// The returned reference stays valid while more names are added, since map entries do not move. A
// name keeps its first answer even if the content folder is set again later.
const SpriteShape& SpriteShapes::Resolve(std::string_view name) {
    if (auto it = _shapes.find(name); it != _shapes.end()) return it->second;
    SpriteShape shape;
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Passing this makes a failed file check count as no picture instead of throwing.
    std::error_code error;
    if (name.empty()) {
        shape = {UiShape::Rect, 0, GlyphAtlasTexture};
    } else if (!_contentDir.empty() &&
               std::filesystem::is_regular_file(_contentDir / "textures" / (std::string(name) + ".png"), error)) {
        shape = {UiShape::Textured, 0, _textures.Resolve(name)};
    } else if (HasAny(lower, {"ring", "outline"})) {
        shape = {UiShape::Ring, 0.14f, GlyphAtlasTexture};
    } else if (HasAny(lower, {"circle", "dot", "disc", "knob", "coin"})) {
        shape = {UiShape::Circle, 0, GlyphAtlasTexture};
    } else if (HasAny(lower, {"pill", "capsule"})) {
        shape = {UiShape::Rect, 0.5f, GlyphAtlasTexture};
    } else {
        shape = {UiShape::Rect, 0.18f, GlyphAtlasTexture};
    }
    return _shapes.emplace(std::string(name), shape).first->second;
}

}  // namespace engine::render
