// Reads the picture the example game wrote of level 1 in its window (540 × 960) and checks that
// the bubble, the sky and the hint bar stand where the level scene and the hint window put them.
//
//   pop_picture_check FILE.png
#include <cstdio>
#include <exception>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "backends/sdl/Picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pop_picture_check FILE.png\n");
        return 2;
    }
    try {
        const engine::sdl::Picture picture = engine::sdl::Picture::Load(argv[1]);
        int problems = 0;
        auto expect = [&](bool holds, const char* what) {
            if (!holds) {
                std::printf("%s: %s\n", argv[1], what);
                ++problems;
            }
        };
        expect(picture.width() == 540 && picture.height() == 960, "the picture is not 540 x 960");
        // Screen points from the bottom-left corner, as the engine's screen space.
        expect(engine::sdl::LooksLike(engine::sdl::Look::Blue, picture.Sample({270, 480})),
               "no blue bubble in the middle of the screen");
        expect(engine::sdl::LooksLike(engine::sdl::Look::Exact, picture.Sample({40, 500}), {0.93f, 0.95f, 0.98f}),
               "the sky is not the level scene's clear colour");
        expect(picture.ShareNear({100, 100}, {160, 140}, {0.26f, 0.31f, 0.38f}, 0.06f) > 0.8f,
               "no hint bar at the bottom of the screen");
        expect(picture.ShareNear({160, 100}, {380, 140}, {1, 1, 1}, 0.15f) > 0.02f, "the hint bar has no text");
        std::printf(problems == 0 ? "pop_picture_check: the picture shows level 1\n" : "");
        return problems == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pop_picture_check: %s\n", e.what());
        return 1;
    }
}
