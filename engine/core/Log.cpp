// The logger's sinks and filter.
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    LogType filter = LogType::Exception;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogType type) {
    switch (type) {
        case LogType::Error: return "error";
        case LogType::Assert: return "assert";
        case LogType::Warning: return "warning";
        case LogType::Log: return "info";
        case LogType::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogType type, std::string message) {
    if (!Passes(type)) return;
    LogEntry entry{type, std::move(message)};
    auto& state = State();
    if (state.console) std::fprintf(stderr, "[%s] %s\n", ToString(type).data(), entry.message.c_str());
    for (size_t i = 0; i < state.sinks.size(); ++i) state.sinks[i].second(entry);
}

void Log::SetFilter(LogType filter) { State().filter = filter; }
LogType Log::Filter() { return State().filter; }

bool Log::Passes(LogType type) {
    return type == LogType::Exception || static_cast<int>(type) <= static_cast<int>(State().filter);
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    state.sinks.emplace_back(state.nextId, std::move(sink));
    return state.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& s) { return s.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

void Log::Reset() { State().filter = LogType::Exception; }

LogCapture::LogCapture()
    : _sink(Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(LogType type, std::string_view message) const {
    for (const auto& e : _entries)
        if (e.type == type && e.message == message) return true;
    return false;
}

int LogCapture::Count(LogType type) const {
    int n = 0;
    for (const auto& e : _entries) n += e.type == type;
    return n;
}

}  // namespace engine
