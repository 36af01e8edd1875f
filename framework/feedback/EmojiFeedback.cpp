// The emoji bubble's face.
#include "framework/feedback/EmojiFeedback.h"

#include "engine/core/Log.h"

namespace orvo {

void EmojiFeedback::OnPreAppear() {
    BaseFeedback::OnPreAppear();
    engine::Log::Info("{0}", EmojiTypeName(emojiType));
    // The type is read here, so SetEmojiType must come before showing; a later call leaves the
    // picture unchanged.
    if (engine::ui::Image* face = image.Get()) face->SetSprite(emojiSpriteData.GetSprite(emojiType));
}

}  // namespace orvo
