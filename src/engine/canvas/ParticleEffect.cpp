/*
 * Simulates particles on the CPU and turns each into a textured quad. Play or OnEnable starts the
 * emission with a burst; OnUpdate then ages and moves the particles, removes the dead, emits new
 * ones at the set rate and asks for a new mesh. BuildMesh only reads the particle list, so
 * whatever changes that list has to call InvalidateMesh. The emission can end while particles
 * still fly, and updates go on until the last is gone.
 */
#include "engine/canvas/ParticleEffect.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The limit holds for each effect by itself.
constexpr std::size_t kMaxParticles = 2000;
/// The share of its life after which a particle without an alpha curve starts to fade.
constexpr float kFadeStart = 0.6F;

float Pick(Vec2 range) {
    return Random::Range(range.x, range.y);
}

template <typename T>
T PickOne(const std::vector<T>& choices) {
    // Without choices this is a default value, for sprites a null reference. The integer Range
    // must leave out its upper bound, or the index could pass the end.
    return choices.empty() ? T() : choices[Random::Range(0, static_cast<int>(choices.size()))];
}

// The unit vector at an angle, counter-clockwise from the right: 90 gives (0, 1).
Vec2 Heading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

}  // namespace

void ParticleEffect::Describe(Type<ParticleEffect>& type) {
    type.Extends<Graphic>()
        .Field("sprites", &ParticleEffect::sprites)
        .Field("colors", &ParticleEffect::colors)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("loop", &ParticleEffect::loop)
        .Field("duration", &ParticleEffect::duration)
        .Field("burst", &ParticleEffect::burst)
        .Field("rate", &ParticleEffect::rate)
        .Field("radius", &ParticleEffect::radius)
        .Field("box", &ParticleEffect::box)
        .Field("direction", &ParticleEffect::direction)
        .Field("spread", &ParticleEffect::spread)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("size", &ParticleEffect::size)
        .Field("rotation", &ParticleEffect::rotation)
        .Field("spin", &ParticleEffect::spin)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("drag", &ParticleEffect::drag)
        .Field("sizeOverLife", &ParticleEffect::sizeOverLife)
        .Field("alphaOverLife", &ParticleEffect::alphaOverLife)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop);
}

ParticleEffect::ParticleEffect() {
    SetRaycastTarget(false);
}

void ParticleEffect::Play() {
    for (const Ref<ParticleEffect>& effect : GetComponentsInChildren<ParticleEffect>()) {
        // StartEmission rather than Play, because Play would walk the descendants again and a
        // nested effect would burst more than once.
        effect->StartEmission();
    }
}

void ParticleEffect::Stop() {
    for (const Ref<ParticleEffect>& effect : GetComponentsInChildren<ParticleEffect>()) {
        effect->Clear();
    }
}

void ParticleEffect::BuildMesh(Mesh& mesh) {
    for (const Particle& particle : mParticles) {
        AddToMesh(mesh, particle);
    }
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) {
        StartEmission();
    }
}

void ParticleEffect::OnDisable() {
    Clear();
}

void ParticleEffect::OnUpdate() {
    // An idle effect leaves here and so does not rebuild its mesh every frame.
    if (!IsPlaying()) {
        return;
    }
    const float seconds = Time::Delta();
    // An exponential makes the drag independent of the frame rate: with a drag of 2, one step of
    // 0.5 seconds and two of 0.25 both leave exp(-1), about 37 percent, of the speed.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : mParticles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity - Vec2(0, gravity * seconds)) * slowing;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    // Removal comes after ageing, so no drawn particle is past its life, and before emission, so
    // the dead make room under the limit. New particles are not aged until the next update.
    std::erase_if(mParticles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (mEmitting) {
        AdvanceEmission(seconds);
    }
    InvalidateMesh();
}

void ParticleEffect::StartEmission() {
    mEmitting = true;
    mElapsed = 0;
    Emit(burst);
    InvalidateMesh();
}

void ParticleEffect::Clear() {
    mEmitting = false;
    mParticles.clear();
    InvalidateMesh();
}

void ParticleEffect::AdvanceEmission(float seconds) {
    // The fraction of a particle is carried over to the next frame. A rate of 50 over 0.05 seconds
    // owes 2.5: two are emitted now and 0.5 stays, so low rates work at high frame rates too.
    mOwed += rate * seconds;
    const int due = static_cast<int>(mOwed);
    mOwed -= static_cast<float>(due);
    Emit(due);
    mElapsed += seconds;
    if (mElapsed >= duration) {
        mEmitting = false;
        // Each round of a loop begins with the burst again, while older particles fly on.
        if (loop) {
            StartEmission();
        }
    }
}

void ParticleEffect::Emit(int count) {
    // Once the limit is reached the rest of the count is dropped, not made up for later.
    for (; count > 0 && mParticles.size() < kMaxParticles; --count) {
        // With a direction of 90 and a spread of 90 the angles run from 45 to 135.
        const Vec2 heading = Heading(direction + Random::Range(-spread, spread) / 2);
        const Vec2 inBox{Random::Value() - 0.5F, Random::Value() - 0.5F};
        // Position and velocity share one heading, so with a positive speed particles leave the
        // ring outwards. The lower limit on the lifetime keeps AddToMesh from dividing by zero.
        mParticles.push_back({.position = heading * Pick(radius) + inBox * box,
                              .velocity = heading * Pick(speed),
                              .age = 0,
                              .lifetime = std::max(Pick(lifetime), 0.001F),
                              .size = Pick(size),
                              .rotation = Pick(rotation),
                              .spin = Pick(spin),
                              .color = PickOne(colors),
                              .sprite = PickOne(sprites)});
    }
}

void ParticleEffect::AddToMesh(Mesh& mesh, const Particle& particle) const {
    const float life = particle.age / particle.lifetime;
    Color color = particle.color * GetColor();
    // Without a curve alpha is 1 up to 0.6 of the life, 0.5 at 0.8 and 0 at the end.
    color.a *= alphaOverLife.IsEmpty() ? InverseLerp(1, kFadeStart, life) : alphaOverLife.Evaluate(life);
    Vec2 half(particle.size * (sizeOverLife.IsEmpty() ? 1 : sizeOverLife.Evaluate(life)) / 2);
    Bounds uv{Vec2(0), Vec2(1)};
    if (const Sprite* sprite = particle.sprite.Get()) {
        mesh.SetTextureOf(*sprite);
        // The longer side gets the particle's size and the other keeps the proportion: a sprite of
        // 200 by 100 at size 40 has half extents of 20 by 10.
        half *= sprite->Size() / std::max(sprite->Size().x, sprite->Size().y);
        uv = {sprite->UvMin(), sprite->UvMax()};
    }
    auto corners = QuadCorners({-half, half}, Color32::From(color), uv);
    const Vec2 right = Heading(particle.rotation);
    for (Vertex& corner : corners) {
        // Turns the corner about the particle's centre, using the turned x axis and its
        // perpendicular. At 90 degrees the corner (20, 10) goes to (-10, 20).
        corner.position =
            particle.position + right * corner.position.x + Vec2(-right.y, right.x) * corner.position.y;
    }
    mesh.AddPolygon(corners);
}

}  // namespace engine
