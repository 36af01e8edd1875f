// Debug drawing of rays and arcs as line segments. Lines go to the sink a debug overlay installs;
// with none installed (a shipped game) drawing does nothing.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace orvo {

struct GizmoLine {
    glm::vec3 from;
    glm::vec3 to;
    engine::Color color;
};

class OrvoGizmos {
public:
    using Sink = std::function<void(const GizmoLine&)>;
    // Replaces the sink; an empty one switches drawing off. The process reset removes it.
    static void SetSink(Sink sink);

    // One line from origin to origin + direction.
    static void DrawRay(glm::vec3 origin, glm::vec3 direction, engine::Color color = engine::colors::White);

    // The outline of a circular sector on the XZ plane around position: a line out to the arc,
    // maxSteps segments along it, and a line back. The arc spans anglesRange degrees centred on
    // direction. maxSteps below 1 is an std::invalid_argument.
    static void DrawWireArc(glm::vec3 position, glm::vec3 direction, float anglesRange, float radius, int maxSteps = 20,
                            engine::Color color = engine::colors::White);

    // The heading of direction on the XZ plane, in degrees from +x towards +z.
    static float GetAnglesFromDir(glm::vec3 direction);
};

}  // namespace orvo
