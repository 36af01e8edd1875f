// The pictures of the emoji faces: which picture shows which type.
//
//   orvo::EmojiSpriteData faces{.emojiDetails = {{"emoji_heart_eyes", orvo::EmojiType::HeartEyes}}};
#pragma once

#include <string>
#include <vector>

#include "framework/feedback/EmojiDetail.h"

namespace orvo {

struct EmojiSpriteData {
    std::vector<EmojiDetail> emojiDetails;

    // The picture of the first record of that type; an empty name (no picture) when none has it.
    std::string GetSprite(EmojiType emojiType) const {
        for (const EmojiDetail& detail : emojiDetails)
            if (detail.type == emojiType) return detail.emojiSprite;
        return {};
    }

    // A record for every face drawn into content/textures by scripts/make-emoji:
    // "emoji_" and the type's name in lower case ("emoji_hearteyes").
    static EmojiSpriteData Drawn();
};

}  // namespace orvo
