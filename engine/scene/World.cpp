// The frame loop and the lifetime of components and scene objects.
#include "engine/scene/World.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/FrameStats.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Drives a frame and the life of a component from registration to freed memory. Register gives a
// component its serial and puts it on the pending and start lists, and RefreshState decides which
// of the create, enable and disable hooks are due. Step then runs the phases in a fixed order,
// with the pending list merged before starts and updates walk their lists. Destroy only queues;
// the flush at the end of the frame tears down what was queued. Torn-down components become null
// in the update lists and their memory is kept until that flush, so loops and raw pointers in the
// middle of a frame stay valid.
World& World::Get() { return ContextState<World>(); }

// The end of the context is the end of the world: scenes go while every other service still stands.
World::World() {
    Context::Current().OnTeardown([this] { Reset(); });
}

// Setting a phase again replaces its handler, and RunPhase passes over a phase whose handler is
// empty.
void World::SetPhaseHandler(FramePhase phase, std::function<void()> handler) {
    _phases[static_cast<int>(phase)] = std::move(handler);
}

void World::AddDestroyListener(DestroyListener listener) {
    // A listener stored twice would be called twice for one destroyed component.
    if (std::find(_destroyListeners.begin(), _destroyListeners.end(), listener) == _destroyListeners.end())
        _destroyListeners.push_back(listener);
}

// ---- registration and hook state ----

void World::Register(Component* c) {
    // Serials grow with each registration, so they settle the order between components whose
    // _order is equal.
    c->_serial = _nextSerial++;
    ++_componentCount;
    // New components wait in _pending because Register can run from inside a hook, and inserting
    // into _updates there would shift the entries RunUpdates is walking by index.
    if (c->_hasUpdate || c->_hasLateUpdate) _pending.push_back(c);
    if (c->_hasStart) _starts.push_back(c);
    // This comes last because it may run OnCreate and OnEnable at once; a hook that destroys the
    // component then finds it already listed, and Unlist can clear it.
    RefreshState(c);
}

// Compares what the component should be (active, enabled) with what its hooks have been told
// (_created, _enableCalled) and runs the missing hooks. When the two agree no hook runs, so
// repeated calls are harmless.
void World::RefreshState(Component* c) {
    if (!c->IsAlive() || c->_destroying) return;
    bool active = c->_object->activeInHierarchy();
    // Routines stop when the object is inactive; clearing _enabled alone on an active object does
    // not stop them here.
    if (!active) Scheduler::Get().StopOwnedBy(c);
    // During a build only a due OnCreate or OnEnable is put off. A component that was enabled and
    // is now switched off falls through and gets OnDisable immediately.
    if (_buildDepth > 0 && active && (!c->_created || (c->_enabled && !c->_enableCalled))) {
        if (!c->_queued) {
            c->_queued = true;
            _buildQueue.push_back(c);
        }
        return;
    }
    if (active && !c->_created) {
        // The flag is set before the hook, as with _enableCalled below, so a hook that leads back
        // into this method does not run itself again.
        c->_created = true;
        c->OnCreate();
        // OnCreate may have destroyed the component or switched its object off, so both are
        // checked afresh before OnEnable is considered.
        if (!c->IsAlive() || c->_destroying) return;
        active = c->_object->activeInHierarchy();
    }
    bool enable = active && c->_enabled && c->_created;
    if (enable && !c->_enableCalled) {
        c->_enableCalled = true;
        c->OnEnable();
    } else if (!enable && c->_enableCalled) {
        c->_enableCalled = false;
        c->OnDisable();
    }
}

// Refreshes the object's own components first and then goes down into its children, so a parent's
// hooks run before those of its children. The transform is passed over and gets no hooks from
// here.
void World::RefreshHierarchy(SceneObject& object) {
    // Hooks may add components or children; indices are read afresh.
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component* c = object._components[i].get();
        if (c != object._transform) RefreshState(c);
    }
    Transform& t = object.transform();
    for (size_t i = 0; i < t._children.size(); ++i) RefreshHierarchy(*t._children[i]);
}

World::BuildScope::BuildScope() { ++World::Get()._buildDepth; }

// Destructors are noexcept by default; without noexcept(false) the exception EndBuild rethrows
// would terminate the program.
World::BuildScope::~BuildScope() noexcept(false) {
    World& w = World::Get();
    // Only the outermost scope goes on: with two nested scopes the inner one takes the depth from
    // 2 to 1 and returns, the outer one takes it to 0 and runs the hooks.
    if (--w._buildDepth > 0) return;
    // While an exception is already unwinding, a second one leaving this destructor would end the
    // program, so no hooks run here.
    if (std::uncaught_exceptions() > 0) {
        // The build failed part-way: what it made runs its hooks with the next build or activation.
        for (Component* c : w._buildQueue) c->_queued = false;
        w._buildQueue.clear();
        return;
    }
    w.EndBuild();
}

void World::EndBuild() {
    std::exception_ptr first;
    while (!_buildQueue.empty()) {
        std::vector<Component*> queue;
        // The batch is moved out so that a build started by one of these hooks can fill and drain
        // _buildQueue without disturbing the loop below. A component destroyed meanwhile is still
        // in the batch, and RefreshState turns it away.
        queue.swap(_buildQueue);
        // By order, then serial: (order 10, serial 1), (0, 3), (0, 2) run as (0, 2), (0, 3), (10,
        // 1).
        std::stable_sort(queue.begin(), queue.end(), [](const Component* a, const Component* b) {
            if (a->_order != b->_order) return a->_order < b->_order;
            return a->_serial < b->_serial;
        });
        for (Component* c : queue) {
            c->_queued = false;
            try {
                RefreshState(c);
            } catch (...) {
                // One failing hook does not keep the others from running; the first failure reaches
                // the code that started the build.
                if (!first) first = std::current_exception();
            }
        }
    }
    if (first) std::rethrow_exception(first);
}

// ---- frame loop ----

void World::Step(float realDelta, double realtimeNow) {
    // StepTimed repeats the sequence below, so a change to the order of the parts has to be made
    // in both.
    FrameStats& stats = FrameStats::Get();
    if (stats.enabled()) [[unlikely]] {
        StepTimed(realDelta, realtimeNow, stats);
        return;
    }
    Time::Advance(realDelta, realtimeNow);
    RunPhase(FramePhase::Audio);
    RunPhase(FramePhase::Input);
    // Merging precedes the starts, so a component starting now also gets its first OnUpdate this
    // frame. One added during OnStart or later waits for the next frame for both.
    MergePending();
    RunStarts();
    RunUpdates(false);
    Scheduler::Get().ResumeUpdate();
    RunPhase(FramePhase::Tweens);
    RunUpdates(true);
    RunPhase(FramePhase::Render);
    EndFrame();
}

void World::RunPhase(FramePhase phase) {
    if (auto& handler = _phases[static_cast<int>(phase)]) handler();
}

void World::EndFrame() {
    // End-of-frame routines run before the flush, so what they destroy still goes this frame. The
    // second flush takes care of whatever the scene operations queued for destruction.
    Scheduler::Get().ResumeEndOfFrame();
    FlushDestroyed();
    SceneManager::ProcessOperations();
    FlushDestroyed();
}

// The same frame with the clock read between its parts; kept apart so the plain frame reads none.
void World::StepTimed(float realDelta, double realtimeNow, FrameStats& stats) {
    std::array<double, FrameStats::STEPS> steps{};
    auto last = std::chrono::steady_clock::now();
    // Stores the time since the previous lap under the given step and restarts the clock, so the
    // laps follow one another without gaps. The merge has no lap of its own and counts towards
    // Starts.
    auto lap = [&](FrameStep step) {
        const auto now = std::chrono::steady_clock::now();
        steps[static_cast<size_t>(step)] = std::chrono::duration<double>(now - last).count();
        last = now;
    };
    Time::Advance(realDelta, realtimeNow);
    lap(FrameStep::Time);
    RunPhase(FramePhase::Audio);
    lap(FrameStep::Audio);
    RunPhase(FramePhase::Input);
    lap(FrameStep::Input);
    MergePending();
    RunStarts();
    lap(FrameStep::Starts);
    RunUpdates(false);
    lap(FrameStep::Updates);
    Scheduler::Get().ResumeUpdate();
    lap(FrameStep::Routines);
    RunPhase(FramePhase::Tweens);
    lap(FrameStep::Tweens);
    RunUpdates(true);
    lap(FrameStep::LateUpdates);
    RunPhase(FramePhase::Render);
    lap(FrameStep::Render);
    EndFrame();
    lap(FrameStep::EndOfFrame);
    stats.RecordFrame(realDelta, steps);
}

// Puts each waiting component into its sorted place instead of sorting the whole list again. With
// (0, 5) and (10, 2) present, (0, 7) lands between them.
void World::MergePending() {
    auto key = [](const Component* a, const Component* b) {
        if (a->_order != b->_order) return a->_order < b->_order;
        return a->_serial < b->_serial;
    };
    if (_pending.empty()) return;
    // A DestroyImmediate between frames leaves holes that the sorted insert below cannot compare.
    std::erase(_updates, nullptr);
    std::erase(_lateUpdates, nullptr);
    for (Component* c : _pending) {
        // Unlist leaves a null here for a component destroyed before it was merged.
        if (!c) continue;
        if (c->_hasUpdate) _updates.insert(std::upper_bound(_updates.begin(), _updates.end(), c, key), c);
        if (c->_hasLateUpdate)
            _lateUpdates.insert(std::upper_bound(_lateUpdates.begin(), _lateUpdates.end(), c, key), c);
    }
    _pending.clear();
}

void World::RunStarts() {
    if (_starts.empty()) return;
    std::stable_sort(_starts.begin(), _starts.end(), [](const Component* a, const Component* b) {
        // Nulls sort behind all components, and two nulls compare as equal, which keeps the
        // ordering valid for the sort.
        if (!a || !b) return a && !b;
        if (a->_order != b->_order) return a->_order < b->_order;
        return a->_serial < b->_serial;
    });
    // The count is fixed first: an OnStart that adds components lengthens _starts, and the new
    // entries wait for the next frame. Access is by index because that growth may move the
    // storage.
    const size_t count = _starts.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _starts[i];
        // An inactive or disabled component keeps its entry and is tried again in later frames
        // until it can start.
        if (!c || !c->isActiveAndEnabled()) continue;
        // The entry is cleared before the hook so that OnStart is not run a second time for it.
        _starts[i] = nullptr;
        c->_started = true;
        c->OnStart();
    }
    std::erase(_starts, nullptr);
}

void World::RunUpdates(bool late) {
    auto& list = late ? _lateUpdates : _updates;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // The state is read just before the call, so a component that an earlier one in this pass
        // destroyed or disabled is skipped.
        if (!c || !c->_started || !c->isActiveAndEnabled()) continue;
        if (late)
            c->OnLateUpdate();
        else
            c->OnUpdate();
    }
}

// ---- destruction ----

void Destroy(SceneObject* object) { World::Get().Destroy(object); }
void Destroy(Component* component) { World::Get().Destroy(component); }
void DestroyImmediate(SceneObject* object) { World::Get().DestroyImmediate(object); }
void DestroyImmediate(Component* component) { World::Get().DestroyImmediate(component); }

void World::Destroy(SceneObject* object) {
    // The same object may be queued twice, since _destroying is set only when destruction really
    // runs; the flush skips the second entry.
    if (object && object->IsAlive() && !object->_destroying) _destroyObjects.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || !component->IsAlive() || component->_destroying) return;
    if (component == &component->transform()) {
        Log::Error("Destroying the transform of '{}' is not allowed; destroy the object instead.", component->name());
        return;
    }
    _destroyQueue.push_back(component);
}

// Writes null instead of erasing, because a start or update loop may be walking the list by index
// and erasing would make it skip a component. The build queue can be erased from directly, as
// EndBuild walks a separate batch.
void World::Unlist(Component* c) {
    auto clear = [c](std::vector<Component*>& list) {
        auto it = std::find(list.begin(), list.end(), c);
        if (it != list.end()) *it = nullptr;
    };
    if (c->_hasUpdate) clear(_updates);
    if (c->_hasLateUpdate) clear(_lateUpdates);
    if (c->_hasUpdate || c->_hasLateUpdate) clear(_pending);
    if (c->_hasStart) clear(_starts);
    if (c->_queued) std::erase(_buildQueue, c);
}

void World::TearDown(Component* c) {
    // Set before any hook, so that destroying the component again from its own hooks does nothing
    // and RefreshState leaves it alone.
    c->_destroying = true;
    if (!_tearingDown) {
        // OnDisable runs only to balance an earlier OnEnable, and OnDestroy only if OnCreate ran.
        // The handle is released last, after hooks and listeners are done with the component.
        if (c->_enableCalled) {
            c->_enableCalled = false;
            c->OnDisable();
        }
        if (c->_created) c->OnDestroy();
        for (DestroyListener listener : _destroyListeners) listener(*c);
    }
    Scheduler::Get().StopOwnedBy(c);
    Unlist(c);
    --_componentCount;
    c->ReleaseHandle();
}

namespace {
// Lists the tree with children before their parent: a root R with children A and B, where A holds
// A1, gives A1, A, B, R.
void MarkDestroying(SceneObject& object, std::vector<SceneObject*>& order) {
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) MarkDestroying(t.GetChild(i)->sceneObject(), order);
    order.push_back(&object);
}
}  // namespace

void World::DestroyImmediate(SceneObject* object) {
    if (!object || !object->IsAlive() || object->_destroying) return;
    // Children first; every object of the tree is marked before any hook runs, so a hook that tries
    // to destroy part of the tree again does nothing.
    std::vector<SceneObject*> order;
    MarkDestroying(*object, order);
    for (SceneObject* o : order) o->_destroying = true;
    for (SceneObject* o : order) {
        // Components go in reverse order of their place in the list; with three the indices are 2,
        // 1, 0. The transform is left out and released after the others, so their hooks can still
        // use it.
        for (size_t i = o->_components.size(); i-- > 0;) {
            Component* c = o->_components[i].get();
            if (c->IsAlive() && c != o->_transform) TearDown(c);
        }
        o->_transform->ReleaseHandle();
        o->ReleaseHandle();
    }
    // The sibling list owns the object. Ownership moves to the graveyard, so code further up the
    // call stack may still hold the pointer until the flush. This must come before _parent is
    // cleared.
    auto& siblings = object->transform().Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [object](auto& p) { return p.get() == object; });
    HOUSE_ASSERT(it != siblings.end(), "a destroyed object is among its siblings");
    if (it != siblings.end()) {
        _graveyard.push_back(std::move(*it));
        siblings.erase(it);
    }
    object->_transform->_parent = nullptr;
    object->_transform->MarkWorldStale();
}

void World::DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive() || component->_destroying) return;
    SceneObject& object = component->sceneObject();
    if (component == object._transform) {
        Log::Error("Destroying the transform of '{}' is not allowed; destroy the object instead.", object.name());
        return;
    }
    TearDown(component);
    auto& list = object._components;
    auto it = std::find_if(list.begin(), list.end(), [component](auto& p) { return p.get() == component; });
    if (it == list.end()) return;
    // Kept until the flush, since the component may be destroying itself from one of its own
    // methods.
    _deadComponents.push_back(std::move(*it));
    list.erase(it);
}

void World::FlushDestroyed() {
    // Destroy hooks may destroy more; run until nothing is waiting.
    while (!_destroyQueue.empty() || !_destroyObjects.empty()) {
        // Swapped out because hooks may queue more while this batch is walked; the outer loop
        // picks those up.
        std::vector<Component*> components;
        components.swap(_destroyQueue);
        for (Component* c : components)
            if (c->IsAlive()) DestroyImmediate(c);
        std::vector<SceneObject*> objects;
        objects.swap(_destroyObjects);
        for (SceneObject* o : objects)
            if (o->IsAlive()) DestroyImmediate(o);
    }
    // Memory is freed only once both queues are empty. Until then the IsAlive checks above may
    // still read entries destroyed earlier, such as a component queued by itself and also gone
    // with its object.
    _graveyard.clear();
    _deadComponents.clear();
    std::erase(_updates, nullptr);
    std::erase(_lateUpdates, nullptr);
    std::erase(_pending, nullptr);
}

// ---- application events ----

namespace {
// An inactive object ends the descent, so nothing below it is collected.
void CollectEnabled(SceneObject& object, std::vector<Ref<Component>>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled()) out.emplace_back(c.get());
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectEnabled(t.GetChild(i)->sceneObject(), out);
}

// The list is complete before any handler runs, so handlers may add or destroy objects freely. The
// refs are resolved at the time of the call and dead ones skipped, but a component disabled in the
// meantime is still called.
std::vector<Ref<Component>> AllEnabled() {
    std::vector<Ref<Component>> out;
    for (Scene scene : SceneManager::LoadedScenes())
        for (SceneObject* root : scene.GetRootObjects()) CollectEnabled(*root, out);
    return out;
}
}  // namespace

void World::SendApplicationPause(bool paused) {
    for (auto& ref : AllEnabled())
        if (Component* c = ref.Get()) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    // Set before the handlers run, so they already see that the application is quitting.
    Application::Facts().isQuitting = true;
    for (auto& ref : AllEnabled())
        if (Component* c = ref.Get()) c->OnApplicationQuit();
}

void World::Reset() {
    // While this is set, TearDown skips hooks and listeners. It has to precede the scene reset,
    // and the raw pointer lists are emptied after it.
    _tearingDown = true;
    Scheduler::Get().Reset();
    SceneManager::Reset();
    _graveyard.clear();
    _deadComponents.clear();
    _updates.clear();
    _lateUpdates.clear();
    _pending.clear();
    _starts.clear();
    _buildQueue.clear();
    _destroyQueue.clear();
    _destroyObjects.clear();
    _buildDepth = 0;
    _componentCount = 0;
    _tearingDown = false;
}

}  // namespace engine
