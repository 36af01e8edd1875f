// Where the level's two views stand on a given screen: the board while the level plays, inside the
// area the top cards and the tray leave free, and the finished house with its garden at the end,
// inside the largest area the won window's card and next button leave free. A plain value: the
// scene's ScreenFrame places the camera with it, and a picture check can ask where things stand.
//
// The level's camera data and the house's closing view are the placements for the 540 × 960
// portrait reference; on that screen both views are exactly what the data gives.
#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/core/Application.h"
#include "game/house/ViewFit.h"

namespace house {

struct ScreenFit {
    ViewPlacement reference;         // the level's camera data
    ViewFit board;                   // the board's box
    ViewPlacement closingReference;  // the end sequence's view on the reference screen
    ViewFit closing;                 // the finished house with its roof and garden
    // Reference pixels the interface keeps at the top of the safe area while the level plays.
    float topReserve = 0;
    float trayReach = 1;  // how far a tray room reaches from its slot, turned any way
    // Boxes beside the board (the garden's back bushes) that stand clear of the top cards, which
    // are this many reference pixels wide and centred; the board's view moves down or shrinks so
    // that none reaches under them.
    std::array<ViewFit, 2> clearOfCards;
    float cardWidth = 0;

    // The free area the board is fitted into on a screen, for a camera of this scale.
    engine::Rect FreeArea(glm::vec2 screen, engine::Rect safeArea, float pixelsPerUnit) const;
    // The tray band's height in pixels on a screen, for a camera of this scale.
    float TrayPixels(glm::vec2 screen, float pixelsPerUnit) const;
    // The free area the finished house is fitted into: between the won card and the next button
    // across the safe area or, where that leaves more room (a landscape screen), beside them.
    engine::Rect ClosingFreeArea(glm::vec2 screen, engine::Rect safeArea) const;

    ViewPlacement BoardView(glm::vec2 screen, engine::Rect safeArea) const;
    ViewPlacement ClosingView(glm::vec2 screen, engine::Rect safeArea) const;

private:
    ViewPlacement KeepClearOfCards(ViewPlacement placed, glm::vec2 screen, engine::Rect safeArea) const;
};

}  // namespace house
