// The box a dictionary value goes into when the serialiser cannot store the value directly (a
// list, say): one field, data.
#pragma once

#include <nlohmann/json.hpp>

#include "framework/save/CheckedJsonValue.h"

namespace orvo {

template <class TValue>
struct SerializableDictionaryStorage {
    TValue data{};
    bool operator==(const SerializableDictionaryStorage&) const = default;
};

template <class TValue>
void to_json(nlohmann::json& j, const SerializableDictionaryStorage<TValue>& storage) {
    j = nlohmann::json{{"data", storage.data}};
}

template <class TValue>
void from_json(const nlohmann::json& j, SerializableDictionaryStorage<TValue>& storage) {
    storage.data = CheckedJsonValue<TValue>(j.at("data"));
}

}  // namespace orvo
