// One burst of currency icons flying to a panel: they appear at the start point, scatter a little
// (0.1 s in, over 0.2 s), then shrink to their size while gathering on the target (the rest of the
// flight), which gets a punch on arrival. The flight runs on the shared routine scheduler in game
// time, so it goes on when the panel that started it goes away, and stops with the shared
// routines.
//
//   CurrencyParticleFlow(0.7f, 1.2f, 0.05f, 10, change)
//       .MoveFromTo("coin", chestWorldPosition, *panelIcon, panel->transform(), onArrival);
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace orvo {

class CurrencyParticleFlow {
public:
    // Run on arrival with the amount the flow carries.
    using Arrival = std::function<void(std::optional<double>)>;

    static constexpr float APPEAR_SECONDS = 0.1f;
    static constexpr float SCATTER_SECONDS = 0.2f;
    static constexpr float PUNCH_SECONDS = 0.3f;
    static constexpr float PUNCH = 1.25f;
    static constexpr int PUNCH_VIBRATO = 4;
    static constexpr float SETTLE_SECONDS = 0.1f;
    // The canvas plane distance the scatter is measured in, at most.
    static constexpr float MAX_SCATTER_DISTANCE = 50;

    // The whole flight; what is left of it after each step.
    float time;
    float startScale;
    // The scatter, as a fraction of the canvas plane distance, each way.
    float randomizePosition;
    int count;
    std::optional<double> currencyAmount;

    CurrencyParticleFlow(float flightTime, float scale, float spread, int particles = 1,
                         std::optional<double> amount = std::nullopt)
        : time(flightTime), startScale(scale), randomizePosition(spread), count(particles), currencyAmount(amount) {}

    // From a point of the main camera's world, shown at the same place of the UI camera's world.
    engine::RoutineHandle MoveFromTo(const std::string& sprite, glm::vec3 fromWorldPosition,
                                     engine::ui::RectTransform& to, engine::Transform& parent, Arrival onComplete);
    // From where a rectangle stands; it is moved to the last sibling place first.
    engine::RoutineHandle MoveFromTo(const std::string& sprite, engine::ui::RectTransform& from,
                                     engine::ui::RectTransform& to, engine::Transform& parent, Arrival onComplete);

private:
    static engine::Routine Flight(CurrencyParticleFlow flow, std::string sprite, glm::vec3 start,
                                  engine::Ref<engine::ui::RectTransform> to, engine::Ref<engine::Transform> parent,
                                  Arrival onComplete);
};

}  // namespace orvo
