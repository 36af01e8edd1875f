// The pool's free lists, its keeper object and delayed returns.
#include "engine/scene/ObjectPool.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Hands out copies of templates and takes them back for reuse, with all state held in one
// context-wide pool. Spawning takes the latest returned live copy filed under the template's name,
// or builds one and records its id and original placement. Returning looks up that record,
// notifies the copy's components, deactivates it and parks it under the keeper object. The
// keeper's update also carries out delayed returns, so a pending return needs the keeper to exist.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

struct Copy {
    std::string templateName;
    Placement built;  // the root's local placement as the template made it
};

struct DelayedReturn {
    Ref<SceneObject> copy;
    // Absolute game time, not a remaining delay: a 2.5 second delay asked for at time 10 is stored
    // as 12.5.
    double at;
};

// Lives on the pool's own object; runs the delayed returns.
class PoolKeeper : public Component {
public:
    void OnUpdate() override;
};

struct Pool {
    std::map<std::string, std::vector<Ref<SceneObject>>> free;
    // Entries outlive their objects, so the full id is kept beside the record to tell a later
    // object that reuses the index.
    std::unordered_map<uint32_t, std::pair<ObjectId, Copy>> copies;  // by object index
    std::vector<DelayedReturn> delayed;
    Ref<SceneObject> keeper;
};

Pool& P() { return ContextState<Pool>(); }

Transform& KeeperTransform() {
    Pool& p = P();
    // Holds on first use and again if the keeper was destroyed, since the ref then reads as null.
    if (!p.keeper) {
        SceneObject* keeper = SceneObject::Create("ObjectPool");
        keeper->AddComponent<PoolKeeper>();
        KeepAcrossScenes(keeper);
        p.keeper = keeper;
    }
    return p.keeper->transform();
}

const Copy* Find(const SceneObject* object) {
    Pool& p = P();
    auto it = p.copies.find(object->objectId().index);
    // Matching the index alone isn't enough: the generation must agree too, or an unrelated object
    // in a reused slot would pass for a pooled copy.
    if (it == p.copies.end() || !(it->second.first == object->objectId())) return nullptr;
    return &it->second.second;
}

void Notify(SceneObject& root, bool spawn) {
    std::vector<Component*> components;
    // Components are gathered before any hook is called, so a hook that reparents objects doesn't
    // disturb the walk.
    detail::CollectInChildren(root, true, components);
    for (Component* c : components)
        if (auto* poolable = dynamic_cast<IPoolable*>(c)) spawn ? poolable->OnSpawn() : poolable->OnDespawn();
}

SceneObject* Take(const Template& t, Transform* parent, bool keepWorld, const glm::vec3* position,
                  const glm::quat* rotation) {
    Pool& p = P();
    auto& free = p.free[t.name()];
    while (!free.empty()) {
        SceneObject* copy = free.back().Get();
        free.pop_back();
        if (!copy) continue;  // destroyed while it waited
        // Never null here: only recorded copies enter a free list, and a live object's index can't
        // be taken over by another.
        const Copy& info = *Find(copy);
        Transform& tr = copy->transform();
        // Detached first, so the local placement restored below isn't relative to the keeper; it
        // was recorded when the copy had no parent.
        tr.SetParent(nullptr, false);
        tr.SetLocalPosition(info.built.position);
        tr.SetLocalRotation(info.built.rotation);
        tr.SetLocalScale(info.built.scale);
        if (position) tr.SetPositionAndRotation(*position, *rotation);
        SceneManager::MoveObjectToScene(copy, SceneManager::GetActiveScene());
        // An explicit position is in world space, so it forces the world placement to be kept
        // under the parent whatever keepWorld says.
        if (parent) tr.SetParent(parent, keepWorld || position);
        copy->SetActive(true);
        Notify(*copy, true);
        return copy;
    }
    // Built inside an outer build, so the copy is placed before its hooks run; the placement the
    // template itself gives is what a reused copy starts from.
    SceneObject* copy;
    {
        World::BuildScope build;
        copy = Instantiate(t);
        Transform& tr = copy->transform();
        // Recorded before the caller's position and parent are applied; otherwise reuse would
        // start from this spawn's placement.
        p.copies[copy->objectId().index] = {copy->objectId(),
                                            {t.name(), {tr.localPosition(), tr.localRotation(), tr.localScale()}}};
        if (position) tr.SetPositionAndRotation(*position, *rotation);
        if (parent) tr.SetParent(parent, keepWorld || position);
    }
    Notify(*copy, true);
    return copy;
}

void ReturnNow(SceneObject* copy) {
    Pool& p = P();
    const Copy* info = Find(copy);
    if (!info) {
        Log::Warning("'{}' was not spawned by the pool; destroying it.", copy->name());
        Destroy(copy);
        return;
    }
    auto& free = p.free[info->templateName];
    // A second entry for the same copy would let two later spawns receive one object.
    for (auto& f : free)
        if (f.Get() == copy) return;  // already returned
    // Components hear of the return while the copy is still active and under its current parent.
    Notify(*copy, false);
    copy->SetActive(false);
    copy->transform().SetParent(&KeeperTransform(), false);
    free.emplace_back(copy);
}

void PoolKeeper::OnUpdate() {
    Pool& p = P();
    for (size_t i = 0; i < p.delayed.size();) {
        if (Time::time() >= p.delayed[i].at) {
            Ref<SceneObject> copy = p.delayed[i].copy;
            // Removed before the return runs, because a despawn hook may add to this same list.
            // The index stays put, as the next entry slides into this place.
            p.delayed.erase(p.delayed.begin() + static_cast<long>(i));
            if (SceneObject* c = copy.Get()) ReturnNow(c);
        } else {
            ++i;
        }
    }
}

}  // namespace

SceneObject* ObjectPool::Spawn(const Template& t, Transform* parent, bool keepWorldPosition) {
    return Take(t, parent, keepWorldPosition, nullptr, nullptr);
}

SceneObject* ObjectPool::Spawn(const Template& t, glm::vec3 position, glm::quat rotation, Transform* parent) {
    return Take(t, parent, true, &position, &rotation);
}

void ObjectPool::Despawn(SceneObject* copy, float delay) {
    if (!copy || !copy->IsAlive()) return;
    if (delay <= 0) {
        ReturnNow(copy);
        return;
    }
    // Called for its side effect: without a keeper, no update would work through the delayed list.
    KeeperTransform();
    P().delayed.push_back({copy, Time::time() + delay});
}

int ObjectPool::FreeCount(const Template& t) {
    auto& p = P();
    auto it = p.free.find(t.name());
    if (it == p.free.end()) return 0;
    int n = 0;
    // Copies destroyed while waiting stay listed until a spawn pops them, so only live refs are
    // counted.
    for (auto& f : it->second) n += static_cast<bool>(f);
    return n;
}

bool ObjectPool::IsSpawned(const SceneObject* copy) {
    if (!copy || !copy->IsAlive() || !Find(copy)) return false;
    return copy->transform().root() != &KeeperTransform() && copy->activeSelf();
}

}  // namespace engine
