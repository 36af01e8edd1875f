// Fuzz target: the preferences backup of the save file, Base64 text decoded and read in either
// format. Decoded bytes must encode and decode back to themselves; reading may refuse, never crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/save/Base64.h"
#include "framework/save/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes;
    try {
        bytes = orvo::Base64Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (orvo::Base64Decode(orvo::Base64Encode(bytes)) != bytes) std::abort();
    for (orvo::SaveFormat format : {orvo::SaveFormat::JSON, orvo::SaveFormat::Binary}) {
        try {
            orvo::SaveData read = orvo::SaveData::Deserialize(bytes, format);
            if (!(orvo::SaveData::Deserialize(read.Serialize(format), format) == read)) std::abort();
        } catch (const std::exception&) {
            // Refused: the store starts from its defaults.
        }
    }
    return 0;
}
