// A dictionary that a serialiser which knows only arrays can store: a live hash map for use at run
// time, flattened into parallel key and value arrays just before serialisation and rebuilt from
// them just after deserialisation. The JSON form is in SerializableDictionary.h.
#pragma once

#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvo {

template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryBase {
public:
    using Map = std::unordered_map<TKey, TValue>;
    using value_type = typename Map::value_type;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    SerializableDictionaryBase() = default;
    explicit SerializableDictionaryBase(const Map& entries) : m_dict(entries) {}
    virtual ~SerializableDictionaryBase() = default;
    SerializableDictionaryBase(const SerializableDictionaryBase&) = default;
    SerializableDictionaryBase& operator=(const SerializableDictionaryBase&) = default;

    // Clears the live map and adds every entry of other; a later duplicate key overwrites.
    template <class Range>
    void CopyFrom(const Range& other) {
        m_dict.clear();
        for (const auto& [key, value] : other) m_dict.insert_or_assign(key, value);
    }

    // ---- the dictionary contract, forwarded to the live map ----
    TValue& operator[](const TKey& key) { return m_dict[key]; }
    // std::out_of_range for a missing key.
    const TValue& At(const TKey& key) const { return m_dict.at(key); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(m_dict.size());
        for (const auto& entry : m_dict) keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(m_dict.size());
        for (const auto& entry : m_dict) values.push_back(entry.second);
        return values;
    }
    size_t Count() const { return m_dict.size(); }
    // std::invalid_argument when the key is present already.
    void Add(const TKey& key, TValue value) {
        if (!m_dict.try_emplace(key, std::move(value)).second)
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    bool Remove(const TKey& key) { return m_dict.erase(key) > 0; }
    // Removes the entry only when the key holds exactly this value.
    bool Remove(const value_type& entry) {
        auto it = m_dict.find(entry.first);
        if (it == m_dict.end() || !(it->second == entry.second)) return false;
        m_dict.erase(it);
        return true;
    }
    bool ContainsKey(const TKey& key) const { return m_dict.contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = m_dict.find(key);
        if (it == m_dict.end()) return false;
        value = it->second;
        return true;
    }
    void Clear() { m_dict.clear(); }
    bool Contains(const value_type& entry) const {
        auto it = m_dict.find(entry.first);
        return it != m_dict.end() && it->second == entry.second;
    }
    // Copies the entries into out from index on, growing out as needed.
    void CopyTo(std::vector<std::pair<TKey, TValue>>& out, size_t index) const {
        if (out.size() < index + m_dict.size()) out.resize(index + m_dict.size());
        for (const auto& entry : m_dict) out[index++] = entry;
    }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }
    iterator begin() { return m_dict.begin(); }
    iterator end() { return m_dict.end(); }
    const_iterator begin() const { return m_dict.begin(); }
    const_iterator end() const { return m_dict.end(); }
    const Map& Dictionary() const { return m_dict; }

    // ---- serialisation hooks ----

    // Flattens the live map into the arrays, in its enumeration order.
    void OnBeforeSerialize() {
        auto [keys, values] = Flattened();
        m_keys = std::move(keys);
        m_values = std::move(values);
    }

    // The arrays OnBeforeSerialize makes, leaving this object as it is.
    std::pair<std::vector<TKey>, std::vector<TValueStorage>> Flattened() const {
        std::vector<TKey> keys;
        std::vector<TValueStorage> values(m_dict.size());
        keys.reserve(m_dict.size());
        size_t i = 0;
        for (const auto& [key, value] : m_dict) {
            keys.push_back(key);
            SetValue(values, i++, value);
        }
        return {std::move(keys), std::move(values)};
    }

    // Rebuilds the live map from the arrays when both exist with the same length (a repeated key
    // keeps its last value) and drops them; otherwise nothing changes.
    void OnAfterDeserialize() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        m_dict.clear();
        for (size_t i = 0; i < m_keys->size(); ++i) m_dict.insert_or_assign((*m_keys)[i], GetValue(*m_values, i));
        m_keys.reset();
        m_values.reset();
    }

    // The flattened form between the serialisation steps; absent otherwise.
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValueStorage>> m_values;

protected:
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, size_t i) const = 0;
    virtual void SetValue(std::vector<TValueStorage>& storage, size_t i, const TValue& value) const = 0;

    Map m_dict;
};

}  // namespace orvo
