// Everything the CPU does to draw one frame: the scene passes of every camera, then the canvases,
// into one draw list that is reused frame after frame. The GL layer submits the list; benchmarks
// and tests use this class alone, without a window.
#pragma once

#include <filesystem>
#include <memory>

#include "backends/render/DrawList.h"
#include "backends/render/FontAtlas.h"
#include "backends/render/SceneDrawBuilder.h"
#include "backends/render/SpriteShapes.h"
#include "backends/render/TextureTable.h"
#include "backends/render/UiDrawBuilder.h"

namespace engine::render {

class FrameBuilder {
public:
    FrameBuilder();

    // The font text is drawn with; without one, text is skipped (the first skipped text warns).
    void SetFont(std::unique_ptr<FontAtlas> font) { _font = std::move(font); }
    FontAtlas* font() const { return _font.get(); }
    // Where images find pictures by name (textures/<name>.png).
    void SetContentDir(std::filesystem::path dir) { _shapes.SetContentDir(std::move(dir)); }
    TextureTable& textures() { return _textures; }
    const TextureTable& textures() const { return _textures; }

    // Builds the frame for a screen of this many pixels.
    const DrawList& Build(int screenWidth, int screenHeight);
    const DrawList& list() const { return _list; }

private:
    TextureTable _textures;
    std::unique_ptr<FontAtlas> _font;
    SceneDrawBuilder _scene;
    SpriteShapes _shapes;
    UiDrawBuilder _ui;
    DrawList _list;
};

// The font file the renderer uses: content/fonts/DejaVuSans.ttf under contentDir, else the
// system's copy of the same font; empty when neither exists.
std::filesystem::path FindFont(const std::filesystem::path& contentDir);

// Gives the frame the content's font and the content folder its pictures come from. Without a
// usable font a warning is logged and text is not drawn.
void UseContent(FrameBuilder& frame, const std::filesystem::path& contentDir);

}  // namespace engine::render
