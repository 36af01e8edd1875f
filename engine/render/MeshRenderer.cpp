// Renderer records and the list of what is drawn.
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Context.h"
#include "engine/physics/OrientedBox.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Keeps what a renderer draws and its local box, and lists the enabled renderers through OnEnable
// and OnDisable. SetPrimitive and SetMesh switch between the two kinds of shape, with an empty
// mesh name marking a primitive.
std::vector<MeshRenderer*>& Renderers() { return ContextState<std::vector<MeshRenderer*>>(); }
}  // namespace

Bounds PrimitiveBounds(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Cube:
        case PrimitiveKind::Sphere:
        case PrimitiveKind::Cylinder:
            return Bounds({0, 0, 0}, {1, 1, 1});
        case PrimitiveKind::Quad:
            return Bounds({0, 0, 0}, {1, 1, 0});
        case PrimitiveKind::Plane:
            return Bounds({0, 0, 0}, {1, 0, 1});
    }
    throw std::invalid_argument("unknown primitive kind");
}

MeshRenderer::MeshRenderer(PrimitiveKind kind, Material material) : _material(std::move(material)) {
    SetPrimitive(kind);
}

void MeshRenderer::SetPrimitive(PrimitiveKind kind) {
    // Looked up first because an unknown kind throws, leaving the old shape intact.
    _localBounds = PrimitiveBounds(kind);
    _primitive = kind;
    _meshName.clear();
}

void MeshRenderer::SetMesh(std::string name, Bounds localBounds) {
    // An empty name would make isPrimitive report a primitive, so it is refused before anything
    // changes.
    if (name.empty()) throw std::invalid_argument("a mesh renderer's mesh needs a name");
    _meshName = std::move(name);
    _localBounds = localBounds;
}

Bounds MeshRenderer::bounds() const {
    // A unit cube turned 45 degrees about y gives about 1.41 × 1 × 1.41.
    return OrientedBox::FromMatrix(transform().localToWorldMatrix(), _localBounds.center, _localBounds.size).bounds();
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Renderers(); }

void MeshRenderer::OnEnable() { Renderers().push_back(this); }

void MeshRenderer::OnDisable() {
    auto& list = Renderers();
    auto it = std::find(list.begin(), list.end(), this);
    // Erasing keeps the others in enable order.
    if (it != list.end()) list.erase(it);
}

}  // namespace engine
