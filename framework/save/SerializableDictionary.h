// The two dictionary forms. SerializableDictionary<TKey, TValue> keeps the values in the value
// array as they are; SerializableDictionary<TKey, TValue, SerializableDictionaryStorage<TValue>>
// boxes each value, for values the serialiser cannot store directly.
#pragma once

#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/save/CheckedJsonValue.h"
#include "framework/save/SerializableDictionaryBase.h"
#include "framework/save/SerializableDictionaryStorage.h"

namespace orvo {

template <class TKey, class TValue, class TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
    using Base = SerializableDictionaryBase<TKey, TValue, TValueStorage>;
    static constexpr bool Direct = std::is_same_v<TValueStorage, TValue>;
    static_assert(Direct || std::is_base_of_v<SerializableDictionaryStorage<TValue>, TValueStorage>,
                  "the storage is the value itself or a SerializableDictionaryStorage of it");

public:
    using Base::Base;
    SerializableDictionary() = default;

protected:
    TValue GetValue(const std::vector<TValueStorage>& storage, size_t i) const override {
        if constexpr (Direct)
            return storage[i];
        else
            return storage[i].data;
    }
    void SetValue(std::vector<TValueStorage>& storage, size_t i, const TValue& value) const override {
        if constexpr (Direct) {
            storage[i] = value;
        } else {
            TValueStorage box;
            box.data = value;
            storage[i] = std::move(box);
        }
    }
};

}  // namespace orvo

// JSON through the hooks, {"m_keys": [...], "m_values": [...]}: writing flattens the live map
// without touching the object; reading fills the arrays that are present and rebuilds.
template <class TKey, class TValue, class TValueStorage>
struct nlohmann::adl_serializer<orvo::SerializableDictionary<TKey, TValue, TValueStorage>> {
    using Dictionary = orvo::SerializableDictionary<TKey, TValue, TValueStorage>;

    static void to_json(nlohmann::json& j, const Dictionary& dictionary) {
        auto [keys, values] = dictionary.Flattened();
        j = nlohmann::json{{"m_keys", keys}, {"m_values", values}};
    }

    static void from_json(const nlohmann::json& j, Dictionary& dictionary) {
        dictionary.m_keys.reset();
        dictionary.m_values.reset();
        if (auto it = j.find("m_keys"); it != j.end() && !it->is_null())
            dictionary.m_keys = orvo::CheckedJsonValue<std::vector<TKey>>(*it);
        if (auto it = j.find("m_values"); it != j.end() && !it->is_null())
            dictionary.m_values = orvo::CheckedJsonValue<std::vector<TValueStorage>>(*it);
        dictionary.OnAfterDeserialize();
    }
};
