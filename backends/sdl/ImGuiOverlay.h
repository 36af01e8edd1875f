// The developer's overlay in the window: the panels of engine::DebugOverlay, each in a Dear ImGui
// window over the game, drawn with ImGui's SDL2 and OpenGL 3 backends on the game's GL ES 3
// context. Made the first time the overlay opens, so a run that never opens it pays nothing.
#pragma once

#include <memory>

union SDL_Event;
struct SDL_Window;

namespace engine::sdl {

class ImGuiOverlay {
public:
    // glContext is the window's SDL_GLContext, current on this thread.
    ImGuiOverlay(SDL_Window* window, void* glContext);
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // Hands the event to the overlay; true when the overlay takes it (the pointer or the keyboard
    // is over one of its windows), so the game does not see it too.
    bool HandleEvent(const SDL_Event& event);
    // Draws every panel over the frame the game drew; call before the swap.
    void Draw();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::sdl
