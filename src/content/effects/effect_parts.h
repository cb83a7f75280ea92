#pragma once
// The building blocks every particle look is assembled from: a pooled root,
// child systems, bursts, and the recurring kinds of particle (smoke,
// fireballs, sparks, chunks). Shared by the effect files of this folder.
#include "platform/particles.h"
#include "platform/scene.h"

namespace rubble::Effects::parts {

// A one-shot system in world space that emits only by bursts.
ParticleSystem* AddSystem(SceneObject* o);
ParticleSystem* Child(SceneObject* root, const char* name);
// A pooled effect root that recycles itself after `lifetime` (+ `fade`).
SceneObject* EffectRoot(float lifetime, float fade = -1);
void Burst(ParticleSystem* ps, int count, float time = 0);
Gradient FadeOut(const Color& c);
Gradient Flame();
void Smoke(ParticleSystem* ps, int count, float size, float life, const Color& c, float speed);
void Fireball(ParticleSystem* ps, int count, float size, float life, float speed);
void Sparks(ParticleSystem* ps, int count, float speed, float life);
void Chunks(ParticleSystem* ps, int count, const Color& c, float speed);

inline const Color kDust{0.62f, 0.6f, 0.57f, 0.75f};
inline const Color kSmoke{0.25f, 0.23f, 0.22f, 0.8f};

}  // namespace rubble::Effects::parts
