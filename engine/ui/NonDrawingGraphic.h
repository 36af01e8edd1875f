// An invisible hit area: it catches the pointer over its rectangle like any element and draws
// nothing, so a button can be larger than its picture or a panel can swallow touches.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine::ui {

class NonDrawingGraphic : public Graphic {
public:
    bool drawsGeometry() const override { return false; }
};

}  // namespace engine::ui
