// Touches written ahead of time, frame by frame, for tests and bots. Steps go into the frame at
// the write cursor (the next frame to be read, to begin with); Wait moves the cursor on, and the
// cursor follows the frames as they are read. A finger stays down, where it was last put, in every
// frame until it is released.
//
//     fingers.Tap(0, {100, 200});                   // press, hold one frame, release
//     fingers.Drag(0, {100, 200}, {400, 200}, 10);  // then a drag of ten frames
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/input/FingerSource.h"

namespace engine {

class ScriptedFingerSource : public FingerSource {
public:
    // Misuse (pressing a finger that is down, moving or releasing one that is not) throws
    // std::logic_error naming the finger, so a broken script fails where it was written.
    void Press(int id, glm::vec2 position);
    void MoveTo(int id, glm::vec2 position);
    void Release(int id);  // where it was last put
    void Release(int id, glm::vec2 position);
    void Wait(int frames = 1);

    // Press; hold for holdFrames frames (0: release in the same frame); release; the cursor ends
    // on the frame after the release.
    void Tap(int id, glm::vec2 position, int holdFrames = 1);
    // Press at from; move in `frames` equal steps, one a frame, to reach `to`; release there in
    // the following frame; the cursor ends on the frame after the release.
    void Drag(int id, glm::vec2 from, glm::vec2 to, int frames);

    // Nothing left to read and no finger held.
    bool Idle() const;
    // Whether the script has this finger down at the write cursor.
    bool IsScriptedDown(int id) const;

    void Poll(std::vector<RawTouch>& out) override;

private:
    void Add(const RawTouch& touch);

    std::deque<std::vector<RawTouch>> _frames;  // front: the next frame to be read
    size_t _cursor = 0;
    std::map<int, glm::vec2> _scripted;  // fingers down at the cursor, as written
    std::map<int, glm::vec2> _held;      // fingers down as of the last frame read
};

}  // namespace engine
