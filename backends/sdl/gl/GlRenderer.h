// The thin GL layer: uploads a frame's draw list and submits it with two shader programs. Every GL
// object lives in this class and is made on first use, so when the context is lost (a phone
// leaving the foreground) DropResources forgets them all and the next frame rebuilds them:
// programs, primitive buffers, the glyph atlas and every named texture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "backends/render/DrawList.h"
#include "backends/render/TextureTable.h"

namespace engine::render {
class FontAtlas;
}  // namespace engine::render

namespace engine::sdl {

class GlRenderer {
public:
    // textures names the files under contentDir/textures/ that materials and images refer to.
    GlRenderer(const render::TextureTable& textures, std::filesystem::path contentDir);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void SetGlyphAtlas(const render::FontAtlas* atlas) { _atlas = atlas; }
    void SetLight(const render::SceneLight& light) { _light = light; }

    // Draws the list into the current context's default framebuffer.
    void Draw(const render::DrawList& list);
    // Reads the framebuffer as RGBA rows, bottom row first, as GL keeps them.
    void ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const;

    // The context that owned our objects is gone: forget them without deleting.
    void DropResources();
    // Deletes every object while the context still lives.
    void ReleaseResources();
    // How many times the GL objects were made; a rebuild after a loss counts again.
    int buildCount() const { return _buildCount; }

private:
    struct Primitive {
        uint32_t vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
    };

    void Build();
    uint32_t Texture(render::TextureId id);
    uint32_t LoadNamedTexture(render::TextureId id);
    void UploadAtlas();
    void DrawScenePass(const render::DrawList& list, const render::ScenePass& pass);
    void DrawSprites(const render::DrawList& list, uint32_t first, uint32_t count, const glm::mat4& viewProjection);
    void EnsureQuadIndices(uint32_t quads);

    const render::TextureTable& _textures;
    std::filesystem::path _contentDir;
    const render::FontAtlas* _atlas = nullptr;
    render::SceneLight _light;

    bool _ready = false;
    int _buildCount = 0;
    uint32_t _meshProgram = 0, _spriteProgram = 0;
    int _meshViewProjection = -1, _meshTexture = -1, _meshTowardsLight = -1, _meshLightColor = -1, _meshAmbient = -1;
    int _spriteViewProjection = -1, _spriteTexture = -1;
    Primitive _primitives[5];
    uint32_t _instanceBuffer = 0;
    size_t _instanceCapacity = 0;  // bytes
    uint32_t _spriteVao = 0, _spriteBuffer = 0, _quadIndexBuffer = 0;
    size_t _spriteCapacity = 0;       // bytes
    uint32_t _quadIndexCapacity = 0;  // quads
    uint32_t _white = 0, _atlasTexture = 0;
    uint64_t _atlasVersion = 0;
    int _atlasWidth = 0, _atlasHeight = 0;
    std::map<render::TextureId, uint32_t> _named;
    std::set<render::TextureId> _missing;  // named textures that failed to load; warned once
    std::vector<uint32_t> _quadIndices;
};

}  // namespace engine::sdl
