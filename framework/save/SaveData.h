// The save store's map, key → value, and its two encodings: JSON text, and MessagePack for the
// binary format. The whole map is one object in either.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/SaveFormat.h"
#include "framework/save/SaveValue.h"

namespace orvo {

class SaveData {
public:
    using Map = std::map<std::string, SaveValue, std::less<>>;

    const SaveValue* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return _values.find(key) != _values.end(); }
    void Set(std::string_view key, SaveValue value);
    bool Remove(std::string_view key);
    void Clear() { _values.clear(); }
    bool Empty() const { return _values.empty(); }
    size_t Count() const { return _values.size(); }
    Map::const_iterator begin() const { return _values.begin(); }
    Map::const_iterator end() const { return _values.end(); }

    // Throws std::invalid_argument for a number that is not finite (neither format keeps it the
    // same way; the store refuses such values before they get here).
    std::vector<uint8_t> Serialize(SaveFormat format) const;
    // Throws (std::exception) on bytes that are not a map of the saveable kinds in that format, that
    // hold a key twice or a number that is not finite: such bytes are damaged, not a save to trust.
    static SaveData Deserialize(std::span<const uint8_t> bytes, SaveFormat format);

    bool operator==(const SaveData&) const = default;

private:
    Map _values;
};

}  // namespace orvo
