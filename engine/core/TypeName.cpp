// Extracts a type's name from the compiler's function signature text.
#include "engine/core/TypeName.h"

namespace engine {

namespace detail {

std::string DottedTypeName(std::string_view pretty) {
    // GCC and Clang both write "... [with T = name]" or "... [T = name]".
    auto start = pretty.find("T = ");
    if (start == std::string_view::npos) return std::string(pretty);
    start += 4;
    auto end = pretty.find_first_of(";]", start);
    std::string_view raw = pretty.substr(start, end - start);
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += raw[i];
        }
    }
    return out;
}

}  // namespace detail

std::string_view LastSegment(std::string_view name) {
    // Template arguments may contain dots of their own; look only before the first '<'.
    auto head = name.substr(0, name.find('<'));
    auto dot = head.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace engine
