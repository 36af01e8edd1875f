// A small scene that shows what the SDL backend draws: a ground, a few primitives in colour and
// one in gray ("_Transition" 1), a particle fountain, a main perspective camera and an inset
// orthographic one; over it a screen canvas (a title panel, a coin counter, a faded hint in a canvas
// group, a play button) and a world-space label above the red cube. Tapping a shape toggles it between colour and gray
// with a pop; tapping elsewhere clicks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "backends/sdl/Picture.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace sdldemo {

// What a lit surface may look like (the screenshot checks' kinds of colour).
using Look = engine::sdl::Look;

// A point of the picture whose colour the scene promises, for checking screenshots.
struct Expectation {
    std::string what;
    const engine::Camera* camera = nullptr;           // the point is seen by this camera ...
    glm::vec3 world{0};                               // ... at this world position,
    bool screenPoint = false;                         // or world.x, world.y are fractions of the screen
    const engine::ui::RectTransform* rect = nullptr;  // or this UI rectangle: the point at world.x,
                                                      // world.y fractions of it (Ink: all of it)
    Look look = Look::Exact;
    glm::vec3 color{0};  // for Exact: this colour within 0.04 a channel
};

struct DemoScene {
    engine::Camera* mainCamera = nullptr;
    engine::Camera* insetCamera = nullptr;
    std::vector<Expectation> expectations;
};

// Builds the scene into the active scene; contentDir holds sounds/.
DemoScene BuildDemoScene(const std::filesystem::path& contentDir);

// Reads the picture and checks every expectation and that it is not blank; prints each failure
// and returns how many failed (or 1 when the file cannot be read).
int CheckScreenshot(const std::filesystem::path& file, const DemoScene& scene);

}  // namespace sdldemo
