// The game in a window: SDL's window drawn with OpenGL ES 3, the mouse as one finger and real
// touches as fingers.
//
// With --autoplay the bot plays visibly, then the program ends as the headless run does (one line
// per level, "autoplay: N won, M failed", exit 1 when a level was lost). While it plays, its
// scripted fingers take the place of the mouse and touches in Gestures rather than joining them:
// the bot aims every move from what it reads between frames, and a real press in the middle
// (a second finger on the same input handler) would lift or scroll what it is dragging. The
// platform's own source is handed back when the bot is done. Closing the window stops the bot.
//
// --screenshot-at MOMENT:FILE writes the window the first time a moment of play comes (see
// game/assembly/GameMoment.h); a moment that never came before the end makes the exit status 1.
#pragma once

#include <filesystem>
#include <memory>

#include "game/assembly/ProgramOptions.h"
#include "game/content/GameContent.h"

namespace house::app {

// The program that draws the window, built beside `house`. `house` itself links none of the
// window's libraries (SDL, OpenGL ES, Dear ImGui), so a headless start never loads them.
constexpr const char* kWindowProgram = "house-window";

// `house` asked for a window: replaces the process with the window program, same arguments, and
// returns only when that failed (the exit status; the reason is told on stderr).
int HandOverToWindow(char** argv);

// options.rest holds the window's own flags (SdlOptions); contentDir is the folder the content
// came from, where the renderer finds its font. Throws SdlOptionsError or ProgramOptionsError for
// bad flags and SdlPlatformError when no window can be opened.
int RunWindowed(const ProgramOptions& options, const std::shared_ptr<const GameContent>& content,
                const std::filesystem::path& contentDir);

}  // namespace house::app
