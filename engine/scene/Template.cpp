// The template registry and instantiation.
#include "engine/scene/Template.h"

#include <deque>

#include "engine/core/Context.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// A deque keeps addresses stable when templates are added, so Find's pointers stay good.
std::deque<Template>& Registry() { return ContextState<std::deque<Template>>(); }
}  // namespace

void Templates::Register(Template t) {
    auto& all = Registry();
    for (auto& existing : all)
        if (existing.name() == t.name()) {
            existing = std::move(t);
            return;
        }
    all.push_back(std::move(t));
}

const Template* Templates::Find(const std::string& name) {
    for (const Template& t : Registry())
        if (t.name() == name) return &t;
    return nullptr;
}

const std::deque<Template>& Templates::All() { return Registry(); }

namespace {
SceneObject* Build(const Template& t, Transform* parent, bool keepWorld, const glm::vec3* position,
                   const glm::quat* rotation) {
    World::BuildScope build;
    // Built as a root, so the builder's placement is a world placement; then moved under the parent.
    SceneObject* root = t.CreateRoot();
    t.Build(*root);
    if (position) root->transform().SetPositionAndRotation(*position, *rotation);
    if (parent) root->transform().SetParent(parent, keepWorld || position);
    return root;
}
}  // namespace

SceneObject* Instantiate(const Template& t, Transform* parent, bool keepWorldPosition) {
    return Build(t, parent, keepWorldPosition, nullptr, nullptr);
}

SceneObject* Instantiate(const Template& t, glm::vec3 position, glm::quat rotation, Transform* parent) {
    return Build(t, parent, true, &position, &rotation);
}

}  // namespace engine
