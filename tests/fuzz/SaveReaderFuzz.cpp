// Fuzz target: the save reader, in the format HOUSE_FUZZ_BINARY chooses. Whatever it accepts must
// write and read back unchanged in both formats (so no value that breaks a later write gets in),
// and every value must go into a field of each kind or be refused as the wrong kind.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "framework/core/SavedField.h"
#include "framework/save/SaveData.h"

namespace {

#ifdef HOUSE_FUZZ_BINARY
constexpr orvo::SaveFormat FORMAT = orvo::SaveFormat::Binary;
#else
constexpr orvo::SaveFormat FORMAT = orvo::SaveFormat::JSON;
#endif

void IntoEveryKindOfField(const orvo::SaveValue& value) {
    int i = 0;
    bool b = false;
    float f = 0;
    double d = 0;
    std::string s;
    orvo::NameList names;
    orvo::ScoreRecord score;
    for (orvo::FieldRef field : {orvo::FieldRef(&i), orvo::FieldRef(&b), orvo::FieldRef(&f), orvo::FieldRef(&d),
                                 orvo::FieldRef(&s), orvo::FieldRef(&names), orvo::FieldRef(&score)}) {
        const bool accepts = orvo::FieldAccepts(field, value);
        try {
            orvo::WriteField(field, value, "key");
            if (!accepts) std::abort();
        } catch (const orvo::SaveValueTypeError&) {
            if (accepts) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<orvo::SaveData> read;
    try {
        read = orvo::SaveData::Deserialize(std::span(data, size), FORMAT);
    } catch (const std::exception&) {
        return 0;
    }
    for (orvo::SaveFormat format : {orvo::SaveFormat::JSON, orvo::SaveFormat::Binary}) {
        const std::vector<uint8_t> bytes = read->Serialize(format);
        if (!(orvo::SaveData::Deserialize(bytes, format) == *read)) std::abort();
    }
    for (const auto& [key, value] : *read) IntoEveryKindOfField(value);
    return 0;
}
