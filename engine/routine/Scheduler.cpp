// The scheduler's bookkeeping: root slots with generations, start order, frame-phase resumption.
#include "engine/routine/Scheduler.h"

#include <array>
#include <new>

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Task.h"

namespace engine {

namespace detail {

namespace {
// Runs coroutines across frames. Start gives a routine a root slot and runs its first step;
// awaiters then record through SetWait or SetPoll what the root waits for, and ResumeUpdate or
// ResumeEndOfFrame continues it when that holds. Finish destroys the coroutine and retires its
// handle, but the slot becomes reusable only when Compact has dropped it from the start order.
// Coroutine frames come from free lists by size.
constexpr size_t BUCKET = 64;
constexpr size_t BUCKETS = 32;  // frames up to 2 KiB are recycled
struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, BUCKETS>& FreeLists() {
    static std::array<FreeNode*, BUCKETS> lists{};
    return lists;
}
}  // namespace

void* AllocateFrame(size_t size) {
    size_t bucket = (size + BUCKET - 1) / BUCKET;
    // A 100-byte frame falls in bucket 2 and gets 128 bytes. From 1985 bytes the bucket is 32, and
    // the frame goes straight to the heap. FreeFrame must compute the same bucket from the same
    // size.
    if (bucket >= BUCKETS) return ::operator new(size);
    auto& head = FreeLists()[bucket];
    if (head) {
        FreeNode* node = head;
        head = node->next;
        return node;
    }
    return ::operator new(bucket* BUCKET);
}

void FreeFrame(void* frame, size_t size) {
    size_t bucket = (size + BUCKET - 1) / BUCKET;
    if (bucket >= BUCKETS) {
        ::operator delete(frame);
        return;
    }
    // The link is written into the freed block itself, so keeping it needs no extra memory.
    auto* node = static_cast<FreeNode*>(frame);
    node->next = FreeLists()[bucket];
    FreeLists()[bucket] = node;
}

void SetWait(RoutineRoot* root, std::coroutine_handle<> h, WaitKind kind, double until) {
    HOUSE_ASSERT(root, "a routine awaited outside a scheduler");
    if (!root) return;  // nothing will resume it, but nothing is touched either
    // The innermost coroutine is the one to resume, while top stays the frame that Finish
    // destroys.
    root->current = h;
    root->wait = kind;
    root->until = until;
    root->sinceFrame = Time::frameCount();
}

void SetPoll(RoutineRoot* root, std::coroutine_handle<> h, bool (*poll)(const void*), const void* context) {
    SetWait(root, h, WaitKind::Poll);
    root->poll = poll;
    // Only the pointer is kept. The awaiters pass an address inside the suspended coroutine's
    // frame, which stays valid until it resumes or is destroyed.
    root->pollContext = context;
}

double ScaledNow() { return Time::time(); }
double RealNow() { return Time::realtimeSinceStartup(); }

void ReportRoutineException(std::exception_ptr exception) {
    try {
        std::rethrow_exception(std::move(exception));
    } catch (const std::exception& e) {
        Log::Exception("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Exception("Routine ended by an exception");
    }
}

RoutineRoot* AdoptTask(std::coroutine_handle<> task) { return Scheduler::Get().AdoptTask(task); }

}  // namespace detail

using detail::RoutineRoot;
using detail::WaitKind;

bool RoutineHandle::IsRunning() const { return Scheduler::Get().IsRunning(*this); }

Scheduler& Scheduler::Get() { return ContextState<Scheduler>(); }

Scheduler::~Scheduler() { Reset(); }

RoutineRoot& Scheduler::NewRoot() {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_roots.size());
        // Roots are allocated singly so references to them survive growth of the vector, which can
        // happen while a routine being resumed starts another.
        _roots.push_back(new RoutineRoot());
    }
    RoutineRoot& root = *_roots[index];
    // The generation outlives the reset; otherwise an old handle could match the slot's next
    // routine.
    uint32_t generation = root.generation;
    root = RoutineRoot{};
    root.generation = generation;
    root.index = index;
    _running.push_back(index);
    return root;
}

RoutineHandle Scheduler::Start(Routine routine, RoutineOwner* owner) {
    if (!routine.IsValid()) return {};
    auto h = routine.Release();
    RoutineRoot& root = NewRoot();
    root.top = h;
    root.current = h;
    root.owner = owner;
    if (owner) ++owner->_routineCount;
    h.promise().root = &root;
    // Taken before the first step, because a routine that ends there moves the slot to the next
    // generation. The caller's handle then reads as not running.
    RoutineHandle handle{root.index, root.generation};
    Resume(root);
    return handle;
}

RoutineRoot* Scheduler::AdoptTask(std::coroutine_handle<> task) {
    // Nothing is resumed here, so a task that finishes before its first wait is collected by
    // ResumeUpdate.
    RoutineRoot& root = NewRoot();
    root.top = task;
    root.current = task;
    root.isTask = true;
    return &root;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    if (handle.generation == 0 || handle.index >= _roots.size()) return false;
    const RoutineRoot& root = *_roots[handle.index];
    return root.generation == handle.generation && root.top && !root.finished && !root.stopRequested;
}

int Scheduler::RunningCount() const {
    int n = 0;
    for (uint32_t index : _running) {
        const RoutineRoot& root = *_roots[index];
        n += root.top && !root.finished && !root.stopRequested;
    }
    return n;
}

void Scheduler::Resume(RoutineRoot& root) {
    root.running = true;
    root.wait = WaitKind::None;
    root.current.resume();
    root.running = false;
    // A stop requested from inside the routine takes effect here, once it has suspended and its
    // frame may be destroyed.
    if (root.finished || root.stopRequested) Finish(root);
}

void Scheduler::Finish(RoutineRoot& root) {
    if (!root.top) return;
    // Top is cleared and the owner released before the frame is destroyed, because destructors in
    // it may call back into the scheduler; a second Finish then returns at once.
    auto top = std::exchange(root.top, {});
    root.current = {};
    root.finished = true;
    if (root.owner) --root.owner->_routineCount;
    root.owner = nullptr;
    top.destroy();
    // Old handles stop matching here. Zero is skipped on wrap-around because it marks a handle
    // that names nothing.
    if (++root.generation == 0) root.generation = 1;
    // The slot's entry in the start order stays until Compact; reusing it earlier would list it twice.
    _released.push_back(root.index);
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    RoutineRoot& root = *_roots[handle.index];
    if (root.running)
        root.stopRequested = true;
    else
        Finish(root);
}

void Scheduler::StopOwnedBy(RoutineOwner* owner) {
    if (owner->_routineCount == 0) return;
    // Walked by index, since destroying a frame can run code that starts routines and grows the
    // list.
    for (size_t i = 0; i < _running.size(); ++i) {
        RoutineRoot& root = *_roots[_running[i]];
        if (root.owner != owner || !root.top) continue;
        if (root.running)
            root.stopRequested = true;
        else
            Finish(root);
    }
}

void Scheduler::StopShared() {
    for (size_t i = 0; i < _running.size(); ++i) {
        RoutineRoot& root = *_roots[_running[i]];
        // Tasks have no owner either, so they are told apart by their flag and left running.
        if (root.owner || root.isTask || !root.top) continue;
        if (root.running)
            root.stopRequested = true;
        else
            Finish(root);
    }
}

bool Scheduler::Ready(const RoutineRoot& root) const {
    // A wait cannot end in the frame it began, so even Seconds{0} resumes on a later frame.
    if (Time::frameCount() <= root.sinceFrame) return false;
    switch (root.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            return Time::time() >= root.until;
        case WaitKind::RealTime:
            return Time::realtimeSinceStartup() >= root.until;
        case WaitKind::Poll:
            return root.poll(root.pollContext);
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::ResumeUpdate() {
    // Routines started during this pass run their first step at once and wait for a later frame.
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRoot& root = *_roots[_running[i]];
        if (root.top && !root.finished && Ready(root))
            Resume(root);
        else if (root.top && root.finished)
            Finish(root);  // a task that ended in its first step
    }
    Compact();
}

void Scheduler::ResumeEndOfFrame() {
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRoot& root = *_roots[_running[i]];
        // Ready is not asked, so a wait begun during this frame's update ends in the same frame.
        // One begun by a routine started in this pass lies beyond count and stays for the next.
        if (root.top && !root.finished && root.wait == WaitKind::EndOfFrame) Resume(root);
    }
    Compact();
}

void Scheduler::Compact() {
    // Entries go before their slots become free, and the remaining ones keep their start order.
    std::erase_if(_running, [this](uint32_t index) { return !_roots[index]->top; });
    _free.insert(_free.end(), _released.begin(), _released.end());
    _released.clear();
}

void Scheduler::Reset() {
    for (RoutineRoot* root : _roots) {
        // Destroying the top frame also destroys the child routines held in it. Owners' counts are
        // not touched.
        if (root->top) root->top.destroy();
        delete root;
    }
    _roots.clear();
    _free.clear();
    _released.clear();
    _running.clear();
}

}  // namespace engine
