// The particle effect's playing state and clock.
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Runs each effect's clock and keeps the list of enabled effects. Play and Stop pick the effects
// to act on and leave the state change to PlaySelf and StopSelf, which OnEnable, OnDisable and
// OnUpdate use as well. OnUpdate then advances the time, counts finished cycles and ends an effect
// that does not loop. Settings pass through Checked before they are stored, so the clock can
// divide by the duration.
std::vector<ParticleEffect*>& Effects() { return ContextState<std::vector<ParticleEffect*>>(); }

const ParticleEffectSettings& Checked(const ParticleEffectSettings& s) {
    auto require = [](bool ok, const char* what) {
        if (!ok) throw std::invalid_argument(std::string("particle effect: ") + what);
    };
    // NaN fails the comparison and infinity fails isfinite, so both are refused.
    require(s.duration > 0 && std::isfinite(s.duration), "duration must be a positive number of seconds");
    const ParticleEmission& e = s.emission;
    require(e.rateOverTime >= 0 && e.burstCount >= 0 && e.maxParticles >= 0, "emission counts cannot be negative");
    require(e.startLifetime >= 0 && e.startSize >= 0 && e.shapeRadius >= 0,
            "lifetime, size and radius cannot be negative");
    require(e.aspect > 0 && std::isfinite(e.aspect), "aspect must be a positive number");
    return s;
}
}  // namespace

ParticleEffect::ParticleEffect(const ParticleEffectSettings& settings) : _settings(Checked(settings)) {}

// Checked throws before the assignment, so refused settings leave the old ones in place. The clock
// is not reset.
void ParticleEffect::SetSettings(const ParticleEffectSettings& settings) { _settings = Checked(settings); }

void ParticleEffect::Play(bool withChildren) {
    if (!isActiveAndEnabled()) {
        Log::Warning("The particle effect on '{}' cannot play while it is disabled or its object is inactive.", name());
        // With children the call goes on, since effects below may still be able to play.
        if (!withChildren) return;
    }
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleEffect* effect : GetComponentsInChildren<ParticleEffect>())
        if (effect->isActiveAndEnabled()) effect->PlaySelf();
}

void ParticleEffect::Stop(bool withChildren) {
    if (!withChildren) {
        StopSelf();
        return;
    }
    // Inactive ones are already stopped: disabling stops an effect.
    for (ParticleEffect* effect : GetComponentsInChildren<ParticleEffect>(true)) effect->StopSelf();
}

bool ParticleEffect::IsPlaying(bool withChildren) const {
    if (_playing || !withChildren) return _playing;
    for (ParticleEffect* effect : GetComponentsInChildren<ParticleEffect>())
        if (effect->_playing) return true;
    return false;
}

void ParticleEffect::PlaySelf() {
    // A second Play neither rewinds the clock nor clears the cycle count.
    if (_playing) return;
    _playing = true;
    _time = 0;
    _completedCycles = 0;
    _startFrame = Time::frameCount();
}

void ParticleEffect::StopSelf() {
    // The cycle count is kept, so it can still be read after the effect ends; PlaySelf clears it.
    _playing = false;
    _time = 0;
}

const std::vector<ParticleEffect*>& ParticleEffect::all() { return Effects(); }

void ParticleEffect::OnEnable() {
    Effects().push_back(this);
    if (_settings.playOnEnable) PlaySelf();
}

void ParticleEffect::OnDisable() {
    auto& list = Effects();
    if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
    StopSelf();
}

void ParticleEffect::OnUpdate() {
    // A Play during this frame's updates starts counting next frame, whichever order the
    // components run in.
    if (!_playing || Time::frameCount() == _startFrame) return;
    _time += Time::deltaTime();
    const float duration = _settings.duration;
    if (_time < duration) return;
    if (!_settings.loop) {
        // Counted once however far the frame overshot the duration.
        ++_completedCycles;
        StopSelf();
        return;
    }
    // One long frame may pass several cycles.
    const float cycles = std::floor(_time / duration);
    // With a duration of 2 and a time of 5, two cycles are counted and the clock goes on at 1.
    _completedCycles += static_cast<int>(cycles);
    _time = std::max(0.0f, _time - cycles * duration);
    // Rounding can leave the remainder at the duration or just below zero; the clock stays from 0
    // up to, but not including, the duration.
    if (_time >= duration) _time = 0;
}

}  // namespace engine
