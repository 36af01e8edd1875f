// Moments of play worth a picture or a check, recognised from what the game shows rather than
// from the code that plays it, so they come the same for a bot and for a person:
//   loading the opening loader covers the screen while the game starts, its bar not yet full (a
//           quick start takes it from empty to full before its first step)
//   tray    a level is ready: its tray rooms are made and at rest, no window is on its way, the
//           opening loader gone
//   playing the play window stands with its level panel
//   held    a room lifted from the tray hovers fully gray over the board, snapped onto free cells
//   toast   a toast's message is fully shown, near its place
//   won     the house stands finished with its roof, the won window's sequence has played (its
//           confetti falls) and it offers its next button
//   failed  the failed window offers its retry button
//   slide   the slide hand, fully shown, is half way from the tray to the house
//   tap     the tap hand, fully shown, lets go of its room and the ring grows under it
//   counting a timed level's clock has run for two seconds and still counts
#pragma once

#include <optional>
#include <string_view>

namespace house {

enum class GameMoment {
    Loading,
    TrayShown,
    Playing,
    RoomHeld,
    Toast,
    LevelWon,
    LevelFailed,
    SlideHand,
    TapHand,
    Counting
};

// The name used on the command line ("loading", "tray", "held", ...), and back; none for a
// name that is none of these.
std::string_view GameMomentName(GameMoment moment);
std::optional<GameMoment> ParseGameMoment(std::string_view name);
// Every name, for messages.
std::string_view GameMomentNames();

// Whether the moment holds in the loaded scenes right now.
bool IsHappening(GameMoment moment);

}  // namespace house
