// Building a level's starting board and tray from its content.
#include "game/content/LevelPuzzle.h"

#include <fmt/format.h>

#include <stdexcept>

namespace house {

// Throws invalid_argument for a level index out of range or a house or room name that is not
// found, so a constructed puzzle has all its templates. _level points into content.levels, so the
// content must outlive the puzzle and that list must not be changed meanwhile.
LevelPuzzle::LevelPuzzle(const GameContent& content, int levelIndex) : _levelIndex(levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(content.levels.size()))
        throw std::invalid_argument(
            fmt::format("there is no level {} (the list has {})", levelIndex, content.levels.size()));
    _level = &content.levels[static_cast<size_t>(levelIndex)];
    _house = content.FindHouse(_level->house);
    if (!_house) throw std::invalid_argument(fmt::format("house '{}' does not exist", _level->house));
    _board = Board(_house->width, _house->height, _house->cells);
    for (size_t k = 0; k < _house->rooms.size(); ++k) {
        const HouseRoom& entry = _house->rooms[k];
        const RoomTemplate* room = content.FindRoom(entry.room);
        if (!room) throw std::invalid_argument(fmt::format("room '{}' does not exist", entry.room));
        PlacedShape shape = Place(*room, entry.placement);
        // The index k in the house's list identifies the occupant in both calls. Every listed room
        // takes up its cells, but only one marked connected is also connected.
        _board.Occupy(shape, HouseOccupant(static_cast<int>(k)));
        if (entry.connected) _board.Connect(shape, HouseOccupant(static_cast<int>(k)));
    }
    for (size_t i = 0; i < _level->rooms.size(); ++i) {
        if (!_level->rooms[i]) continue;
        const RoomTemplate* room = content.FindRoom(*_level->rooms[i]);
        if (!room) throw std::invalid_argument(fmt::format("room '{}' does not exist", *_level->rooms[i]));
        // Keeps the index in the level's own list, not the position in _tray: for entries A,
        // empty, B the tray holds indexes 0 and 2.
        _tray.push_back({static_cast<int>(i), room});
    }
}

}  // namespace house
