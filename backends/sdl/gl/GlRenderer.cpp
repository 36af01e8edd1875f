// Uploading and submitting draw lists with OpenGL ES 3.0.
#include "backends/sdl/gl/GlRenderer.h"

#include <GLES3/gl3.h>
#include <stb_image.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backends/render/FontAtlas.h"
#include "backends/render/PrimitiveMeshes.h"
#include "backends/sdl/gl/GlShaders.h"
#include "engine/core/Log.h"

namespace engine::sdl {

using namespace render;

namespace {

// Turns a frame's draw list into OpenGL ES calls. Draw builds the GL objects when none are ready,
// refreshes the glyph atlas, streams the instance and sprite data, then runs the scene passes and
// after them the overlay passes, with textures loaded from disk the first time a batch asks for
// them. Object names, buffer capacities and the atlas version are shared state: they describe one
// context and must be reset together. Every call that touches GL needs that context current on the
// calling thread.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The log is read before the shader is deleted, since deleting it discards the log. Messages
    // longer than 1023 characters are cut to fit the buffer.
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it once the program goes. From here on
    // the program is the one object left to track.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return program;
}

// Creates a texture with a single mip level and leaves it bound to the active unit. GL_RED pixels
// are stored as one byte per texel; any other format is treated as RGBA, so pixels must hold width
// * height * 1 or * 4 bytes.
GLuint MakeTexture(int width, int height, GLenum format, const void* pixels, bool smooth) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 texels wide
    // would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black, so a filter must be set here.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// GL takes an offset into the bound buffer in a pointer's place.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }  // NOLINT(performance-no-int-to-ptr)

// Grows a stream buffer to hold bytes (orphaning it every frame keeps the driver from waiting on
// the previous frame's draw).
void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    // Growing by half again leaves headroom: a request for 1000 bytes allocates 1500, and a later
    // frame needing 1200 keeps that size. The caller's capacity is updated in place.
    if (bytes > capacity) capacity = bytes + bytes / 2;
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Makes no GL calls, so a renderer can be constructed before a context exists. The texture table
// is held by reference and must outlive the renderer.
GlRenderer::GlRenderer(const TextureTable& textures, std::filesystem::path contentDir)
    : _textures(textures), _contentDir(std::move(contentDir)) {}

GlRenderer::~GlRenderer() = default;  // the platform releases the objects while its context lives

// Makes everything that does not depend on a frame's contents. A uniform the linker removed gets
// location -1, which the glUniform calls silently ignore.
void GlRenderer::Build() {
    _meshProgram = Link(shaders::MeshVertex, shaders::MeshFragment);
    _meshViewProjection = glGetUniformLocation(_meshProgram, "uViewProjection");
    _meshTexture = glGetUniformLocation(_meshProgram, "uTexture");
    _meshTowardsLight = glGetUniformLocation(_meshProgram, "uTowardsLight");
    _meshLightColor = glGetUniformLocation(_meshProgram, "uLightColor");
    _meshAmbient = glGetUniformLocation(_meshProgram, "uAmbient");
    _spriteProgram = Link(shaders::SpriteVertex, shaders::SpriteFragment);
    _spriteViewProjection = glGetUniformLocation(_spriteProgram, "uViewProjection");
    _spriteTexture = glGetUniformLocation(_spriteProgram, "uTexture");

    glGenBuffers(1, &_instanceBuffer);
    // One vertex array per primitive kind, indexed by the enum's value. _primitives has five
    // slots, so the kind count must not exceed that.
    for (int k = 0; k < PrimitiveKindCount; ++k) {
        const MeshData& mesh = PrimitiveMesh(static_cast<PrimitiveKind>(k));
        Primitive& p = _primitives[k];
        glGenVertexArrays(1, &p.vao);
        glBindVertexArray(p.vao);
        glGenBuffers(1, &p.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, p.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(shaders::Position);
        glVertexAttribPointer(shaders::Position, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(shaders::Normal);
        glVertexAttribPointer(shaders::Normal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(shaders::Uv);
        glVertexAttribPointer(shaders::Uv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
        glGenBuffers(1, &p.indices);
        // The vertex array records this binding, so it must be made while p.vao is bound. Drawing
        // later needs only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        p.indexCount = static_cast<int>(mesh.indices.size());
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // The loop relies on locations 3 to 11 being contiguous; their pointers are set for each
        // batch in DrawScenePass.
        for (GLuint a = shaders::Model0; a <= shaders::Transition; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }

    glGenVertexArrays(1, &_spriteVao);
    glBindVertexArray(_spriteVao);
    glGenBuffers(1, &_spriteBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _spriteBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(shaders::SpritePosition);
    glVertexAttribPointer(shaders::SpritePosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(shaders::SpriteUv);
    glVertexAttribPointer(shaders::SpriteUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(shaders::SpriteColor);
    glVertexAttribPointer(shaders::SpriteColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(shaders::SpriteShape);
    glVertexAttribPointer(shaders::SpriteShape, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, shape)));
    glEnableVertexAttribArray(shaders::SpriteLocal);
    glVertexAttribPointer(shaders::SpriteLocal, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, local)));
    glGenBuffers(1, &_quadIndexBuffer);
    // Attaches the still empty index buffer to the sprite vertex array; EnsureQuadIndices fills
    // it. Unbinding the vertex array afterwards keeps later index buffer bindings from replacing
    // this one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
    glBindVertexArray(0);

    // Multiplying by white changes nothing, so untextured batches and those whose picture failed
    // to load can use the same shaders.
    const uint8_t white[4] = {255, 255, 255, 255};
    _white = MakeTexture(1, 1, GL_RGBA, white, false);
    // Set last: if Link throws, the flag stays false and the next Draw tries to build again.
    _ready = true;
    ++_buildCount;
}

// Makes no GL calls, because names from a lost context may already belong to other objects in a
// new one.
void GlRenderer::DropResources() {
    _ready = false;
    _meshProgram = _spriteProgram = 0;
    for (Primitive& p : _primitives) p = {};
    _instanceBuffer = _spriteVao = _spriteBuffer = _quadIndexBuffer = 0;
    // The capacities must fall to zero along with the buffers. A stale quad capacity would make
    // EnsureQuadIndices return early and leave the new index buffer empty.
    _instanceCapacity = _spriteCapacity = 0;
    _quadIndexCapacity = 0;
    _white = _atlasTexture = 0;
    _atlasVersion = 0;
    _named.clear();
    // Forgetting the failures too means a missing file is tried, and warned about, once more after
    // a rebuild.
    _missing.clear();
}

// Does nothing when no objects are ready, so a second call is harmless. Ending in DropResources
// lets a later Draw build everything again.
void GlRenderer::ReleaseResources() {
    if (!_ready) return;
    glDeleteProgram(_meshProgram);
    glDeleteProgram(_spriteProgram);
    for (Primitive& p : _primitives) {
        glDeleteVertexArrays(1, &p.vao);
        glDeleteBuffers(1, &p.vertices);
        glDeleteBuffers(1, &p.indices);
    }
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteVertexArrays(1, &_spriteVao);
    glDeleteBuffers(1, &_spriteBuffer);
    glDeleteBuffers(1, &_quadIndexBuffer);
    glDeleteTextures(1, &_white);
    if (_atlasTexture) glDeleteTextures(1, &_atlasTexture);
    for (auto& [id, texture] : _named) glDeleteTextures(1, &texture);
    DropResources();
}

uint32_t GlRenderer::LoadNamedTexture(TextureId id) {
    const std::string& name = _textures.Name(id);
    const std::filesystem::path path = _contentDir / "textures" / (name + ".png");
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the decoder return RGBA whatever the file holds, which matches the row
    // size below and the GL_RGBA upload.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        if (_missing.insert(id).second)
            Log::Warning("Texture '{}' cannot be read from {}; drawing without it.", name, path.string());
        return _white;
    }
    // A PNG's first row is its top; GL's first row is the bottom (v = 0), where quads and meshes
    // put the bottom of their pictures.
    const size_t row = static_cast<size_t>(w) * 4;
    // Swaps rows from the outside in. With h = 5, rows 0 and 4 then 1 and 3 change places, and the
    // middle row stays.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(pixels + static_cast<size_t>(y) * row, pixels + static_cast<size_t>(y + 1) * row,
                         pixels + static_cast<size_t>(h - 1 - y) * row);
    const GLuint texture = MakeTexture(w, h, GL_RGBA, pixels, true);
    stbi_image_free(pixels);
    _named.emplace(id, texture);
    return texture;
}

// Maps an id to a GL texture, falling back to white. The two reserved ids are handled before the
// name lookup, and remembered failures return early so a missing file is not reopened for each
// batch. Loading binds the new texture, so callers bind the returned name themselves.
uint32_t GlRenderer::Texture(TextureId id) {
    if (id == NoTexture) return _white;
    if (id == GlyphAtlasTexture) return _atlasTexture ? _atlasTexture : _white;
    if (auto it = _named.find(id); it != _named.end()) return it->second;
    if (_missing.contains(id)) return _white;
    return LoadNamedTexture(id);
}

void GlRenderer::UploadAtlas() {
    if (!_atlas || _atlas->version() == _atlasVersion) return;
    // glTexSubImage2D cannot resize a texture, so a change in either dimension needs a new one. At
    // an unchanged size, the pixels are replaced in place.
    if (_atlasTexture && (_atlasWidth != _atlas->width() || _atlasHeight != _atlas->height())) {
        glDeleteTextures(1, &_atlasTexture);
        _atlasTexture = 0;
    }
    if (!_atlasTexture) {
        _atlasTexture = MakeTexture(_atlas->width(), _atlas->height(), GL_RED, _atlas->pixels(), true);
        _atlasWidth = _atlas->width();
        _atlasHeight = _atlas->height();
    } else {
        glBindTexture(GL_TEXTURE_2D, _atlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _atlasWidth, _atlasHeight, GL_RED, GL_UNSIGNED_BYTE, _atlas->pixels());
    }
    _atlasVersion = _atlas->version();
}

// Makes sure the shared index buffer covers at least this many quads. The pattern is the same for
// every quad, so the indices are rebuilt only when the capacity grows.
void GlRenderer::EnsureQuadIndices(uint32_t quads) {
    if (quads <= _quadIndexCapacity) return;
    // Starts at 1024 and doubles: 3000 quads give 1024, 2048, then 4096, so slowly growing lists
    // rarely cause a rebuild.
    uint32_t capacity = std::max<uint32_t>(1024, _quadIndexCapacity);
    while (capacity < quads) capacity *= 2;
    _quadIndices.clear();
    for (uint32_t q = 0; q < capacity; ++q) {
        // Four vertices make two triangles sharing the edge v + 1 to v + 2. Quad 1 starts at
        // vertex 4 and gets 4, 5, 6 and 6, 5, 7.
        const uint32_t v = q * 4;
        _quadIndices.insert(_quadIndices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    glBindVertexArray(_spriteVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadIndices.size() * sizeof(uint32_t)),
                 _quadIndices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    _quadIndexCapacity = capacity;
}

// Uploads finish before any pass runs, because batches refer to ranges within the whole frame's
// buffers.
void GlRenderer::Draw(const DrawList& list) {
    if (!_ready) Build();
    UploadAtlas();
    if (!list.meshInstances.empty())
        Stream(GL_ARRAY_BUFFER, _instanceBuffer, _instanceCapacity, list.meshInstances.data(),
               list.meshInstances.size() * sizeof(MeshInstance));
    if (!list.spriteVertices.empty()) {
        Stream(GL_ARRAY_BUFFER, _spriteBuffer, _spriteCapacity, list.spriteVertices.data(),
               list.spriteVertices.size() * sizeof(SpriteVertex));
        EnsureQuadIndices(list.quadCount());
    }

    // Everything outside the cameras' rectangles shows black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, list.screenWidth, list.screenHeight);
    glClearColor(0, 0, 0, 1);
    // glClear obeys the depth mask, so writing must be on or the old depth values would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const ScenePass& pass : list.scenePasses) DrawScenePass(list, pass);

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, list.screenWidth, list.screenHeight);
    // Overlays ignore depth and appear over the scenes in list order, later batches on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (const OverlayPass& pass : list.overlayPasses)
        DrawSprites(list, pass.firstSpriteBatch, pass.spriteBatchCount, pass.projection);
    glBindVertexArray(0);
}

void GlRenderer::DrawScenePass(const DrawList& list, const ScenePass& pass) {
    const auto x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const auto w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, but the scissor does. Without it, one camera's clear
    // would wipe the others' rectangles.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    GLbitfield clear = 0;
    if (pass.clearColor) {
        const glm::vec4 c = pass.clearColorValue;
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    // With neither flag set, nothing is cleared and the pass draws over what earlier passes left.
    if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUseProgram(_meshProgram);
    glUniformMatrix4fv(_meshViewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform1i(_meshTexture, 0);
    glUniform3fv(_meshTowardsLight, 1, glm::value_ptr(_light.towardsLight));
    glUniform3fv(_meshLightColor, 1, glm::value_ptr(_light.color));
    glUniform3fv(_meshAmbient, 1, glm::value_ptr(_light.ambient));
    glActiveTexture(GL_TEXTURE0);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (uint32_t b = pass.firstMeshBatch; b < pass.firstMeshBatch + pass.meshBatchCount; ++b) {
        const MeshBatch& batch = list.meshBatches[b];
        if (batch.transparent) {
            glEnable(GL_BLEND);
            // Alpha uses its own factors so that coverage accumulates: 0.5 over an opaque 1.0
            // gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are still hidden by nearer opaque ones, but leave no depth that
            // would hide things drawn behind them later.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        // Mirroring reverses the triangles' winding on screen; without switching the front face,
        // culling would remove the visible side.
        glFrontFace(batch.mirrored ? GL_CW : GL_CCW);
        glBindTexture(GL_TEXTURE_2D, Texture(batch.texture));
        const Primitive& p = _primitives[static_cast<int>(batch.primitive)];
        glBindVertexArray(p.vao);
        // ES 3.0 has no base instance: the per-instance attributes point at the batch's first one.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        const size_t base = batch.firstInstance * sizeof(MeshInstance);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(shaders::Model0 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
        glVertexAttribPointer(shaders::Normal0, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, normal0)));
        glVertexAttribPointer(shaders::Normal1, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, normal1)));
        glVertexAttribPointer(shaders::Normal2, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, normal2)));
        glVertexAttribPointer(shaders::InstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, color)));
        glVertexAttribPointer(shaders::Transition, 1, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, transition)));
        glDrawElementsInstanced(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    // DrawSprites leaves depth state to its caller. Here sprites are tested against the meshes but
    // write no depth, so overlapping ones blend in list order.
    glDepthMask(GL_FALSE);
    DrawSprites(list, pass.firstSpriteBatch, pass.spriteBatchCount, pass.viewProjection);
    DrawSprites(list, pass.firstUiBatch, pass.uiBatchCount, pass.viewProjection);
    glDepthMask(GL_TRUE);
}

// Draws a run of sprite batches from the shared vertex and index buffers, for both world and
// overlay passes. It turns blending off at the end, and the caller chooses depth testing and
// viewport.
void GlRenderer::DrawSprites(const DrawList& list, uint32_t first, uint32_t count, const glm::mat4& viewProjection) {
    if (count == 0) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_spriteProgram);
    glUniformMatrix4fv(_spriteViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_spriteTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_spriteVao);
    for (uint32_t b = first; b < first + count; ++b) {
        const SpriteBatch& batch = list.spriteBatches[b];
        if (batch.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, Texture(batch.texture));
        // The start is given in bytes: a batch beginning at index 6, the second quad, starts 24
        // bytes in.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       Offset(batch.firstIndex * sizeof(uint32_t)));
    }
    glDisable(GL_BLEND);
}

// Call it after Draw and before the buffers are swapped, since a swap leaves the back buffer's
// contents undefined. The vector is resized to fit: 640 by 480 takes 1,228,800 bytes.
void GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) const {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

}  // namespace engine::sdl
