// What an image's sprite name draws. The game names its sprites; this renderer has no sprite
// sheets, so a name becomes a built-in shape by the words in it (case does not matter):
//   "ring", "outline"                   a circle's outline
//   "circle", "dot", "disc", "knob", "coin"  a disc
//   "pill", "capsule"                   a rectangle with half-round ends
//   any other name                      a rounded panel
// A name with a picture in the content folder (textures/<name>.png) draws that picture instead.
// No sprite at all is a plain rectangle.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "backends/render/DrawList.h"
#include "backends/render/TextureTable.h"

namespace engine::render {

struct SpriteShape {
    UiShape shape = UiShape::Rect;
    // Corner radius (Rect, Textured) or ring thickness (Ring), as a fraction of the shorter side.
    float roundness = 0;
    TextureId texture = GlyphAtlasTexture;  // what the quad samples; the atlas for plain shapes
};

class SpriteShapes {
public:
    SpriteShapes(TextureTable& textures) : _textures(textures) {}
    // Where pictures by name are looked for; empty: nowhere.
    void SetContentDir(std::filesystem::path dir) { _contentDir = std::move(dir); }

    // Decided once per name and kept.
    const SpriteShape& Resolve(std::string_view name);

private:
    TextureTable& _textures;
    std::filesystem::path _contentDir;
    std::map<std::string, SpriteShape, std::less<>> _shapes;
};

}  // namespace engine::render
