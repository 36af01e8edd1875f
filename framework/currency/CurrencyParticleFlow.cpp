// The flight of a burst of currency icons.
#include "framework/currency/CurrencyParticleFlow.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/core/Vector3Extentions.h"

namespace orvo {

// Turns a burst request into a routine on the shared scheduler. Both overloads fix the start
// position at the call and pass a copy of the flow to Flight, which creates the icons, scatters
// them, gathers them on the target and then reports the arrival. Objects may disappear between
// these steps, so Flight looks icons and target up again through their Refs after a wait.
engine::RoutineHandle CurrencyParticleFlow::MoveFromTo(const std::string& sprite, glm::vec3 fromWorldPosition,
                                                       engine::ui::RectTransform& to, engine::Transform& parent,
                                                       Arrival onComplete) {
    const glm::vec3 start = Orvo::GetSystem<CameraSystem>()->FromMainWorldPointToUIWorldPoint(fromWorldPosition);
    return engine::SharedRoutines::Start(Flight(*this, sprite, start, &to, &parent, std::move(onComplete)));
}

engine::RoutineHandle CurrencyParticleFlow::MoveFromTo(const std::string& sprite, engine::ui::RectTransform& from,
                                                       engine::ui::RectTransform& to, engine::Transform& parent,
                                                       Arrival onComplete) {
    from.SetAsLastSibling();
    return engine::SharedRoutines::Start(Flight(*this, sprite, from.position(), &to, &parent, std::move(onComplete)));
}

// The parameters are values and Refs because the routine outlives the call that started it; a
// reference to the caller's string or flow would dangle after the first wait.
engine::Routine CurrencyParticleFlow::Flight(CurrencyParticleFlow flow, std::string sprite, glm::vec3 start,
                                             engine::Ref<engine::ui::RectTransform> to,
                                             engine::Ref<engine::Transform> parent, Arrival onComplete) {
    namespace tw = engine::tween;
    std::vector<engine::Ref<engine::SceneObject>> particles;
    engine::ui::Canvas* canvas = parent ? engine::ui::Canvas::Enclosing(*parent.Get()) : nullptr;
    // Without a parent or a target no icons are made, but the waits still pass and onComplete
    // still runs.
    if (engine::Transform* under = parent.Get(); under && to) {
        // A negative count cast to size_t would ask for an enormous reservation.
        particles.reserve(static_cast<size_t>(std::max(flow.count, 0)));
        for (int i = 0; i < flow.count; ++i) {
            auto* object = engine::SceneObject::Create<engine::ui::RectTransform>("CurrencyParticle");
            auto* image = object->AddComponent<engine::ui::Image>();
            image->SetSprite(sprite);
            image->SetRaycastTarget(false);
            engine::ui::RectTransform& rect = engine::ui::RectOf(*object);
            rect.SetSizeDelta(to->sizeDelta());
            if (canvas) rect.SetPosition(canvas->transform().position());
            rect.SetParent(under);
            // Placed after SetParent, since the anchored position is relative to the parent.
            // Zeroing its z then puts the icon in the parent's plane.
            rect.SetPosition(start);
            rect.SetAnchoredPosition3D(Vector3Extentions::ZeroZ(rect.anchoredPosition3D()));
            rect.SetLocalScale(glm::vec3(flow.startScale));
            particles.emplace_back(object);
        }
    }
    // time is spent step by step: a 0.7 s flight has 0.6 left here, and 0.4 for gathering after
    // the scatter. A flight must therefore be longer than 0.3 s to leave time for gathering.
    flow.time -= APPEAR_SECONDS;
    co_await engine::Seconds{APPEAR_SECONDS};

    // A plane distance of 20 is used as it is, while 100 or no canvas gives 50. With a spread of
    // 0.05 and a distance of 50, an icon moves up to 2.5 units each way along its own axes.
    const float distance = std::min(canvas ? canvas->planeDistance() : MAX_SCATTER_DISTANCE, MAX_SCATTER_DISTANCE);
    for (const engine::Ref<engine::SceneObject>& particle : particles)
        if (engine::SceneObject* object = particle.Get()) {
            engine::Transform& t = object->transform();
            const float up = engine::Random::Range(-flow.randomizePosition, flow.randomizePosition);
            const float right = engine::Random::Range(-flow.randomizePosition, flow.randomizePosition);
            tw::Move(t, t.position() + t.up() * up * distance + t.right() * right * distance, SCATTER_SECONDS);
        }
    flow.time -= SCATTER_SECONDS;
    co_await engine::Seconds{SCATTER_SECONDS};

    for (const engine::Ref<engine::SceneObject>& particle : particles)
        if (engine::SceneObject* object = particle.Get()) {
            // The icons reach normal size halfway through the gathering, after 0.2 of 0.4 s. The
            // target's position is read once, so a target that moves during the flight is not
            // followed.
            tw::Scale(object->transform(), 1.0f, flow.time * 0.5f);
            if (to) tw::Move(object->transform(), to->position(), flow.time);
        }
    co_await engine::Seconds{flow.time};

    if (engine::ui::RectTransform* target = to.Get()) {
        // Ends the target's running tweens so that bursts landing close together do not stack
        // their punches. A punch cut short can leave the target off its size, which the closing
        // tween to scale 1 corrects.
        tw::KillByTarget(*target);
        tw::PunchScale(*target, glm::vec3(PUNCH), PUNCH_SECONDS, PUNCH_VIBRATO, 1).OnComplete([to] {
            if (engine::ui::RectTransform* settled = to.Get()) tw::Scale(*settled, 1.0f, SETTLE_SECONDS);
        });
    }
    for (const engine::Ref<engine::SceneObject>& particle : particles)
        if (engine::SceneObject* object = particle.Get()) engine::Destroy(object);
    // The amount was stored when the flight began: its counters hear of it even when the icons
    // had nowhere to fly.
    if (onComplete) onComplete(flow.currencyAmount);
}

}  // namespace orvo
