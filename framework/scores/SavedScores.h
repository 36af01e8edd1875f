// The saved part of the scores: the last final score and the best one. Being a ScoreRecord, it is
// saved as the store's score record.
#pragma once

#include <algorithm>

#include "framework/core/ScoreRecord.h"

namespace orvo {

class SavedScores : public ScoreRecord {
public:
    void Add(double currentScore) {
        FinalScore = currentScore;
        BestScore = std::max(BestScore, currentScore);
    }
    void Reset() {
        FinalScore = 0;
        BestScore = 0;
    }
};

}  // namespace orvo
