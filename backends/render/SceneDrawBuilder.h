// The scene half of a frame's draw list: one pass per enabled camera in depth order, holding the
// mesh renderers on the layers its culling mask takes (opaque ones grouped by primitive and
// texture, transparent ones far to near) and the particles of every playing effect as
// camera-facing quads. Plain C++ over the engine's records; it never touches GL.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "backends/render/DrawList.h"
#include "backends/render/ParticleSprites.h"
#include "backends/render/TextureTable.h"

namespace engine {
class Camera;
}

namespace engine::render {

class SceneDrawBuilder {
public:
    explicit SceneDrawBuilder(TextureTable& textures) : _textures(textures) {}

    // Appends the scene passes to out (cleared by the caller) for the current screen size.
    void Build(DrawList& out);
    // The pass list index of a camera after Build, or -1 when the camera drew nothing.
    int PassOf(const Camera* camera) const;
    // The camera of each pass, in pass order.
    const std::vector<const Camera*>& passCameras() const { return _passCameras; }

private:
    struct Drawable {
        MeshInstance instance;
        PrimitiveKind primitive = PrimitiveKind::Cube;
        TextureId texture = NoTexture;
        bool mirrored = false;
        bool transparent = false;
        int layer = 0;
        int key = 0;  // what the opaque runs are sorted by
        glm::vec3 center{0};
    };
    struct Sprite {
        Particle particle;
        int layer = 0;
    };

    void Collect();
    void AddMeshes(const Camera& camera, DrawList& out);
    void AddParticles(const Camera& camera, DrawList& out);

    TextureTable& _textures;
    std::vector<Drawable> _drawables;
    std::vector<Sprite> _sprites;
    std::vector<Particle> _particleScratch;
    std::vector<uint32_t> _order;
    std::vector<float> _depth;
    std::vector<const Camera*> _passCameras;
    std::set<std::string, std::less<>> _warnedMeshes;
};

}  // namespace engine::render
