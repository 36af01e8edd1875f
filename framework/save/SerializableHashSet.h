// A set that a serialiser which knows only arrays can store: a live hash set for use at run time,
// flattened into a key array just before serialisation and rebuilt from it just after
// deserialisation. The JSON form (nlohmann) is {"m_keys": [...]}.
#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/save/CheckedJsonValue.h"

namespace orvo {

// Keeps the items in an unordered_set, so their order, also in the flattened array, is
// unspecified. The set operations accept a range that may repeat items and go through Distinct
// where repeats would change the answer.
template <class T>
class SerializableHashSet {
public:
    using Set = std::unordered_set<T>;
    using const_iterator = typename Set::const_iterator;

    SerializableHashSet() = default;
    explicit SerializableHashSet(const Set& items) : m_hashSet(items) {}

    template <class Range>
    void CopyFrom(const Range& other) {
        m_hashSet.clear();
        for (const auto& item : other) m_hashSet.insert(item);
    }

    // ---- the set contract, forwarded to the live set ----
    bool Add(const T& item) { return m_hashSet.insert(item).second; }
    bool Remove(const T& item) { return m_hashSet.erase(item) > 0; }
    bool Contains(const T& item) const { return m_hashSet.contains(item); }
    void Clear() { m_hashSet.clear(); }
    size_t Count() const { return m_hashSet.size(); }
    bool IsReadOnly() const { return false; }
    void CopyTo(std::vector<T>& out, size_t index) const {
        // Grows the vector but never shrinks it: three items copied at index 1 into a vector of
        // two make it four long, and element 0 is kept.
        if (out.size() < index + m_hashSet.size()) out.resize(index + m_hashSet.size());
        for (const auto& item : m_hashSet) out[index++] = item;
    }

    template <class Range>
    void UnionWith(const Range& other) {
        for (const auto& item : other) m_hashSet.insert(item);
    }
    template <class Range>
    void IntersectWith(const Range& other) {
        // The result is collected apart, because an item can be dropped only once the whole range
        // has been seen: {1, 2, 3} with [2, 2, 5] leaves {2}.
        Set keep;
        for (const auto& item : other)
            if (m_hashSet.contains(item)) keep.insert(item);
        m_hashSet = std::move(keep);
    }
    template <class Range>
    void ExceptWith(const Range& other) {
        for (const auto& item : other) m_hashSet.erase(item);
    }
    template <class Range>
    void SymmetricExceptWith(const Range& other) {
        // Each item toggles its membership, so repeats must go first: {1, 2} with [2, 3, 3] gives
        // {1, 3}, whereas a second 3 would take the first one out again.
        for (const auto& item : Distinct(other))
            if (!m_hashSet.erase(item)) m_hashSet.insert(item);
    }
    template <class Range>
    bool IsSubsetOf(const Range& other) const {
        // The lookups run against the other range, so it is turned into a set first. An empty live
        // set is a subset of anything.
        Set o = Distinct(other);
        for (const auto& item : m_hashSet)
            if (!o.contains(item)) return false;
        return true;
    }
    template <class Range>
    bool IsSupersetOf(const Range& other) const {
        // Repeats only ask the same question again, so the range is walked as it is; an empty one
        // gives true.
        for (const auto& item : other)
            if (!m_hashSet.contains(item)) return false;
        return true;
    }
    template <class Range>
    bool IsProperSubsetOf(const Range& other) const {
        // Compares distinct counts, not the range's length: {1} is no proper subset of [1, 1].
        return IsSubsetOf(other) && Distinct(other).size() > m_hashSet.size();
    }
    template <class Range>
    bool IsProperSupersetOf(const Range& other) const {
        return IsSupersetOf(other) && Distinct(other).size() < m_hashSet.size();
    }
    template <class Range>
    bool Overlaps(const Range& other) const {
        for (const auto& item : other)
            if (m_hashSet.contains(item)) return true;
        return false;
    }
    template <class Range>
    bool SetEquals(const Range& other) const {
        // Order and repeats in the range don't matter: {1, 2} equals [2, 1, 2].
        return Distinct(other) == m_hashSet;
    }

    const_iterator begin() const { return m_hashSet.begin(); }
    const_iterator end() const { return m_hashSet.end(); }
    const Set& HashSet() const { return m_hashSet; }

    // ---- serialisation hooks ----
    void OnBeforeSerialize() { m_keys = Flattened(); }
    std::vector<T> Flattened() const { return std::vector<T>(m_hashSet.begin(), m_hashSet.end()); }
    // Rebuilds the live set from the array when it exists, and drops it.
    void OnAfterDeserialize() {
        // Without an array the live set keeps its items, whereas an empty array empties it.
        if (!m_keys) return;
        m_hashSet.clear();
        m_hashSet.insert(m_keys->begin(), m_keys->end());
        m_keys.reset();
    }

    // Filled by OnBeforeSerialize or from_json and emptied by OnAfterDeserialize; changes to the
    // live set don't reach it in between.
    std::optional<std::vector<T>> m_keys;

private:
    template <class Range>
    static Set Distinct(const Range& range) {
        return Set(std::begin(range), std::end(range));
    }

    Set m_hashSet;
};

}  // namespace orvo

// JSON through the hooks, {"m_keys": [...]}.
template <class T>
struct nlohmann::adl_serializer<orvo::SerializableHashSet<T>> {
    static void to_json(nlohmann::json& j, const orvo::SerializableHashSet<T>& set) {
        j = nlohmann::json{{"m_keys", set.Flattened()}};
    }
    static void from_json(const nlohmann::json& j, orvo::SerializableHashSet<T>& set) {
        // Drops an array left by an earlier OnBeforeSerialize; otherwise JSON with a missing or
        // null "m_keys" would rebuild the set from that old array.
        set.m_keys.reset();
        if (auto it = j.find("m_keys"); it != j.end() && !it->is_null())
            set.m_keys = orvo::CheckedJsonValue<std::vector<T>>(*it);
        set.OnAfterDeserialize();
    }
};
