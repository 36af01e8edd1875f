// Canvases into sprite quads.
#include "backends/render/UiDrawBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/render/SceneDrawBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::render {

// Turns the graphics on the canvases into sprite quads, in the order DrawOrder gives them. Build
// decides once per item where it shows, then runs over the items for each scene pass and a last
// time for the overlay. Emit picks the function for an item's type, and that function computes
// corners and hands them to PushQuad, which grows the last batch or opens a new one.
// SceneDrawBuilder must have built into the same draw list first, since its cameras are matched to
// the passes by index.
void UiDrawBuilder::PushQuad(DrawList& out, TextureId texture, const glm::vec3 (&corners)[4], const glm::vec2 (&uv)[4],
                             glm::vec4 color, glm::vec4 shape, const glm::vec2 (&local)[4]) {
    // Taken before the vertices go in, while quadCount still leaves this quad out.
    const uint32_t firstIndex = out.quadCount() * 6;
    for (int i = 0; i < 4; ++i) out.spriteVertices.push_back({corners[i], uv[i], color, shape, local[i]});
    // Batches before _rangeStart belong to something else, such as the scene's particles or an
    // earlier pass, and must not grow.
    if (out.spriteBatches.size() > _rangeStart) {
        SpriteBatch& last = out.spriteBatches.back();
        if (last.texture == texture && last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += 6;
            return;
        }
    }
    out.spriteBatches.push_back({texture, firstIndex, 6});
}

void UiDrawBuilder::EmitImage(const ui::Image& image, DrawList& out, bool flat) {
    const ui::RectTransform& rt = *image.rectTransform();
    const Rect r = rt.rect();
    // Also keeps the divisions by width and height further down from dividing by zero.
    if (!(r.width > 0 && r.height > 0)) return;
    const SpriteShape& sprite = _shapes.Resolve(image.sprite());
    const float fill = image.fillAmount();
    if (fill <= 0) return;
    const glm::mat4 toWorld = rt.localToWorldMatrix();
    // A partly filled image is cut on the right; its shape keeps the full rectangle's outline.
    const float x0 = r.x, x1 = r.x + r.width * fill, y0 = r.y, y1 = r.y + r.height;
    // Taken from the full width, not the filled part. At width 200 and fill 0.25 the quad is 50
    // wide, uv stops at 0.25 and local x runs from -100 to -50, so the shape is cut off rather
    // than squeezed.
    const glm::vec2 half(r.width / 2, r.height / 2);
    const glm::vec2 center(r.x + half.x, r.y + half.y);
    const glm::vec2 points[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    glm::vec3 corners[4];
    glm::vec2 uv[4], local[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec3 world = glm::vec3(toWorld * glm::vec4(points[i], 0, 1));
        // Overlay items go through a projection that reaches only from -1 to 1 in depth; z = 0
        // keeps a tilted or offset rectangle from being clipped.
        if (flat) world.z = 0;
        corners[i] = world;
        uv[i] = {(points[i].x - r.x) / r.width, (points[i].y - r.y) / r.height};
        local[i] = points[i] - center;
    }
    const float shortSide = std::min(r.width, r.height);
    // Turns the fraction into the rectangle's units: a pill of 200 by 40 gets 0.5 * 40 = 20, half
    // its height.
    const glm::vec4 shape(half, sprite.roundness * shortSide, static_cast<float>(sprite.shape));
    PushQuad(out, sprite.texture, corners, uv, image.EffectiveColor(), shape, local);
}

void UiDrawBuilder::EmitText(const ui::Text& text, DrawList& out, bool flat) {
    if (text.text().empty()) return;
    if (!_font) {
        if (!_warnedNoFont) Log::Warning("No font is loaded; text labels are not drawn.");
        // Stays set, so the warning comes once and not every frame.
        _warnedNoFont = true;
        return;
    }
    const ui::RectTransform& rt = *text.rectTransform();
    _glyphs.clear();
    _layout.Layout(*_font, text.text(), {text.fontSize(), text.characterSpacing(), text.alignment()}, rt.rect(),
                   _glyphs);
    const glm::mat4 toWorld = rt.localToWorldMatrix();
    const glm::vec4 color = text.EffectiveColor();
    const glm::vec4 shape(1, 1, 0, static_cast<float>(UiShape::Glyph));
    const glm::vec2 local[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const GlyphQuad& g : _glyphs) {
        // Lower left, lower right, upper left, upper right: points, uv and local must keep the
        // same corner order.
        const glm::vec2 points[4] = {g.min, {g.max.x, g.min.y}, {g.min.x, g.max.y}, g.max};
        const glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMax.y}, g.uvMax};
        glm::vec3 corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = glm::vec3(toWorld * glm::vec4(points[i], 0, 1));
            if (flat) corners[i].z = 0;
        }
        PushQuad(out, GlyphAtlasTexture, corners, uv, color, shape, local);
    }
}

void UiDrawBuilder::EmitParticles(const ui::ParticleGraphic& graphic, DrawList& out, bool flat) {
    const ParticleEffect* effect = graphic.effect();
    if (!effect || !effect->IsPlaying()) return;
    _particles.clear();
    const ObjectId id = effect->objectId();
    // Simulated around zero in the rectangle's own units; toWorld then places, turns and scales
    // the particles along with the canvas.
    SimulateParticles(effect->settings(), {effect->time(), effect->completedCycles(), true}, glm::vec3(0),
                      id.index * 2654435761u ^ id.generation, _particles);
    const glm::mat4 toWorld = graphic.rectTransform()->localToWorldMatrix();
    const glm::vec4 tint = graphic.EffectiveColor();
    const glm::vec2 local[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const Particle& p : _particles) {
        // The size is the height: size 10 with aspect 2 gives half extents (10,5), a quad of 20 by
        // 10.
        const glm::vec2 half(p.size * p.aspect / 2, p.size / 2);
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        glm::vec3 corners[4];
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 d = local[i] * half;
            // Turns counter-clockwise in the plane of the rectangle: at a quarter turn (1,0)
            // becomes (0,1). The particle's own z is not used.
            const glm::vec2 turned(d.x * c - d.y * s, d.x * s + d.y * c);
            corners[i] = glm::vec3(toWorld * glm::vec4(glm::vec2(p.position) + turned, 0, 1));
            if (flat) corners[i].z = 0;
        }
        const glm::vec4 shape(half, 0.2f * std::min(half.x, half.y), static_cast<float>(UiShape::Rect));
        glm::vec2 points[4];
        // Left unturned, since the shape is described in the quad's own frame; only the corners
        // carry the rotation.
        for (int i = 0; i < 4; ++i) points[i] = local[i] * half;
        PushQuad(out, GlyphAtlasTexture, corners, uv, p.color * tint, shape, points);
    }
}

void UiDrawBuilder::Emit(const ui::DrawItem& item, DrawList& out, bool flat) {
    // EmitImage and EmitText dereference the rectangle without a test of their own and rely on
    // this one. A graphic of a type not listed below draws nothing.
    if (!item.graphic->drawsGeometry() || !item.graphic->rectTransform()) return;
    if (auto* image = dynamic_cast<const ui::Image*>(item.graphic))
        EmitImage(*image, out, flat);
    else if (auto* text = dynamic_cast<const ui::Text*>(item.graphic))
        EmitText(*text, out, flat);
    else if (auto* particles = dynamic_cast<const ui::ParticleGraphic*>(item.graphic))
        EmitParticles(*particles, out, flat);
}

void UiDrawBuilder::Build(DrawList& out, const SceneDrawBuilder& scene, FontAtlas* font) {
    _font = font;
    ui::DrawOrder::Collect(_items);
    _targets.clear();
    _layers.clear();
    // _targets and _layers stay in step with _items. The root canvas decides, so a nested canvas
    // shows where its root does.
    for (const ui::DrawItem& item : _items) {
        const ui::Canvas* root = item.canvas->rootCanvas();
        // Shares one int with the pass indices, so Overlay and EveryCamera must have values that
        // no pass index can take.
        int target = Overlay;
        if (!root->isScreenOverlay()) {
            const Camera* camera = root->camera();
            if (root->renderMode() == ui::RenderMode::WorldSpace || !camera)
                target = EveryCamera;
            else
                target = scene.PassOf(camera);  // Hidden when that camera draws nothing
        }
        _targets.push_back(target);
        _layers.push_back(root->sceneObject().layer());
    }

    const auto& cameras = scene.passCameras();
    for (size_t p = 0; p < out.scenePasses.size(); ++p) {
        BeginRange(out);
        out.scenePasses[p].firstUiBatch = _rangeStart;
        const LayerMask mask = cameras[p]->cullingMask();
        for (size_t i = 0; i < _items.size(); ++i) {
            // The culling mask is asked only for EveryCamera items; an item tied to one camera
            // shows there whatever its layer.
            const int target = _targets[i];
            if (target == static_cast<int>(p) || (target == EveryCamera && mask.ContainsUnchecked(_layers[i])))
                Emit(_items[i], out, false);
        }
        out.scenePasses[p].uiBatchCount = static_cast<uint32_t>(out.spriteBatches.size()) - _rangeStart;
    }

    BeginRange(out);
    OverlayPass overlay;
    overlay.projection =
        glm::ortho(0.0f, static_cast<float>(out.screenWidth), 0.0f, static_cast<float>(out.screenHeight), -1.0f, 1.0f);
    overlay.firstSpriteBatch = _rangeStart;
    for (size_t i = 0; i < _items.size(); ++i)
        if (_targets[i] == Overlay) Emit(_items[i], out, true);
    overlay.spriteBatchCount = static_cast<uint32_t>(out.spriteBatches.size()) - _rangeStart;
    if (overlay.spriteBatchCount > 0) out.overlayPasses.push_back(overlay);
}

}  // namespace engine::render
