// Dotted full type names ("orvo.SaveSystem") read from the compiler, with no registration.
#pragma once

#include <string>
#include <string_view>

namespace engine {
namespace detail {

std::string DottedTypeName(std::string_view prettyFunction);

template <class T>
std::string_view PrettyName() {
    return __PRETTY_FUNCTION__;
}

}  // namespace detail

// The namespace-qualified name of T with "::" written as "." (template arguments kept as written).
template <class T>
const std::string& TypeName() {
    static const std::string name = detail::DottedTypeName(detail::PrettyName<T>());
    return name;
}

// The text after the last '.', or the whole text when it has none.
std::string_view LastSegment(std::string_view dottedName);

}  // namespace engine
