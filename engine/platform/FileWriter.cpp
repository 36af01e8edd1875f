// The writer's queue and its thread.
#include "engine/platform/FileWriter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Context.h"

namespace engine {
namespace {

// Runs file work on one background thread and brings the outcome back to the frame. Submit queues
// a job, Loop runs it and stores its result, and Poll or Wait calls its Done on the caller's
// thread; without threads, Submit does all of this before returning. _mutex guards the queue, the
// results and the two flags, and is released while work runs.
struct CurrentWriter {
    FileWriter writer;
};

}  // namespace

// A browser build without threads writes in the frame, as it has nothing to hand the work to.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
FileWriter::FileWriter() : _threaded(false) {}
#else
FileWriter::FileWriter() : _threaded(true) {}
#endif

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

FileWriter& FileWriter::Current() { return ContextState<CurrentWriter>().writer; }

std::string FileWriter::Run(Job& job) {
    try {
        job.work(*job.files);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void FileWriter::Submit(std::string key, Work work, Done done) {
    Job job{std::move(key), std::move(work), std::move(done), InstalledFiles()};
    if (!_threaded) {
        std::string error = Run(job);
        if (job.done) job.done(error);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // The newer job takes over the old one's place: A1, B1, then A2 gives A2, B1. A running
        // job has already left the queue, so its successor waits behind it.
        auto queued = std::find_if(_queue.begin(), _queue.end(), [&](const Job& q) { return q.key == job.key; });
        if (queued != _queue.end())
            *queued = std::move(job);
        else
            _queue.push_back(std::move(job));
        if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
    }
    _wake.notify_one();
}

void FileWriter::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // Stopping still drains the queue: a write handed over is a promise to the disk.
        if (_queue.empty()) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        std::string error = Run(job);
        lock.lock();
        _busy = false;
        if (job.done) _ended.push_back({std::move(job.done), std::move(error)});
        if (_queue.empty()) _settled.notify_all();
    }
}

void FileWriter::Poll() {
    std::vector<Ended> ended;
    {
        std::lock_guard lock(_mutex);
        // Taken out under the lock but called after its release, so a Done may call Submit without
        // deadlocking.
        ended.swap(_ended);
    }
    for (Ended& e : ended) e.done(e.error);
}

void FileWriter::Wait() {
    {
        std::unique_lock lock(_mutex);
        // An empty queue is not enough, as Loop removes the last job before running it.
        _settled.wait(lock, [this] { return _queue.empty() && !_busy; });
    }
    Poll();
}

bool FileWriter::Idle() {
    std::lock_guard lock(_mutex);
    return _queue.empty() && !_busy;
}

}  // namespace engine
