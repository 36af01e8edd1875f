// One face of the emoji pictures: the picture that shows an emoji type.
#pragma once

#include <string>

#include "framework/feedback/EmojiType.h"

namespace orvo {

struct EmojiDetail {
    std::string emojiSprite;
    EmojiType type = EmojiType::None;
};

}  // namespace orvo
