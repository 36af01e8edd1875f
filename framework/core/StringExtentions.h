// Short names out of dotted type names ("orvo.SaveSystem" → "SaveSystem").
#pragma once

#include <string_view>

namespace orvo {

class StringExtentions {
public:
    // The text after the last '.', or the whole text when it has none.
    static constexpr std::string_view GetLastType(std::string_view fullTypeName) {
        const size_t dot = fullTypeName.rfind('.');
        return dot == std::string_view::npos ? fullTypeName : fullTypeName.substr(dot + 1);
    }
};

}  // namespace orvo
