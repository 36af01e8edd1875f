// The two views of a level fitted to a screen, and the free areas they are fitted into.
#include "game/assembly/ScreenFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// A box's rectangle on the screen (pixels, origin bottom-left) under a placement.
engine::Rect OnScreen(const ViewFit& box, const ViewPlacement& view, glm::vec2 screen) {
    const glm::vec3 right = view.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = view.rotation * glm::vec3(0, 1, 0);
    const float pixels = PixelsPerUnit(screen, view.orthoSize);
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? box.boundsMax.x : box.boundsMin.x,
                          (corner & 2) ? box.boundsMax.y : box.boundsMin.y,
                          (corner & 4) ? box.boundsMax.z : box.boundsMin.z);
        const glm::vec2 at =
            screen / 2.0f + glm::vec2(glm::dot(p - view.position, right), glm::dot(p - view.position, up)) * pixels;
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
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
    return KeepClearOfCards(placed, screen, safeArea);
}

ViewPlacement ScreenFit::KeepClearOfCards(ViewPlacement placed, glm::vec2 screen, engine::Rect safeArea) const {
    const float pixels = PixelsPerUnit(screen, placed.orthoSize);
    const engine::Rect free = FreeArea(screen, safeArea, pixels);
    const float cardsBottom = free.y + free.height;
    const float half = cardWidth / 2 * ScreenLayout::Scale(screen);
    float lift = 0;
    float top = cardsBottom;
    for (const ViewFit& box : clearOfCards) {
        const engine::Rect at = OnScreen(box, placed, screen);
        const bool under = at.x < screen.x / 2 + half && at.x + at.width > screen.x / 2 - half;
        if (under && at.y + at.height - cardsBottom > lift) {
            lift = at.y + at.height - cardsBottom;
            top = at.y + at.height;
        }
    }
    if (!(lift > 0)) return placed;
    // Down first, as far as the board's room above the tray allows; then smaller, about the free
    // area's bottom middle, so that the rest of the way is made up.
    const glm::vec3 up = placed.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 right = placed.rotation * glm::vec3(1, 0, 0);
    const float room = std::max(0.0f, OnScreen(board, placed, screen).y - free.y);
    const float down = std::min(lift, room);
    placed.position += up * (down / pixels);
    top -= down;
    if (lift > down && top > free.y) {
        const float shrink = (cardsBottom - free.y) / (top - free.y);
        const glm::vec2 pivot = glm::vec2(screen.x / 2, free.y) - screen / 2.0f;
        const glm::vec2 move = pivot / pixels - pivot / (pixels * shrink);
        placed.position += right * move.x + up * move.y;
        placed.orthoSize /= shrink;
    }
    return placed;
}

ViewPlacement ScreenFit::ClosingView(glm::vec2 screen, engine::Rect safeArea) const {
    const glm::vec2 ref = ScreenLayout::ReferenceScreen;
    return closing.Fit(closingReference, ref, ClosingFreeArea(ref, {0, 0, ref.x, ref.y}), screen,
                       ClosingFreeArea(screen, safeArea));
}

}  // namespace house
