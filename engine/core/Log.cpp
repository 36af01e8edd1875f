// The logger's sinks and filter.
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

#include "engine/core/Context.h"

namespace engine {
namespace {

// Filters messages and hands them to the console and to registered sinks. Filter, console switch
// and sinks belong to the current context, so switching contexts switches all three. Write checks
// the filter first, then prints, then calls the sinks; LogCapture is one such sink, storing
// entries for later queries.
struct LogState {
    LogType filter = LogType::Exception;
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Outside any context (a tool that never starts the engine) messages go to the console with the
// default filter, and there is nothing to set.
LogState* State() {
    Context* context = Context::TryCurrent();
    return context ? &context->Get<LogState>() : nullptr;
}

}  // namespace

std::string_view ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Warning:
            return "warning";
        case LogType::Log:
            return "info";
        case LogType::Exception:
            return "exception";
    }
    return "?";
}

void Log::Write(LogType type, std::string message) {
    if (!Passes(type)) return;
    LogEntry entry{type, std::move(message)};
    LogState* state = State();
    // ToString returns views of string literals, which end in a null, so data() is fit for %s.
    if (!state || state->console) std::fprintf(stderr, "[%s] %s\n", ToString(type).data(), entry.message.c_str());
    if (!state) return;
    for (size_t i = 0; i < state->sinks.size(); ++i) state->sinks[i].second(entry);
}

void Log::SetFilter(LogType filter) {
    if (LogState* state = State()) state->filter = filter;
}

LogType Log::Filter() {
    const LogState* state = State();
    return state ? state->filter : LogState{}.filter;
}

bool Log::Passes(LogType type) {
    // With the filter at Warning (2), Error (0) and Warning (2) pass and Log (3) does not. The
    // default filter, Exception (4), lets every kind through.
    return type == LogType::Exception || static_cast<int>(type) <= static_cast<int>(Filter());
}

int Log::AddSink(Sink sink) {
    LogState* state = State();
    // Ids start at 1, so 0 means nothing was added, and removing 0 matches no sink.
    if (!state) return 0;
    state->sinks.emplace_back(state->nextId, std::move(sink));
    return state->nextId++;
}

void Log::RemoveSink(int id) {
    if (LogState* state = State()) std::erase_if(state->sinks, [id](const auto& s) { return s.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    if (LogState* state = State()) state->console = enabled;
}

// The sink holds this object's address, so the destructor must remove it before the entries go
// away.
LogCapture::LogCapture() : _sink(Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

// Matches the whole message text, not a part of it.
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
