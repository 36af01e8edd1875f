// The assert handler: one function pointer for the whole process, atomic because the audio thread
// may assert too.
#include "engine/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::atomic<AssertHandler> handler{&DefaultAssertHandler};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler replacement) {
    return handler.exchange(replacement ? replacement : &DefaultAssertHandler);
}

void DefaultAssertHandler(const AssertFailure& failure) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", failure.file, failure.line, failure.message,
                 failure.condition);
    std::fflush(stderr);
    std::abort();
}

namespace detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    handler.load()(AssertFailure{condition, message, file, line});
}

}  // namespace detail
}  // namespace engine
