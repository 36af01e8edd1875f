// One frame's drawing as plain data: the passes of every camera and canvas, with the instances and
// vertices they draw. The CPU builders fill it; the GL layer only uploads and submits it. Every
// vector is cleared, never freed, between frames, so a steady scene draws without allocating.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Application.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

// A texture the GL layer knows by this id: 0 is none (plain white), 1 the glyph atlas, higher ids
// come from the renderer's texture table (files by name).
using TextureId = uint32_t;
inline constexpr TextureId NoTexture = 0;
inline constexpr TextureId GlyphAtlasTexture = 1;

// One drawn primitive: its world matrix, the normal matrix for lighting, its material's colour
// and the "_Transition" blend from that colour (0) to gray (1).
struct MeshInstance {
    glm::mat4 model{1};
    glm::vec4 color{1};
    glm::vec3 normal0{1, 0, 0}, normal1{0, 1, 0}, normal2{0, 0, 1};  // columns of the normal matrix
    float transition = 0;
};

// A run of instances of one primitive with one texture. Mirrored instances (negative scale) turn
// their triangles around, so they come in runs of their own.
struct MeshBatch {
    PrimitiveKind primitive = PrimitiveKind::Cube;
    TextureId texture = NoTexture;
    bool mirrored = false;
    bool transparent = false;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

// Camera-facing particle quads and UI quads share this vertex; `shape` tells the fragment shader
// how to cut the quad (see UiShape) and `local` is the point's offset from the shape's centre in
// the same units as shape's half size.
struct SpriteVertex {
    glm::vec3 position{0};
    glm::vec2 uv{0};
    glm::vec4 color{1};
    glm::vec4 shape{0};  // x, y: half size; z: corner radius; w: UiShape
    glm::vec2 local{0};
};

// How the sprite shader fills a quad.
enum class UiShape : int {
    Rect = 0,      // a rectangle with corners rounded by shape.z
    Circle = 1,    // the largest disc in the quad
    SoftDisc = 2,  // a disc fading to its rim (particles)
    Glyph = 3,     // the glyph atlas' distance field at uv
    Textured = 4,  // the bound texture at uv, rounded like Rect
    Ring = 5,      // a circle's outline, shape.z thick
};

struct SpriteBatch {
    TextureId texture = NoTexture;
    uint32_t firstIndex = 0;  // into the quad index pattern: 6 per quad
    uint32_t indexCount = 0;
};

// What one camera draws: its rectangle, how it clears, its matrices and its share of the lists.
struct ScenePass {
    Rect viewport;  // pixels, origin bottom-left
    bool clearColor = true;
    bool clearDepth = true;
    glm::vec4 clearColorValue{0, 0, 0, 1};
    glm::mat4 viewProjection{1};
    uint32_t firstMeshBatch = 0, meshBatchCount = 0;
    // Particles, drawn after the meshes with blending.
    uint32_t firstSpriteBatch = 0, spriteBatchCount = 0;
    // Canvases drawn through this camera, last, in their draw order.
    uint32_t firstUiBatch = 0, uiBatchCount = 0;
};

// The screen-space overlay canvases: drawn over every camera in pixel coordinates.
struct OverlayPass {
    glm::mat4 projection{1};
    uint32_t firstSpriteBatch = 0, spriteBatchCount = 0;
};

struct DrawList {
    int screenWidth = 0, screenHeight = 0;
    std::vector<ScenePass> scenePasses;
    std::vector<OverlayPass> overlayPasses;
    std::vector<MeshBatch> meshBatches;
    std::vector<MeshInstance> meshInstances;
    std::vector<SpriteBatch> spriteBatches;
    std::vector<SpriteVertex> spriteVertices;  // four per quad

    void Clear() {
        scenePasses.clear();
        overlayPasses.clear();
        meshBatches.clear();
        meshInstances.clear();
        spriteBatches.clear();
        spriteVertices.clear();
    }
    uint32_t quadCount() const { return static_cast<uint32_t>(spriteVertices.size() / 4); }
};

// The light every scene pass uses: one directional light from above, and ambient light.
struct SceneLight {
    glm::vec3 towardsLight{0.32f, 0.88f, -0.35f};  // normalised by the shader
    glm::vec3 color{0.62f, 0.60f, 0.56f};
    glm::vec3 ambient{0.46f, 0.47f, 0.50f};
};

}  // namespace engine::render
