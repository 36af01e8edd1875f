// The last added score passed the best score; carries the scores after the change.
#pragma once

#include "framework/core/CustomEvent.h"
#include "framework/scores/Scores.h"

namespace orvo {

class ScoreNewBestEvent final : public CustomEvent<ScoreNewBestEvent> {
public:
    static ScoreNewBestEvent Create(const orvo::Scores& scores) {
        ScoreNewBestEvent e;
        e._scores = scores;
        return e;
    }
    const orvo::Scores& Scores() const { return _scores; }

private:
    orvo::Scores _scores;
};

}  // namespace orvo
