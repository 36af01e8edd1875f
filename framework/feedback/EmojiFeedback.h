// A feedback bubble with an emoji face.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "framework/feedback/BaseFeedback.h"
#include "framework/feedback/EmojiSpriteData.h"
#include "framework/feedback/EmojiType.h"

namespace orvo {

class EmojiFeedback : public BaseFeedback {
public:
    // Template data.
    engine::Ref<engine::ui::Image> image;
    EmojiSpriteData emojiSpriteData;

    EmojiType emojiType = EmojiType::None;

    EmojiFeedback* SetEmojiType(EmojiType type) {
        emojiType = type;
        return this;
    }

protected:
    // Logs the type's name and shows its picture; no picture for a type without a record.
    void OnPreAppear() override;
};

}  // namespace orvo
