// Cameras, mesh renderers and particles into scene passes.
#include "backends/render/SceneDrawBuilder.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "backends/render/PrimitiveMeshes.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ParticleGraphic.h"

namespace engine::render {
namespace {

// Turns the visible mesh renderers, the playing effects and the cameras into scene passes with
// mesh instances and sprite quads. Build runs Collect once, which reduces renderers and effects to
// _drawables and _sprites. Then, for each camera whose viewport covers at least a pixel, it opens
// a pass and lets AddMeshes and AddParticles filter those lists by layer, sort them and append to
// the draw list. Both use _order and _depth as scratch space, so nothing in them outlives the
// call. PassOf answers from the cameras of the latest Build.
constexpr std::string_view kTransition = "_Transition";

// A material without the value counts as 0; a value outside 0 to 1 is clamped.
float TransitionOf(const Material& material) {
    const auto& floats = material.floats();
    auto it = floats.find(kTransition);
    return it == floats.end() ? 0.0f : std::clamp(it->second, 0.0f, 1.0f);
}

// Opaque runs are keyed by what the GL layer must switch between them.
int BatchKey(PrimitiveKind primitive, TextureId texture, bool mirrored) {
    // Gives a distinct number per combination as long as primitive stays below PrimitiveKindCount.
    // The texture weighs most: texture 3, primitive 2, mirrored gives (3 * 5 + 2) * 2 + 1 = 35,
    // next to the other runs of texture 3.
    return (static_cast<int>(texture) * PrimitiveKindCount + static_cast<int>(primitive)) * 2 + (mirrored ? 1 : 0);
}

// Must be called before the instance is pushed: a new batch starts at the current end of
// meshInstances with a count of 0, and the caller then pushes the instance and raises the count.
void PushBatch(DrawList& out, PrimitiveKind primitive, TextureId texture, bool mirrored, bool transparent) {
    const auto first = static_cast<uint32_t>(out.meshInstances.size());
    if (!out.meshBatches.empty()) {
        MeshBatch& last = out.meshBatches.back();
        if (last.primitive == primitive && last.texture == texture && last.mirrored == mirrored &&
            last.transparent == transparent && last.firstInstance + last.instanceCount == first)
            return;
    }
    out.meshBatches.push_back({primitive, texture, mirrored, transparent, first, 0});
}

}  // namespace

int SceneDrawBuilder::PassOf(const Camera* camera) const {
    for (size_t i = 0; i < _passCameras.size(); ++i)
        if (_passCameras[i] == camera) return static_cast<int>(i);
    return -1;
}

void SceneDrawBuilder::Collect() {
    _drawables.clear();
    for (const MeshRenderer* renderer : MeshRenderer::all()) {
        if (!renderer->isVisible()) continue;
        Drawable d;
        glm::mat4 model = renderer->transform().localToWorldMatrix();
        d.primitive = renderer->primitive();
        if (!renderer->isPrimitive()) {
            // Meshes by name have no loader yet: they show as the box they fill.
            const Bounds box = renderer->localBounds();
            // Scales first and moves second, so the unit cube's corners land on those of the box:
            // with centre (0,1,0) and size (2,2,2), the corner (0.5,0.5,0.5) becomes (1,2,1).
            model = glm::scale(glm::translate(model, box.center), box.size);
            d.primitive = PrimitiveKind::Cube;
            if (!_warnedMeshes.contains(renderer->meshName())) {
                _warnedMeshes.emplace(renderer->meshName());
                Log::Warning("Mesh '{}' cannot be loaded; it is drawn as its bounding box.", renderer->meshName());
            }
        }
        const glm::mat3 linear(model);
        // Its size tells whether the matrix can be inverted below, its sign whether it mirrors.
        // The negated test also drops NaN. A uniform scale of 0.001 gives 1e-9 and is kept;
        // 0.00001 gives 1e-15 and is not.
        const float det = glm::determinant(linear);
        // A flattened object (a tree scaled to zero before it grows) covers nothing.
        if (!(std::abs(det) > 1e-12f)) continue;
        // Keeps normals perpendicular to the surface under uneven scale: stretching x by 2
        // multiplies a normal's x by 0.5. The results are not unit length in general.
        const glm::mat3 normal = glm::inverseTranspose(linear);
        const Material& material = renderer->material();
        d.instance.model = model;
        d.instance.color = material.color();
        d.instance.normal0 = normal[0];
        d.instance.normal1 = normal[1];
        d.instance.normal2 = normal[2];
        d.instance.transition = TransitionOf(material);
        d.texture = _textures.Resolve(material.textureName());
        // An odd number of negative axes reverses the winding: scale (-1,1,1) has determinant -1,
        // while (-1,-1,1) has 1 and does not count as mirrored.
        d.mirrored = det < 0;
        d.transparent = material.color().a < 0.999f;
        d.layer = renderer->sceneObject().layer();
        d.center = glm::vec3(model[3]);
        d.key = BatchKey(d.primitive, d.texture, d.mirrored);
        _drawables.push_back(d);
    }

    _sprites.clear();
    for (const ParticleEffect* effect : ParticleEffect::all()) {
        // An effect drawn in the user interface is the UI's to draw.
        if (!effect->IsPlaying() || effect->GetComponent<ui::ParticleGraphic>()) continue;
        _particleScratch.clear();
        // The seed comes from the object id alone and not from the clock, so particles move along
        // their paths from frame to frame instead of jumping to new ones.
        const ObjectId id = effect->objectId();
        SimulateParticles(effect->settings(), {effect->time(), effect->completedCycles(), true},
                          effect->transform().position(), id.index * 2654435761u ^ id.generation, _particleScratch);
        const int layer = effect->sceneObject().layer();
        for (const Particle& p : _particleScratch) _sprites.push_back({p, layer});
    }
}

void SceneDrawBuilder::Build(DrawList& out) {
    Collect();
    _passCameras.clear();
    for (const Camera* camera : Camera::allCameras()) {
        const Rect viewport = camera->pixelRect();
        // The negated test skips NaN sizes too. A camera skipped here gets no pass, so PassOf
        // returns -1 for it.
        if (!(viewport.width >= 1 && viewport.height >= 1)) continue;
        ScenePass pass;
        pass.viewport = viewport;
        pass.clearColor = camera->clearFlags() == CameraClearFlags::SolidColor;
        pass.clearDepth = camera->clearFlags() != CameraClearFlags::Nothing;
        pass.clearColorValue = camera->clearColor();
        pass.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        pass.firstMeshBatch = static_cast<uint32_t>(out.meshBatches.size());
        pass.firstSpriteBatch = static_cast<uint32_t>(out.spriteBatches.size());
        out.scenePasses.push_back(pass);
        // Pushed together with the pass, so an index into _passCameras is also an index into
        // out.scenePasses, provided out came in empty.
        _passCameras.push_back(camera);
        AddMeshes(*camera, out);
        AddParticles(*camera, out);
        ScenePass& added = out.scenePasses.back();
        added.meshBatchCount = static_cast<uint32_t>(out.meshBatches.size()) - added.firstMeshBatch;
        added.spriteBatchCount = static_cast<uint32_t>(out.spriteBatches.size()) - added.firstSpriteBatch;
    }
}

void SceneDrawBuilder::AddMeshes(const Camera& camera, DrawList& out) {
    const LayerMask mask = camera.cullingMask();
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();

    // Opaque: grouped by key, in renderer order within a group so the picture is stable.
    _order.clear();
    for (uint32_t i = 0; i < _drawables.size(); ++i)
        if (!_drawables[i].transparent && mask.ContainsUnchecked(_drawables[i].layer)) _order.push_back(i);
    // std::sort does not keep the order of equal elements, so equal keys fall back to comparing
    // the indices.
    std::sort(_order.begin(), _order.end(), [this](uint32_t a, uint32_t b) {
        const int ka = _drawables[a].key, kb = _drawables[b].key;
        return ka != kb ? ka < kb : a < b;
    });
    for (uint32_t i : _order) {
        const Drawable& d = _drawables[i];
        PushBatch(out, d.primitive, d.texture, d.mirrored, false);
        out.meshInstances.push_back(d.instance);
        ++out.meshBatches.back().instanceCount;
    }

    // Transparent: far to near along the view, consecutive equal keys sharing a run.
    _order.clear();
    // _depth is indexed like _drawables, not like _order; entries of drawables that were filtered
    // out hold old values and are not read.
    _depth.resize(_drawables.size());
    for (uint32_t i = 0; i < _drawables.size(); ++i)
        if (_drawables[i].transparent && mask.ContainsUnchecked(_drawables[i].layer)) {
            _order.push_back(i);
            _depth[i] = glm::dot(_drawables[i].center - eye, forward);
        }
    // Depth order comes before batching: two drawables with equal keys still make separate runs
    // when one with another key lies between them.
    std::sort(_order.begin(), _order.end(),
              [this](uint32_t a, uint32_t b) { return _depth[a] != _depth[b] ? _depth[a] > _depth[b] : a < b; });
    for (uint32_t i : _order) {
        const Drawable& d = _drawables[i];
        PushBatch(out, d.primitive, d.texture, d.mirrored, true);
        out.meshInstances.push_back(d.instance);
        ++out.meshBatches.back().instanceCount;
    }
}

void SceneDrawBuilder::AddParticles(const Camera& camera, DrawList& out) {
    const LayerMask mask = camera.cullingMask();
    const Transform& view = camera.transform();
    // Quads are spread along the camera's own right and up axes, so they face it whatever way it
    // looks.
    const glm::vec3 eye = view.position(), forward = view.forward(), right = view.right(), up = view.up();
    _order.clear();
    _depth.resize(_sprites.size());
    for (uint32_t i = 0; i < _sprites.size(); ++i)
        if (mask.ContainsUnchecked(_sprites[i].layer)) {
            _order.push_back(i);
            _depth[i] = glm::dot(_sprites[i].particle.position - eye, forward);
        }
    if (_order.empty()) return;
    std::sort(_order.begin(), _order.end(),
              [this](uint32_t a, uint32_t b) { return _depth[a] != _depth[b] ? _depth[a] > _depth[b] : a < b; });
    // A quad takes six indices, so the batch starts after those of the quads already there: 10
    // quads give 60. It has to be read before this camera's vertices are added.
    SpriteBatch batch{NoTexture, out.quadCount() * 6, 0};
    for (uint32_t i : _order) {
        const Particle& p = _sprites[i].particle;
        const float h = p.size * 0.5f;
        const glm::vec4 shape{1, 1, 0, static_cast<float>(UiShape::SoftDisc)};
        for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)})
            out.spriteVertices.push_back(
                {p.position + (right * corner.x + up * corner.y) * h, corner * 0.5f + 0.5f, p.color, shape, corner});
        batch.indexCount += 6;
    }
    out.spriteBatches.push_back(batch);
}

}  // namespace engine::render
