// The frame loop and the lifetime rules of scene objects: hook order, deferred destruction, builds
// whose hooks run together in execution order, application pause and quit.
//
// One frame: time (and the audio clock) → input → OnStart of components not yet started → OnUpdate → routines (next
// frame, seconds, conditions) → tweens → OnLateUpdate → drawing → routines at the end of the frame
// → deferred destruction and scene operations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class FrameStats;
class SceneObject;

// Audio runs right after time advances: the output device catches up with the real time that passed
// before anything this frame starts or queries a sound.
enum class FramePhase { Input, Tweens, Render, Audio, Count };

class World {
public:
    static World& Get();
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Advances one frame by realDelta seconds of real time; realtimeNow is the real clock.
    void Step(float realDelta, double realtimeNow);
    // The module that runs a phase (gestures, tweens, the renderer) sets its handler once.
    void SetPhaseHandler(FramePhase phase, std::function<void()> handler);

    // Sent to every active, enabled component.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // While a build runs, components added to new objects wait; when the outermost build ends their
    // OnCreate and OnEnable run in execution order, then creation order.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope() noexcept(false);
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);

    // Called for every component destroyed while the world runs, after its OnDestroy. Higher layers
    // check here what a component should have let go of (event handlers, for one).
    using DestroyListener = void (*)(Component&);
    void AddDestroyListener(DestroyListener listener);

    size_t ComponentCount() const { return _componentCount; }
    void Reset();

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    void Register(Component* component);
    void RefreshState(Component* component);
    void RefreshHierarchy(SceneObject& object);
    void EndBuild();
    void RunStarts();
    void RunUpdates(bool late);
    void MergePending();
    void RunPhase(FramePhase phase);
    void EndFrame();
    void StepTimed(float realDelta, double realtimeNow, FrameStats& stats);
    void FlushDestroyed();
    void Unlist(Component* component);
    void TearDown(Component* component);

    std::function<void()> _phases[static_cast<int>(FramePhase::Count)];
    std::vector<DestroyListener> _destroyListeners;
    std::vector<Component*> _updates;  // sorted by (order, serial); null where destroyed
    std::vector<Component*> _lateUpdates;
    std::vector<Component*> _pending;  // added since the last merge
    std::vector<Component*> _starts;   // not yet started
    std::vector<Component*> _buildQueue;
    std::vector<Component*> _destroyQueue;
    std::vector<SceneObject*> _destroyObjects;
    std::vector<std::unique_ptr<SceneObject>> _graveyard;  // freed at the end of the frame
    std::vector<std::unique_ptr<Component>> _deadComponents;
    int _buildDepth = 0;
    uint64_t _nextSerial = 1;
    size_t _componentCount = 0;
    bool _tearingDown = false;
};

void Destroy(SceneObject* object);
void Destroy(Component* component);
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);

}  // namespace engine
