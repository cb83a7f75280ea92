/*
 * Builds the break effects of the props and keeps one template per kind. PropBreakEffect looks up
 * the slot for a kind and, if it is empty, makes a template whose builder calls Build. Build picks
 * the sound, lifetime and shake through OneShotRoot and then adds particles with the shared
 * presets. Since the roots carry OneShotEffect instead of GfxEffect, these effects don't go
 * through the pool.
 */
#include "content/effects/prop_effects.h"

#include <array>
#include <memory>

#include "content/effects/effect_parts.h"
#include "content/sounds/sound_library.h"
#include "platform/particles.h"
#include "presentation/one_shot_effect.h"

namespace rubble::Effects {
namespace {
using namespace parts;

// Only stores the settings on the component; no particles are added, so each case must add its
// own. The lifetime has to cover the longest particle, such as 4 s of smoke in the barrel's 4.5 s.
SceneObject* OneShotRoot(const char* sound, float lifetime, float shake) {
  auto* root = SceneObject::Create("effect");
  auto* fx = root->AddComponent<OneShotEffect>();
  fx->_sound = SoundLibrary::Get(sound);
  fx->_lifetime = lifetime;
  fx->_shakeAmount = shake;
  return root;
}

// The first system sits on the root and the others on children, so each keeps its own settings and
// burst.
SceneObject* Build(PropBreak kind) {
  switch (kind) {
    case PropBreak::Crate: {
      auto* root = OneShotRoot(sounds::CrateBreak, 3, 0.05f);
      Chunks(AddSystem(root), 22, Color(0.72f, 0.52f, 0.3f), 6);
      Smoke(Child(root, "dust"), 6, 1.6f, 1.6f, kDust, 1.5f);
      return root;
    }
    case PropBreak::Barrel: {
      auto* root = OneShotRoot(sounds::BarrelBlast, 4.5f, 0.4f);
      Fireball(AddSystem(root), 26, 3.2f, 0.9f, 7);
      Sparks(Child(root, "sparks"), 36, 13, 1.1f);
      Smoke(Child(root, "smoke"), 14, 3, 4, kSmoke, 2.5f);
      Chunks(Child(root, "shell"), 10, Color(0.8f, 0.2f, 0.15f), 8);
      return root;
    }
    case PropBreak::WreckingBall: {
      auto* root = OneShotRoot(sounds::WreckingBallClang, 3, 0.3f);
      Sparks(AddSystem(root), 40, 9, 0.9f);
      Chunks(Child(root, "iron"), 14, Color(0.25f, 0.26f, 0.3f), 6);
      Smoke(Child(root, "dust"), 8, 2.5f, 2.5f, kDust, 2);
      return root;
    }
    case PropBreak::Container: {
      auto* root = OneShotRoot(sounds::ContainerCrunch, 3.5f, 0.25f);
      Chunks(AddSystem(root), 26, Color(0.85f, 0.42f, 0.16f), 7);
      Sparks(Child(root, "sparks"), 20, 8, 0.7f);
      Smoke(Child(root, "dust"), 12, 3.2f, 3, kDust, 2);
      return root;
    }
    case PropBreak::Beam: {
      auto* root = OneShotRoot(sounds::BeamClang, 3, 0.15f);
      Sparks(AddSystem(root), 34, 10, 0.8f);
      Chunks(Child(root, "steel"), 10, Color(0.6f, 0.25f, 0.15f), 6);
      return root;
    }
    case PropBreak::Boulder: {
      auto* root = OneShotRoot(sounds::BoulderCrumble, 4, 0.35f);
      Chunks(AddSystem(root), 34, Color(0.5f, 0.47f, 0.43f), 7);
      Smoke(Child(root, "dust"), 16, 3.5f, 4, kDust, 2.5f);
      return root;
    }
  }
  // Reached only by a value outside the enum: a crate sound with no particles and no shake, so the
  // caller still gets a valid object.
  return OneShotRoot(sounds::CrateBreak, 3, 0);
}
}  // namespace

const Template& PropBreakEffect(PropBreak kind) {
  // Indexed by the enum's value, so the names must stay in the order of PropBreak. A new kind
  // needs a name here, a larger size for both arrays and a case in Build.
  static const std::array<const char*, 6> names = {"CrateBreak",      "BarrelBreak",
                                                   "WreckingBallHit", "ContainerBreak",
                                                   "BeamBreak",       "BoulderBreak"};
  static std::array<std::unique_ptr<Template>, 6> made;
  auto& slot = made[static_cast<size_t>(kind)];
  // Made on first use and kept for the rest of the program, so the returned reference stays valid.
  // The lambda captures kind by value because the template can run it after this call has
  // returned.
  if (!slot)
    slot = std::make_unique<Template>(names[static_cast<size_t>(kind)],
                                      [kind] { return Build(kind); });
  return *slot;
}

}  // namespace rubble::Effects
