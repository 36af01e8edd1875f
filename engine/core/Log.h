// The engine's logger: five kinds of message, a filter on the lowest-priority kind still logged,
// and sinks (the console by default; tests add a capture).
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Ordered by priority as the filter reads them: a message passes when its kind is at or above the
// filter's position in this list; exceptions always pass.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view ToString(LogType type);

struct LogEntry {
    LogType type;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Assert(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Assert, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Exception(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogType::Exception, fmt::format(format, std::forward<Args>(args)...));
    }

    // Writes an already formatted message; braces in it are not interpreted.
    static void Write(LogType type, std::string message);

    static void SetFilter(LogType filter);
    static LogType Filter();
    static bool Passes(LogType type);

    // Sinks are called in the order they were added; the returned id removes one.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The console sink writes to stderr; tools and tests may switch it off.
    static void SetConsoleEnabled(bool enabled);
};

// Records every message that passes the filter while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    bool Contains(LogType type, std::string_view message) const;
    int Count(LogType type) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _sink;
};

}  // namespace engine
