// Moments of play worth a picture or a check, recognised from what the game shows rather than
// from the code that plays it, so they come the same for a bot and for a person:
//   tray   a level is ready: its tray rooms are made and at rest, no window is on its way
//   held   a room lifted from the tray hovers over the board, fully gray
//   won    the house stands finished with its roof and the won window offers its next button
//   failed the failed window offers its retry button
#pragma once

#include <optional>
#include <string_view>

namespace house {

enum class GameMoment { TrayShown, RoomHeld, LevelWon, LevelFailed };

// The name used on the command line ("tray", "held", "won", "failed"), and back; none for a
// name that is none of these.
std::string_view GameMomentName(GameMoment moment);
std::optional<GameMoment> ParseGameMoment(std::string_view name);
// Every name, for messages.
std::string_view GameMomentNames();

// Whether the moment holds in the loaded scenes right now.
bool IsHappening(GameMoment moment);

}  // namespace house
