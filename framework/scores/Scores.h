// The scores at one moment, as the score events carry them.
#pragma once

namespace orvo {

class Scores {
public:
    Scores() = default;
    Scores(double currentScore, double previousScore, double finalScore, double bestScore)
        : _currentScore(currentScore), _previousScore(previousScore), _finalScore(finalScore), _bestScore(bestScore) {}

    double CurrentScore() const { return _currentScore; }
    double PreviousScore() const { return _previousScore; }
    double FinalScore() const { return _finalScore; }
    double BestScore() const { return _bestScore; }

private:
    double _currentScore = 0;
    double _previousScore = 0;
    double _finalScore = 0;
    double _bestScore = 0;
};

}  // namespace orvo
