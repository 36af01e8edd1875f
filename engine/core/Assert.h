// HOUSE_ASSERT(condition, "message"): a programming error caught where it happens. With asserts on
// (debug builds) a false condition goes to the assert handler with its message, file and line; the
// default handler prints them and aborts. With asserts off the condition is not evaluated, so code
// after an assert must still return safely when the condition is false.
#pragma once

#ifndef HOUSE_ASSERTS_ENABLED
#ifdef NDEBUG
#define HOUSE_ASSERTS_ENABLED 0
#else
#define HOUSE_ASSERTS_ENABLED 1
#endif
#endif

namespace engine {

struct AssertFailure {
    const char* condition;  // the condition as written
    const char* message;
    const char* file;
    int line;
};

// A handler may stop the program (the default aborts) or return; when it returns, the failed call
// goes on along the path a build without asserts takes, which lets a test see both.
using AssertHandler = void (*)(const AssertFailure& failure);

// Installs a handler (null restores the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);
// Prints the failure to stderr and aborts.
void DefaultAssertHandler(const AssertFailure& failure);

namespace detail {
void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace detail

}  // namespace engine

#if HOUSE_ASSERTS_ENABLED
#define HOUSE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
// sizeof keeps the names in the condition used without evaluating them.
#define HOUSE_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
