// The script's frames as Gestures reads them, and misuse caught where the script is written.
#include "engine/input/ScriptedFingerSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::RawTouch;
using engine::ScriptedFingerSource;

// Each call uses up one frame of the script, so the order of the calls in a test is the order of
// the frames.
std::vector<RawTouch> Next(ScriptedFingerSource& source) {
    std::vector<RawTouch> out;
    source.Poll(out);
    return out;
}

// Positions are compared exactly and the order of the touches counts.
bool Same(const std::vector<RawTouch>& a, const std::vector<RawTouch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].position != b[i].position || a[i].down != b[i].down) return false;
    return true;
}

// Press goes into the first frame, Wait(2) puts the move into the third, and the last Wait puts
// the release into the fourth. The second frame has no step of its own and repeats the held
// position.
TEST(ScriptedFingerSource, HeldFingerIsReportedEveryFrameUntilReleased) {
    ScriptedFingerSource s;
    s.Press(0, {5, 5});
    s.Wait(2);
    s.MoveTo(0, {9, 5});
    s.Wait();
    s.Release(0);
    EXPECT_TRUE(Same(Next(s), {{0, {5, 5}, true}}));
    EXPECT_TRUE(Same(Next(s), {{0, {5, 5}, true}}));
    EXPECT_TRUE(Same(Next(s), {{0, {9, 5}, true}}));
    EXPECT_FALSE(s.Idle());
    // The release is a frame of its own: the last position once more with down false, and after it
    // the finger is gone.
    EXPECT_TRUE(Same(Next(s), {{0, {9, 5}, false}}));
    EXPECT_TRUE(Same(Next(s), {}));
    EXPECT_TRUE(s.Idle());
}

TEST(ScriptedFingerSource, StepsWrittenAfterFramesWereReadGoIntoTheNextFrame) {
    ScriptedFingerSource s;
    s.Press(1, {0, 0});
    Next(s);
    Next(s);
    // The two reads used up frames one and two, so the release must land in the third, not beside
    // the press in a frame already read.
    s.Release(1);  // the cursor followed the reads
    EXPECT_TRUE(Same(Next(s), {{1, {0, 0}, false}}));
}

TEST(ScriptedFingerSource, DragMovesInEqualStepsAndReleasesAtTheEnd) {
    ScriptedFingerSource s;
    // Three steps take five frames: the press at the start, three moves of (10, 20), and a release
    // at the end point.
    s.Drag(0, {0, 0}, {30, 60}, 3);
    EXPECT_TRUE(Same(Next(s), {{0, {0, 0}, true}}));
    EXPECT_TRUE(Same(Next(s), {{0, {10, 20}, true}}));
    EXPECT_TRUE(Same(Next(s), {{0, {20, 40}, true}}));
    EXPECT_TRUE(Same(Next(s), {{0, {30, 60}, true}}));
    EXPECT_TRUE(Same(Next(s), {{0, {30, 60}, false}}));
    EXPECT_TRUE(s.Idle());
}

TEST(ScriptedFingerSource, MisuseThrowsNamingTheFinger) {
    ScriptedFingerSource s;
    EXPECT_THROW(s.Release(4), std::logic_error);
    EXPECT_THROW(s.MoveTo(4, {1, 1}), std::logic_error);
    // Nothing is polled in this test: whether a finger is down is known from the steps as they are
    // written.
    s.Press(4, {1, 1});
    try {
        s.Press(4, {2, 2});
        FAIL() << "a second press of a finger that is down must throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Finger 4"), std::string::npos);
    }
    EXPECT_THROW(s.Drag(5, {0, 0}, {1, 1}, 0), std::invalid_argument);
    EXPECT_THROW(s.Wait(-1), std::invalid_argument);
}

}  // namespace
