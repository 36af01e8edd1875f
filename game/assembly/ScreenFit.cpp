// The two views of a level fitted to a screen, and the free areas they are fitted into.
#include "game/assembly/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "game/screens/ScreenLayout.h"

namespace house {
namespace {

// The tray band: the room's own reach, a little grass around it, the height of its walls.
constexpr float kTrayGrass = 0.35f;
constexpr float kRoomHeight = 1.0f;
constexpr float kTrayMarginPixels = 12;
// Sweeps of the fit: the tray's height follows the camera's scale and the scale the free area.
constexpr int kFitSweeps = 4;
// Reference pixels kept clear between the won window's card or button and the finished house.
constexpr float kClosingClearance = 10;

float PixelsPerUnit(glm::vec2 screen, float orthoSize) { return screen.y / (2 * orthoSize); }

// How much a free area of this size scales what the reference free area shows.
float FitScale(engine::Rect free, engine::Rect referenceFree) {
    if (!(free.width > 0) || !(free.height > 0)) return 0;
    return std::min(free.width / referenceFree.width, free.height / referenceFree.height);
}

}  // namespace

float ScreenFit::TrayPixels(glm::vec2 screen, float pixelsPerUnit) const {
    const glm::vec3 up = reference.rotation * glm::vec3(0, 1, 0);
    const float depth = 2 * (trayReach + kTrayGrass);
    return (depth * std::abs(up.z) + kRoomHeight * std::abs(up.y)) * pixelsPerUnit +
           kTrayMarginPixels * ScreenLayout::Scale(screen);
}

engine::Rect ScreenFit::FreeArea(glm::vec2 screen, engine::Rect safeArea, float pixelsPerUnit) const {
    const float bottom = safeArea.y + TrayPixels(screen, pixelsPerUnit);
    const float top = safeArea.y + safeArea.height - topReserve * ScreenLayout::Scale(screen);
    return {safeArea.x, bottom, safeArea.width, std::max(0.0f, top - bottom)};
}

engine::Rect ScreenFit::ClosingFreeArea(glm::vec2 screen, engine::Rect safeArea) const {
    const float scale = ScreenLayout::Scale(screen);
    const float cardBottom = (ScreenLayout::ResultCardTop + ScreenLayout::ResultCardSize.y + kClosingClearance) * scale;
    const float buttonTop =
        (ScreenLayout::ResultButtonBottom + ScreenLayout::ResultButtonSize.y / 2 + kClosingClearance) * scale;
    const engine::Rect band{safeArea.x, safeArea.y + buttonTop, safeArea.width,
                            std::max(0.0f, safeArea.height - cardBottom - buttonTop)};
    // The card and the button stand in a column down the middle of the screen; beside it the
    // whole height is free.
    const float column =
        (std::max(ScreenLayout::ResultCardSize.x, ScreenLayout::ResultButtonSize.x) / 2 + kClosingClearance) * scale;
    const engine::Rect side{safeArea.x, safeArea.y, std::max(0.0f, screen.x / 2 - column - safeArea.x),
                            safeArea.height};
    const glm::vec2 ref = ScreenLayout::ReferenceScreen;
    const float refCardBottom = ScreenLayout::ResultCardTop + ScreenLayout::ResultCardSize.y + kClosingClearance;
    const float refButtonTop =
        ScreenLayout::ResultButtonBottom + ScreenLayout::ResultButtonSize.y / 2 + kClosingClearance;
    const engine::Rect referenceBand{0, refButtonTop, ref.x, ref.y - refCardBottom - refButtonTop};
    return FitScale(side, referenceBand) > FitScale(band, referenceBand) ? side : band;
}

ViewPlacement ScreenFit::BoardView(glm::vec2 screen, engine::Rect safeArea) const {
    const glm::vec2 ref = ScreenLayout::ReferenceScreen;
    const engine::Rect referenceFree = FreeArea(ref, {0, 0, ref.x, ref.y}, PixelsPerUnit(ref, reference.orthoSize));
    ViewPlacement placed = reference;
    float pixels = PixelsPerUnit(screen, reference.orthoSize);
    for (int sweep = 0; sweep < kFitSweeps; ++sweep) {
        placed = board.Fit(reference, ref, referenceFree, screen, FreeArea(screen, safeArea, pixels));
        pixels = PixelsPerUnit(screen, placed.orthoSize);
    }
    return placed;
}

ViewPlacement ScreenFit::ClosingView(glm::vec2 screen, engine::Rect safeArea) const {
    const glm::vec2 ref = ScreenLayout::ReferenceScreen;
    return closing.Fit(closingReference, ref, ClosingFreeArea(ref, {0, 0, ref.x, ref.y}), screen,
                       ClosingFreeArea(screen, safeArea));
}

}  // namespace house
