// The values a publisher may change without a new build, with their built-in defaults, and a
// tolerant reader for values delivered as JSON. At start the optional file "remote-config.json" in
// the data folder sets them by name ({"RateUsLevel": 4}); a file that cannot be read or holds a
// value of the wrong kind changes nothing and is named in one warning.
#pragma once

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/BaseSystem.h"
#include "framework/publishing/JsonField.h"

namespace orvo {

class RemoteConfigurationSystem : public BaseSystem<RemoteConfigurationSystem> {
public:
    static constexpr const char* FILE_NAME = "remote-config.json";
    static constexpr int DEFAULT_RATE_US_LEVEL = 2;

    // The level after which the store-rating request goes out: it is sent while the highest level
    // number is RateUsLevel + 1.
    int RateUsLevel() const { return _values.rateUsLevel; }
    void SetRateUsLevel(int level) { _values.rateUsLevel = level; }

    void Initialize() override;
    // Applies remote-config.json from the data folder, when there is one: all of it or none.
    void ApplyFile();

    // A new T filled from json; defaultValue when json is empty or cannot be read as a T. Nothing
    // is logged.
    template <JsonRecord T>
    static T TryGetJson(const std::string& json, T defaultValue) {
        if (json.empty()) return defaultValue;
        try {
            T value{};
            ReadJsonFields(nlohmann::json::parse(json), value.JsonFields());
            return value;
        } catch (const std::exception&) {
            return defaultValue;
        }
    }

private:
    // Every configurable value, by the name remote-config.json gives it.
    struct Values {
        int rateUsLevel = DEFAULT_RATE_US_LEVEL;
        JsonFieldList JsonFields() { return {JsonField("RateUsLevel", rateUsLevel)}; }
    };
    Values _values;
};

}  // namespace orvo
