// The records of the drawn emoji faces.
#include "framework/feedback/EmojiSpriteData.h"

#include <cctype>

namespace orvo {

EmojiSpriteData EmojiSpriteData::Drawn() {
    EmojiSpriteData data;
    // Starting at 1 skips None, which therefore gets no record and no picture.
    for (int i = 1; i < EMOJI_TYPE_COUNT; ++i) {
        const auto type = static_cast<EmojiType>(i);
        std::string sprite = "emoji_";
        // The cast to unsigned char is needed because tolower is undefined for negative values.
        for (char c : EmojiTypeName(type)) sprite += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        data.emojiDetails.push_back({sprite, type});
    }
    return data;
}

}  // namespace orvo
