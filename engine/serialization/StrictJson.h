// Parsing a whole JSON or MessagePack document that may be damaged or made by hand, refusing
// repeated keys, numbers out of range and runaway nesting, with the place of every refusal.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

enum class JsonFormat { Text, MessagePack };

class StrictJsonError : public std::runtime_error {
public:
    enum class Kind {
        Syntax,        // not a document of the format at all; reason says where, path is empty
        DuplicateKey,  // path names the repeated key
        OutOfRange,    // a number beyond double range, or not finite; path names it
        BadText,       // MessagePack text that is not UTF-8 (JSON text could not hold it); path names it
        TooDeep,       // path names the first container past the limit
    };

    StrictJsonError(Kind kind, std::string path, std::string reason);

    Kind kind() const { return _kind; }
    // "levels[3].seconds"; empty for the document itself and for syntax errors.
    const std::string& path() const { return _path; }
    const std::string& reason() const { return _reason; }

private:
    Kind _kind;
    std::string _path;
    std::string _reason;
};

// Objects and arrays nest at most this deep; the files we read need a handful of levels.
inline constexpr size_t MAX_JSON_DEPTH = 64;

// Whether text is well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or
// code points beyond U+10FFFF. JSON text can hold nothing else.
bool IsValidUtf8(std::string_view text);

// The document, or StrictJsonError. Unlike the library's own parse, a key repeated in one object,
// a number beyond the range of a double or not finite, text (keys included) that is not UTF-8, and
// nesting deeper than MAX_JSON_DEPTH are errors.
nlohmann::json ParseStrictJson(std::span<const uint8_t> bytes, JsonFormat format);
nlohmann::json ParseStrictJson(std::string_view text);

}  // namespace engine
