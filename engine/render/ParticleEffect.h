// A particle effect: when it plays, for how long, whether it loops, and how it emits. The emission
// settings are data the renderer reads to draw particles; this component keeps the playing state
// and its clock. A playing effect advances with scaled time and, when it does not loop, stops by
// itself once its duration has passed. "Children" are the effects on the objects below it.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

struct ParticleEmission {
    float rateOverTime = 10;  // particles a second while playing
    int burstCount = 0;       // particles at the start of each cycle
    float startLifetime = 1;  // seconds a particle lives
    float startSpeed = 1;     // world units a second
    float startSize = 0.1f;   // world units
    Color startColor = colors::White;
    float shapeRadius = 0.5f;  // particles start within this sphere
    int maxParticles = 100;
    // Each particle takes one of these at random; empty: startColor.
    std::vector<Color> colors;
    glm::vec3 gravity{0};  // world units a second per second, pulling every particle
    float spinSpeed = 0;   // at most this many degrees a second, either way, per particle
    float aspect = 1;      // width over height of a particle (confetti strips are wider)
};

struct ParticleEffectSettings {
    float duration = 1;  // seconds of one cycle; more than 0
    bool loop = false;
    bool playOnEnable = false;  // play whenever the component becomes enabled on an active object
    ParticleEmission emission;
};

class ParticleEffect : public Component {
public:
    // Settings that cannot play (duration not above 0, negative counts or rates) throw
    // std::invalid_argument.
    explicit ParticleEffect(const ParticleEffectSettings& settings = {});

    const ParticleEffectSettings& settings() const { return _settings; }
    void SetSettings(const ParticleEffectSettings& settings);
    float duration() const { return _settings.duration; }
    bool loop() const { return _settings.loop; }

    // Starts from the beginning unless it already plays. An effect that is disabled or on an
    // inactive object cannot play: it logs a warning; with children, the inactive ones are skipped.
    void Play(bool withChildren = true);
    // Stops and rewinds.
    void Stop(bool withChildren = true);
    // This effect, or with children any effect below it, is playing.
    bool IsPlaying(bool withChildren = false) const;
    // Seconds into the current cycle.
    float time() const { return _time; }
    // Cycles completed since it last started (a looping effect counts on).
    int completedCycles() const { return _completedCycles; }

    // Effects enabled on active objects, in the order they were enabled: what the renderer draws.
    static const std::vector<ParticleEffect*>& all();

    // Keep the list above; subclasses cannot replace them.
    void OnEnable() final;
    void OnDisable() final;
    void OnUpdate() override;

private:
    void PlaySelf();
    void StopSelf();

    ParticleEffectSettings _settings;
    bool _playing = false;
    float _time = 0;
    int _completedCycles = 0;
    int64_t _startFrame = -1;  // the clock first advances on the frame after the one it started in
};

}  // namespace engine
