// A SAX handler that builds the document itself, so that it sees every key and number before they
// land in the tree and knows where in the tree it is when something is refused.
#include "engine/serialization/StrictJson.h"

#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

using nlohmann::json;

// Receives parser events and grows the document in root, checking keys, numbers, text and depth as
// they arrive. The stack holds the open containers: opening one places it in its parent and pushes
// a frame, closing pops it, and a key is remembered until its value comes. A refusal records one
// error with its path and returns false, which stops the parser. Parse then throws that error or
// hands out the finished tree. Outside the builder, the UTF-8 check serves both keys and string
// values.
class StrictBuilder {
public:
    json root;
    std::optional<StrictJsonError> error;

    bool null() { return Add(json(nullptr)); }
    bool boolean(bool value) { return Add(json(value)); }
    bool number_integer(json::number_integer_t value) { return Add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t& /*text*/) {
        // MessagePack can encode infinity and NaN directly. A number too large in JSON text
        // arrives through parse_error instead.
        if (!std::isfinite(value))
            return Refuse(StrictJsonError::Kind::OutOfRange, NextPath(), "is not a finite number");
        return Add(json(value));
    }
    bool string(json::string_t& value) {
        if (!IsValidUtf8(value)) return Refuse(StrictJsonError::Kind::BadText, NextPath(), "is not UTF-8 text");
        return Add(json(std::move(value)));
    }
    bool binary(json::binary_t& value) { return Add(json::binary(std::move(value))); }

    // The announced size is ignored; the container grows as values actually arrive.
    bool start_object(std::size_t /*size*/) { return Open(json::object()); }
    bool key(json::string_t& name) {
        if (!IsValidUtf8(name))
            return Refuse(StrictJsonError::Kind::BadText, OpenPath(), "holds a key that is not UTF-8 text");
        // Checked before the value is read, because Place would otherwise overwrite the earlier
        // value under the same key without notice.
        if (_stack.back().value->contains(name))
            return Refuse(StrictJsonError::Kind::DuplicateKey, Join(OpenPath(), name),
                          "the key '" + name + "' appears more than once");
        _key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*size*/) { return Open(json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& e) {
        // The library reports a number too large for a double through its parse errors, as another kind.
        if (dynamic_cast<const json::out_of_range*>(&e))
            return Refuse(StrictJsonError::Kind::OutOfRange, NextPath(), "is a number beyond the range of a double");
        return Refuse(StrictJsonError::Kind::Syntax, "", WithoutPrefix(e.what()));
    }

private:
    // An open container and where it sits in its parent: under `key` in an object, at `index` in
    // an array. Paths are put together from these only for an error.
    struct Frame {
        // Points into the tree. It stays valid because only the innermost open container receives
        // values, so an array further out cannot grow and move its elements while a child is open.
        json* value;
        std::string key;
        size_t index = 0;
    };

    static std::string Join(const std::string& parent, std::string_view key) {
        return parent.empty() ? std::string(key) : parent + "." + std::string(key);
    }

    // "[json.exception.parse_error.101] parse error at line 1, ..." without the bracket.
    static std::string WithoutPrefix(std::string what) {
        // Text without the expected bracket is returned unchanged; the 2 skips the bracket and the
        // space after it.
        if (what.starts_with("[json.exception.")) {
            if (auto close = what.find("] "); close != std::string::npos) return what.substr(close + 2);
        }
        return what;
    }

    // Where the innermost open container is.
    std::string OpenPath() const {
        std::string path;
        // Starts at 1 because the root has no name. For a root object holding the array \"levels\"
        // with its element 3 open, frame 1 gives \"levels\" and frame 2 appends \"[3]\".
        for (size_t i = 1; i < _stack.size(); ++i) {
            if (_stack[i - 1].value->is_array())
                path.append("[").append(std::to_string(_stack[i].index)).append("]");
            else
                path = Join(path, _stack[i].key);
        }
        return path;
    }

    // Where the next value goes.
    std::string NextPath() const {
        if (_stack.empty()) return "";
        const Frame& frame = _stack.back();
        // The current size is the index the next element will get: with two elements present the
        // path ends in [2].
        if (frame.value->is_array()) return OpenPath() + "[" + std::to_string(frame.value->size()) + "]";
        return Join(OpenPath(), _key);
    }

    // Stores the value as the root, as the next array element or under the remembered key, and
    // returns its address in the tree so that Open can keep it in a frame.
    json* Place(json value) {
        if (_stack.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *_stack.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[_key];
        slot = std::move(value);
        return &slot;
    }

    bool Add(json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(json container) {
        // With 64 containers open, the 65th is refused before it is placed, so NextPath still
        // names where it would have gone. Plain values inside the 64th are accepted.
        if (_stack.size() >= MAX_JSON_DEPTH)
            return Refuse(StrictJsonError::Kind::TooDeep, NextPath(),
                          "nests deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
        Frame frame{nullptr, {}, 0};
        // Index and key are taken before Place: afterwards the array would already be one longer
        // and the index one too high.
        if (!_stack.empty()) {
            if (_stack.back().value->is_array())
                frame.index = _stack.back().value->size();
            else
                frame.key = _key;
        }
        frame.value = Place(std::move(container));
        _stack.push_back(std::move(frame));
        return true;
    }

    bool Close() {
        _stack.pop_back();
        return true;
    }

    bool Refuse(StrictJsonError::Kind kind, std::string path, std::string reason) {
        // The first refusal is kept; a later one cannot replace it.
        if (!error) error.emplace(kind, std::move(path), std::move(reason));
        return false;
    }

    std::vector<Frame> _stack;
    std::string _key;
};

json Parse(const uint8_t* first, const uint8_t* last, JsonFormat format) {
    StrictBuilder builder;
    // The first true makes the parser refuse input left over after the document; the false keeps
    // comments in JSON text an error.
    const bool ok = format == JsonFormat::Text
                        ? json::sax_parse(first, last, &builder, json::input_format_t::json, true, false)
                        : json::sax_parse(first, last, &builder, json::input_format_t::msgpack, true);
    // A refusal also makes ok false, so the recorded error goes first, with its more exact reason.
    if (builder.error) throw *builder.error;
    if (!ok) throw StrictJsonError(StrictJsonError::Kind::Syntax, "", "the document ends early");
    // A member of a local is not moved on return by itself; without std::move the whole tree would
    // be copied.
    return std::move(builder.root);
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length, the first bits of the code point and the least value
        // that needs this length. For C3 A9 the length is 2 and the point starts at 3; the second
        // byte makes it 3 * 64 + 41 = 233, which is at least 0x80 and so accepted.
        size_t length = 0;
        uint32_t point = 0, least = 0;
        if ((lead & 0xe0) == 0xc0)
            length = 2, point = lead & 0x1f, least = 0x80;
        else if ((lead & 0xf0) == 0xe0)
            length = 3, point = lead & 0x0f, least = 0x800;
        else if ((lead & 0xf8) == 0xf0)
            length = 4, point = lead & 0x07, least = 0x10000;
        else
            return false;
        // Comes before the loop so that a sequence cut off at the end is refused without reading
        // past the text.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xc0) != 0x80) return false;
            point = (point << 6) | (byte(i + k) & 0x3f);
        }
        // C0 AF yields 0x2F, below the least value 0x80 for two bytes, and is refused as overlong.
        // ED A0 80 yields 0xD800, a surrogate.
        if (point < least || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

// The base class is initialized first, so the message is put together before path and reason are
// moved into the members.
StrictJsonError::StrictJsonError(Kind kind, std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason),
      _kind(kind),
      _path(std::move(path)),
      _reason(std::move(reason)) {}

json ParseStrictJson(std::span<const uint8_t> bytes, JsonFormat format) {
    return Parse(bytes.data(), bytes.data() + bytes.size(), format);
}

json ParseStrictJson(std::string_view text) {
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    return Parse(data, data + text.size(), JsonFormat::Text);
}

}  // namespace engine
