// Ray and arc lines for the debug overlay.
#include "framework/core/OrvoGizmos.h"

#include <cmath>
#include <stdexcept>

#include <glm/trigonometric.hpp>

#include "engine/core/Context.h"

namespace orvo {
namespace {

// Turns rays and arcs into single line segments and hands each to one callback held in the engine
// context, so every drawing call sees the sink set last. With an empty sink the drawing calls
// return without output. The arc is built from a heading in degrees and walked point by point.
struct GizmoSink {
    OrvoGizmos::Sink sink;
};

OrvoGizmos::Sink& CurrentSink() { return engine::ContextState<GizmoSink>().sink; }

}  // namespace

void OrvoGizmos::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void OrvoGizmos::DrawRay(glm::vec3 origin, glm::vec3 direction, engine::Color color) {
    if (const Sink& sink = CurrentSink()) sink({origin, origin + direction, color});
}

void OrvoGizmos::DrawWireArc(glm::vec3 position, glm::vec3 direction, float anglesRange, float radius, int maxSteps,
                             engine::Color color) {
    // Checked before the sink, so a bad count throws even when drawing is off, and the division
    // below never meets zero.
    if (maxSteps < 1) throw std::invalid_argument("DrawWireArc: maxSteps must be at least 1");
    const Sink& sink = CurrentSink();
    if (!sink) return;
    const float step = anglesRange / static_cast<float>(maxSteps);
    const float first = GetAnglesFromDir(direction) - anglesRange / 2;
    glm::vec3 previous = position;
    // Runs maxSteps + 1 times because the first line leaves the centre. Heading 0, range 90 and 2
    // steps give points at -45, 0 and 45 degrees.
    for (int i = 0; i <= maxSteps; ++i) {
        const float radians = glm::radians(first + step * static_cast<float>(i));
        const glm::vec3 point = position + glm::vec3(radius * std::cos(radians), 0, radius * std::sin(radians));
        sink({previous, point, color});
        previous = point;
    }
    sink({previous, position, color});
}

float OrvoGizmos::GetAnglesFromDir(glm::vec3 direction) { return glm::degrees(std::atan2(direction.z, direction.x)); }

}  // namespace orvo
