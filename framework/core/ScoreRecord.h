// The saved score record: the last final score and the best one. The score keeper's own record
// derives from it, so a field of that class is saved as this kind.
#pragma once

namespace orvo {

struct ScoreRecord {
    double FinalScore = 0;
    double BestScore = 0;
    bool operator==(const ScoreRecord&) const = default;
};

}  // namespace orvo
