// The UI half of a frame's draw list: every image and text label in the order DrawOrder gives,
// with its canvas groups' alpha. Screen-space overlay canvases go into the overlay pass in pixels;
// screen-space camera canvases into their camera's pass and world-space canvases into the pass of
// every camera whose culling mask takes their layer, in world units, so the scene can hide them.
// Consecutive quads that sample the same texture share one draw call. Particle effects with a
// ParticleGraphic are drawn here, in their canvas's units, as turned soft rectangles.
#pragma once

#include <vector>

#include "backends/render/DrawList.h"
#include "backends/render/FontAtlas.h"
#include "backends/render/ParticleSprites.h"
#include "backends/render/SpriteShapes.h"
#include "backends/render/TextLayout.h"
#include "engine/ui/DrawOrder.h"

namespace engine::ui {
class Image;
class ParticleGraphic;
class Text;
}  // namespace engine::ui

namespace engine::render {

class SceneDrawBuilder;

class UiDrawBuilder {
public:
    UiDrawBuilder(SpriteShapes& shapes) : _shapes(shapes) {}

    // Runs after the scene builder filled out's scene passes. Without a font, labels are skipped.
    void Build(DrawList& out, const SceneDrawBuilder& scene, FontAtlas* font);

private:
    // Item targets besides a pass index.
    static constexpr int Hidden = -1;       // its camera draws nothing this frame
    static constexpr int EveryCamera = -2;  // world space: every camera that takes its layer
    static constexpr int Overlay = -3;

    void Emit(const ui::DrawItem& item, DrawList& out, bool flat);
    void EmitImage(const ui::Image& image, DrawList& out, bool flat);
    void EmitText(const ui::Text& text, DrawList& out, bool flat);
    void EmitParticles(const ui::ParticleGraphic& graphic, DrawList& out, bool flat);
    void PushQuad(DrawList& out, TextureId texture, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                  glm::vec4 color, glm::vec4 shape, const glm::vec2 (&local)[4]);
    void BeginRange(const DrawList& out) { _rangeStart = static_cast<uint32_t>(out.spriteBatches.size()); }

    SpriteShapes& _shapes;
    FontAtlas* _font = nullptr;
    bool _warnedNoFont = false;
    std::vector<ui::DrawItem> _items;
    std::vector<int> _targets;  // per item: a pass index, Overlay or EveryCamera (with its layer)
    std::vector<int> _layers;
    std::vector<GlyphQuad> _glyphs;
    std::vector<Particle> _particles;
    TextLayout _layout;
    uint32_t _rangeStart = 0;
};

}  // namespace engine::render
