// Ready-made bubble templates a game can start from (or copy and restyle): a text bubble on a white
// pill and an emoji bubble showing the drawn faces. Give them to the feedback system:
//
//   feedback->feedbackPrefabs = {orvo::FeedbackTemplates::Text(), orvo::FeedbackTemplates::Emoji()};
#pragma once

#include "engine/scene/Template.h"

namespace orvo {

class FeedbackTemplates {
public:
    static constexpr float TEXT_WIDTH = 260;
    static constexpr float TEXT_HEIGHT = 84;
    static constexpr float EMOJI_SIZE = 112;

    // "TextFeedback": the label over a white pill, 260 × 84.
    static engine::Template Text();
    // "EmojiFeedback": one face, 112 × 112, with every drawn face on record.
    static engine::Template Emoji();
};

}  // namespace orvo
