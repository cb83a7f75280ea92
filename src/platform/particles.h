#pragma once
// Particle effects, simulated on the CPU and drawn as camera-facing sprites.
//
// A ParticleSystem component holds an effect's settings as modules (main,
// emission, shape, colour and size over lifetime, rotation, velocity
// limits, collision, renderer) and a timeline: Play, Stop (emitting, or
// emitting and clearing), Clear, Pause, playback time, emission on and off.
// Operations reach the systems of the object's children too, so an effect
// built as a small hierarchy plays as one.
//
// The ParticleSystemManager (an engine system, after Update) steps every
// active system each frame: particles live in a fixed array per system, in
// birth order, and new ones are numbered across all systems so a global cap
// on live particles can remove the oldest first. Each system draws its
// randomness from its own generator, seeded from Random when it is made, so
// runs with a fixed seed repeat exactly. With collision on, every particle
// casts a ray along its move through the physics world; hits bounce it and
// are kept as collision events for the frame and, if asked, reported to the
// behaviours of both objects through OnParticleCollision.
//
// The ParticleRenderPass draws the live particles of every system as
// instanced billboards (or streaks stretched along their motion), additive
// or alpha blended (alpha sorted back to front), with soft round or smoky
// sprites generated at start-up.
#include "platform/particles/gradient.h"
#include "platform/particles/min_max.h"
#include "platform/particles/particle.h"
#include "platform/particles/particle_collision_event.h"
#include "platform/particles/particle_modules.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_manager.h"
