// What a canvas drawn through a camera (screen-space camera and world-space canvases) needs from
// that camera: conversion between world points and screen points. Screen points are pixels with
// the origin at the bottom-left; their z is the distance in front of the camera along its view.
#pragma once

#include <glm/vec3.hpp>

namespace engine::ui {

class CanvasCamera {
public:
    virtual ~CanvasCamera() = default;
    virtual glm::vec3 WorldToScreenPoint(glm::vec3 world) const = 0;
    virtual glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const = 0;
};

}  // namespace engine::ui
