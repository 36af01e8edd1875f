// Whole-file replacements off the frame: the frame hands over the bytes, a thread of the writer's own
// does the temporary file, flush, rename and folder flush through the installed file system.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileSystem.h"

namespace engine {

class FileWriter {
public:
    // What a write does on the writer's thread: file calls only, on the file system it is given,
    // throwing on failure. It must not reach into the context, which the frame owns.
    using Work = std::function<void(FileSystem& files)>;
    // Told on the frame's thread once the write has ended: empty, or the failure's message.
    using Done = std::function<void(const std::string& error)>;

    FileWriter();
    // Finishes every queued write first: what was handed over reaches the disk.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The current context's writer.
    static FileWriter& Current();

    // Queues work on the file system installed now. A queued write of the same key that has not
    // begun is dropped for this newer one (its Done is never told): only the newest state matters.
    void Submit(std::string key, Work work, Done done);
    // Tells the Done of every write that has ended since the last call.
    void Poll();
    // Blocks until every queued write has ended, then polls.
    void Wait();
    // No write queued or running.
    bool Idle();

private:
    struct Job {
        std::string key;
        Work work;
        Done done;
        std::shared_ptr<FileSystem> files;
    };
    struct Ended {
        Done done;
        std::string error;
    };

    static std::string Run(Job& job);
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;     // a job was queued, or the writer stops
    std::condition_variable _settled;  // the queue ran dry
    std::deque<Job> _queue;
    std::vector<Ended> _ended;
    bool _busy = false;
    bool _stopping = false;
    bool _threaded;
    std::thread _thread;
};

}  // namespace engine
