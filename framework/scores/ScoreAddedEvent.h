// A score was added; carries the scores after the change.
#pragma once

#include "framework/core/CustomEvent.h"
#include "framework/scores/Scores.h"

namespace orvo {

class ScoreAddedEvent final : public CustomEvent<ScoreAddedEvent> {
public:
    static ScoreAddedEvent Create(const orvo::Scores& scores) {
        ScoreAddedEvent e;
        e._scores = scores;
        return e;
    }
    const orvo::Scores& Scores() const { return _scores; }

private:
    orvo::Scores _scores;
};

}  // namespace orvo
