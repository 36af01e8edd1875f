// The puzzle of one level, ready to play or to solve: the house's board with its own rooms
// standing on it (the connected ones' doors in place) and the tray rooms in tray order.
#pragma once

#include <vector>

#include "game/content/Board.h"
#include "game/content/GameContent.h"

namespace house {

struct TrayRoom {
    int trayIndex = 0;  // the entry of the level's rooms list (empty entries keep their index)
    const RoomTemplate* room = nullptr;
};

class LevelPuzzle {
public:
    // The content must outlive the puzzle, which points into it.
    // Board occupants: tray room i occupies as i (its tray index); the house's room k as
    // Level().rooms.size() + k. Throws std::invalid_argument when the level index or a name it
    // uses is unknown (validated content never does).
    LevelPuzzle(const GameContent& content, int levelIndex);

    int LevelIndex() const { return _levelIndex; }
    const LevelRecord& Level() const { return *_level; }
    const HouseLayout& House() const { return *_house; }
    // The board before the first drop: house rooms claim their cells, connected ones their doors.
    const Board& InitialBoard() const { return _board; }
    // The rooms to place, in tray order, empty entries left out.
    const std::vector<TrayRoom>& Tray() const { return _tray; }
    int HouseOccupant(int houseRoom) const { return static_cast<int>(_level->rooms.size()) + houseRoom; }

private:
    int _levelIndex;
    const LevelRecord* _level;
    const HouseLayout* _house;
    Board _board;
    std::vector<TrayRoom> _tray;
};

}  // namespace house
