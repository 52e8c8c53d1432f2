#pragma once

#include "engine/assets/Sprite.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/Curve.h"

namespace engine {

/// Throws out small sprites from its object's origin. Its colour is the particles' start colour. Effects on
/// descendants play and stop with it. Each public field has its own name in scene data; a range is [from,
/// to].
class ParticleEffect : public Graphic {
public:
    static void Describe(Type<ParticleEffect>& type);

    ParticleEffect();

    /// Starts emitting afresh; particles in flight fly on.
    void Play();
    /// Ends the emission and removes all particles.
    void Stop();
    /// Whether it emits or still has particles.
    bool IsPlaying() const { return mEmitting || !mParticles.empty(); }
    std::size_t ParticleCount() const { return mParticles.size(); }

    /// Each particle shows one of these; with none it is a square.
    std::vector<Ref<Sprite>> sprites;
    /// Each particle takes one of these, times the effect's colour.
    std::vector<Color> colors;

    bool playOnEnable = false;
    bool loop = false;
    /// Seconds of emission.
    float duration = 1;
    /// Particles at the start of the emission, and per second during it.
    int burst = 20;
    float rate = 0;

    /// Particles start on a ring of this range of radii, plus anywhere in a box of this size.
    Vec2 radius{0, 0};
    Vec2 box{0, 0};
    /// They fly towards `direction` (degrees, 90 is up), give or take half the spread.
    float direction = 90;
    float spread = 360;

    Vec2 lifetime{0.6F, 1};
    Vec2 speed{200, 400};
    Vec2 size{20, 40};
    /// Degrees at the start, and per second.
    Vec2 rotation{0, 360};
    Vec2 spin{0, 0};
    /// Units per second squared, downwards.
    float gravity = 0;
    /// How quickly the air slows a particle, per second.
    float drag = 0;
    /// Factors over a particle's life, from 0 to 1. Without keys it keeps its size and fades towards the end.
    Curve sizeOverLife;
    Curve alphaOverLife;

protected:
    void BuildMesh(Mesh& mesh) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        Color color;
        Ref<Sprite> sprite;
    };

    void StartEmission();
    void Clear();
    void Emit(int count);
    void AdvanceEmission(float seconds);
    void AddToMesh(Mesh& mesh, const Particle& particle) const;

    std::vector<Particle> mParticles;
    bool mEmitting = false;
    float mElapsed = 0;
    float mOwed = 0;
};

}  // namespace engine
