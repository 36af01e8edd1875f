// Position, rotation and scale of a scene object relative to its parent, and the hierarchy itself:
// a transform owns its children's objects, in sibling order. World values are cached and marked
// stale down the subtree whenever a local value or the parent changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Euler angles are degrees, applied Z first, then X, then Y.
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat rotation);

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // Local values, relative to the parent.
    glm::vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 p) {
        _localPosition = p;
        MarkWorldStale();
    }
    glm::quat localRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat r) {
        _localRotation = glm::normalize(r);
        MarkWorldStale();
    }
    glm::vec3 localEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) {
        _localRotation = QuatFromEuler(degrees);
        MarkWorldStale();
    }
    glm::vec3 localScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 s) {
        _localScale = s;
        MarkWorldStale();
    }

    // World values.
    glm::vec3 position() const { return glm::vec3(Placement().matrix[3]); }
    void SetPosition(glm::vec3 p);
    glm::quat rotation() const { return Placement().rotation; }
    void SetRotation(glm::quat r);
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::vec3 lossyScale() const { return Placement().scale; }
    void SetPositionAndRotation(glm::vec3 p, glm::quat r);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const { return Placement().matrix; }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(glm::vec3 v) const;

    void Translate(glm::vec3 worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(glm::vec3 eulerDegrees);  // in local space
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return _parent; }
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;               // an index out of range asserts; null where asserts are off
    Transform* Find(std::string_view childName) const;  // a direct child by name
    bool IsChildOf(const Transform& other) const;       // itself or a descendant of other

    // Moves this object under parent (null: a root of its current scene) as the last sibling;
    // keepWorldPosition keeps world position, rotation and scale as they were. A parent below this
    // transform asserts and, where asserts are off, changes nothing. Virtual so a
    // transform whose layout depends on its parent (the UI's rectangles) can keep it.
    virtual void SetParent(Transform* parent, bool keepWorldPosition = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Counts the times this transform's world placement went stale (its own or an ancestor's
    // change; its object's layer change too): a cache of world values built from it is current
    // while the count it saw still stands.
    uint32_t worldVersion() const { return _worldVersion; }
    // A watched transform also counts its changes in the context's watchedChanges(), so a cache
    // over many transforms skips its check while none of them changed. Watches nest.
    void AddWatch() { ++_watchers; }
    void RemoveWatch() { --_watchers; }
    static uint64_t watchedChanges();

private:
    friend class SceneObject;
    friend class World;
    friend class SceneManager;

    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;

    struct WorldPlacement {
        glm::mat4 matrix{1};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    const WorldPlacement& Placement() const {
        if (_worldStale) RefreshWorld();
        return _world;
    }
    void RefreshWorld() const;
    // A stale transform's whole subtree is stale (a refresh refreshes the parent first), so the
    // walk stops at the first stale node.
    void MarkWorldStale() {
        if (!_worldStale) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    void CountChange();

    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    Transform* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    mutable WorldPlacement _world;
    mutable bool _worldStale = true;
    uint32_t _worldVersion = 0;
    int _watchers = 0;
};

}  // namespace engine
