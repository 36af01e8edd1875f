// The faces an emoji bubble can show.
#pragma once

#include <string_view>

namespace orvo {

enum class EmojiType {
    None = 0,
    Shy = 1,
    LipOutFace = 2,
    HeartEyes = 3,
    GlassFace = 4,
    SphereEyeLaugh = 5,
    SlitEye = 6,
    CrySmiling = 7,
    ElipticalEye = 8,
    SlitEye2 = 9,
    SweatingFace = 10,
    LoudCrying = 11,
    OneEyeSlit = 12,
    Muck = 13,
    RollCrySmiling = 14,
    SimpleSmile = 15,
    Sad = 16,
};

inline constexpr int EMOJI_TYPE_COUNT = 17;

// The type's name as written here ("HeartEyes"); "Unknown" for a value outside the list.
constexpr std::string_view EmojiTypeName(EmojiType type) {
    constexpr std::string_view names[EMOJI_TYPE_COUNT] = {
        "None",       "Shy",        "LipOutFace",     "HeartEyes",   "GlassFace",    "SphereEyeLaugh",
        "SlitEye",    "CrySmiling", "ElipticalEye",   "SlitEye2",    "SweatingFace", "LoudCrying",
        "OneEyeSlit", "Muck",       "RollCrySmiling", "SimpleSmile", "Sad"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < EMOJI_TYPE_COUNT ? names[index] : std::string_view("Unknown");
}

}  // namespace orvo
