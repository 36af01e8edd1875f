// Draws a shape with a material: a built-in primitive or a mesh named for the renderer to load.
// This is the scene-side record the renderer reads; drawing happens in the backend.
//
// Primitives, in the object's local space, all centred on the origin:
//   Cube      1 × 1 × 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 1 along y
//   Quad      1 × 1 in the XY plane, its front facing −z (towards a camera looking along +z)
//   Plane     1 × 1 in the XZ plane, its front facing +y
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

enum class PrimitiveKind { Cube, Sphere, Cylinder, Quad, Plane };

// The local box a primitive fills.
Bounds PrimitiveBounds(PrimitiveKind kind);

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveKind kind, Material material = {});

    // Either a primitive or a named mesh.
    bool isPrimitive() const { return _meshName.empty(); }
    PrimitiveKind primitive() const { return _primitive; }
    void SetPrimitive(PrimitiveKind kind);
    // Empty for a primitive.
    const std::string& meshName() const { return _meshName; }
    // localBounds is the box the mesh fills in local space, known to whoever names the mesh. An
    // empty name throws std::invalid_argument.
    void SetMesh(std::string name, Bounds localBounds = Bounds({0, 0, 0}, {1, 1, 1}));

    Material& material() { return _material; }
    const Material& material() const { return _material; }
    void SetMaterial(Material material) { _material = std::move(material); }

    // Drawn when enabled on an object active in the hierarchy.
    bool isVisible() const { return isActiveAndEnabled(); }
    Bounds localBounds() const { return _localBounds; }
    // The smallest axis-aligned world box around the shape as the transform stands now.
    Bounds bounds() const;

    // Renderers that are drawn, in the order they were enabled.
    static const std::vector<MeshRenderer*>& all();

    // Keep the list above; subclasses cannot replace them.
    void OnEnable() final;
    void OnDisable() final;

private:
    PrimitiveKind _primitive = PrimitiveKind::Cube;
    std::string _meshName;
    Bounds _localBounds = PrimitiveBounds(PrimitiveKind::Cube);
    Material _material;
};

}  // namespace engine
