// Checks the pictures the gallery wrote in a 540 × 960 window:
//
//   gallery_picture_check COINS.png COUNTING.png COUNTED.png BUBBLES.png TOAST.png
//
// coins: coin-coloured icons between the chest and the panel, where none are once they arrived;
// counting: the panel's amount differs from both the amount before the coins came and the one
// after the count, so it shows a count part-way; bubbles: the text bubble's light pill and the
// three yellow faces where the gallery shows them; toast: the dark message at the bottom. Each
// place is also checked to be empty in a picture where its widget is not, so a check cannot pass
// on the background. Prints one line per check and exits with the number of failures (1 when it
// cannot start).
#include <cstdio>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "apps/gallery/GalleryLayout.h"
#include "backends/sdl/Picture.h"
#include "framework/currency/CurrencyPanelLayout.h"

namespace {

using engine::sdl::Look;
using engine::sdl::Picture;
using L = gallery::GalleryLayout;

int failures = 0;

void Report(bool ok, const std::string& what) {
    std::fprintf(ok ? stdout : stderr, "check: %s: %s\n", what.c_str(), ok ? "ok" : "WRONG");
    if (!ok) ++failures;
}

constexpr glm::vec2 kMiddle = L::REFERENCE_SCREEN / 2.0f;

// A square of half-size r around a point.
struct Box {
    glm::vec2 low, high;
};
Box Around(glm::vec2 at, float r) { return {at - glm::vec2(r), at + glm::vec2(r)}; }

float Yellow(const Picture& p, Box b) { return p.ShareLooking(b.low, b.high, Look::Yellow); }

// How many pixels of the box differ clearly between two pictures.
int Differing(const Picture& a, const Picture& b, Box box) {
    int n = 0;
    for (int y = static_cast<int>(box.low.y); y < static_cast<int>(box.high.y); ++y)
        for (int x = static_cast<int>(box.low.x); x < static_cast<int>(box.high.x); ++x) {
            const glm::vec3 d = a.Pixel(x, y) - b.Pixel(x, y);
            n += std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b)}) > 0.25f;
        }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: gallery_picture_check COINS.png COUNTING.png COUNTED.png BUBBLES.png TOAST.png\n");
        return 1;
    }
    try {
        const Picture coins = Picture::Load(argv[1]), counting = Picture::Load(argv[2]),
                      counted = Picture::Load(argv[3]), bubbles = Picture::Load(argv[4]),
                      toast = Picture::Load(argv[5]);
        for (const Picture* p : {&coins, &counting, &counted, &bubbles, &toast})
            if (p->width() != static_cast<int>(L::REFERENCE_SCREEN.x) ||
                p->height() != static_cast<int>(L::REFERENCE_SCREEN.y)) {
                std::fprintf(stderr, "gallery_picture_check: the pictures must be 540 x 960\n");
                return 1;
            }

        // The panel hangs from the top-right corner; its amount is right of its icon.
        const glm::vec2 panel = L::REFERENCE_SCREEN + L::PANEL_FROM_TOP_RIGHT;
        const glm::vec2 size = orvo::CurrencyPanelLayout::SIZE;
        const float iconRight = panel.x - size.x / 2 + orvo::CurrencyPanelLayout::ICON_SIZE + 8;
        const Box amount{{iconRight + 4, panel.y - size.y / 2 + 8},
                         {panel.x + size.x / 2 - 8, panel.y + size.y / 2 - 8}};
        // The way the coins fly: above the chest, below the panel.
        const Box flight{{kMiddle.x - 60, kMiddle.y + 60}, {panel.x, panel.y - size.y / 2 - 10}};

        Report(!coins.LooksBlank(), "coins: the window drew the scene");
        Report(Yellow(coins, flight) > 0.02f, "coins: icons in flight between the chest and the panel");
        Report(Yellow(counted, flight) < 0.002f, "counted: no icons left in flight");
        Report(Yellow(coins, Around(glm::vec2(iconRight - 38, panel.y), 20)) > 0.5f, "coins: the panel shows its coin");
        Report(Differing(coins, counting, amount) > 40, "counting: the amount moved from where it started");
        Report(Differing(counting, counted, amount) > 40, "counting: the amount is not yet where it ends");
        Report(Differing(coins, counted, amount) > 40, "counted: the amount changed");

        const Box textBubble = Around(kMiddle + L::TEXT_BUBBLE + glm::vec2(0, -8), 30);
        Report(bubbles.ShareNear(textBubble.low, textBubble.high, glm::vec3(0.84f, 0.9f, 0.86f), 0.14f) > 0.4f,
               "bubbles: the text bubble's light pill");
        Report(counted.ShareNear(textBubble.low, textBubble.high, glm::vec3(0.84f, 0.9f, 0.86f), 0.14f) < 0.05f,
               "counted: no text bubble yet");
        int index = 0;
        for (glm::vec2 at : L::EMOJI_BUBBLES) {
            const Box face = Around(kMiddle + at + glm::vec2(0, 25), 14);
            const std::string which = "emoji bubble " + std::to_string(++index);
            Report(Yellow(bubbles, face) > 0.4f, "bubbles: " + which + " shows a face");
            Report(Yellow(counted, face) < 0.02f, "counted: no " + which + " yet");
        }

        const glm::vec2 message{kMiddle.x, L::TOAST.y};
        const Box panelBox{message + glm::vec2(-L::TOAST_SIZE.x / 2 + 40, -20), message + glm::vec2(-40, -10)};
        const glm::vec3 dark(L::TOAST_PANEL.r, L::TOAST_PANEL.g, L::TOAST_PANEL.b);
        Report(toast.ShareNear(panelBox.low, panelBox.high, dark, 0.12f) > 0.5f, "toast: the message's dark panel");
        Report(counted.ShareNear(panelBox.low, panelBox.high, dark, 0.12f) < 0.05f, "counted: no toast yet");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery_picture_check: %s\n", e.what());
        return 1;
    }
    return failures;
}
