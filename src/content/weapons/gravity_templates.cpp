/*
 * Builds the two gravity weapons, their swirling look and the effects they spawn. Each template's
 * lambda adds the weapon component to a new root, sets its tuning, then passes it with a
 * VortexLook to BuildVortex, which hangs the core, disc and sparks under that root. Only the
 * vortex node is stored back in the weapon, as the handle through which it scales core and disc.
 * The vanish wisp and the blast are templates of their own, which the weapons refer to through
 * their GfxEffect component.
 */
#include "content/weapons/gravity_templates.h"

#include "content/effects/effect_parts.h"
#include "content/effects/energy_burst.h"
#include "content/meshes/vortex_meshes.h"
#include "content/sounds/sound_library.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/framework/spin.h"
#include "weapons/gravity/antimatter_explosion.h"
#include "weapons/gravity/black_hole.h"

namespace rubble::WeaponTemplates {
namespace {
using namespace Effects::parts;

// What sets one vortex apart from another; BuildVortex supplies the rest. Callers fill it with a
// positional brace list, so the field order matters: swapping two neighbouring floats or colours
// would still compile and only show on screen.
struct VortexLook {
  Color32 core, accent;
  float coreRadius;
  std::vector<Color32> disc;
  // In both looks the disc begins 0.1 outside the core: 1.7 around a core of 1.6, and 1.5 around
  // one of 1.4.
  float discInner, discOuter;
  Color swirlFrom, swirlTo;
  float swirlRadius;
};

// Makes a new material on each call, so core and disc don't share one and can be altered apart.
void AddMesh(SceneObject* o, std::shared_ptr<Mesh> mesh, const char* shader) {
  o->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  o->AddComponent<MeshRenderer>()->sharedMaterial = std::make_shared<Material>(shader);
}

// Turns the object about z, the sign choosing the sense. At -140 degrees per second a full turn
// takes about 2.6 seconds.
void AddSpin(SceneObject* o, float degreesPerSecond) {
  auto* spin = o->AddComponent<Spin>();
  spin->_axis = {0, 0, 1};
  spin->_degreesPerSecond = degreesPerSecond;
}

// The vortex every gravity weapon wears: core and disc under `_vortex` (the
// weapon scales them), and sparks spiralling in from a shell around them.
void BuildVortex(GravityWell* well, const VortexLook& look) {
  // The root is taken from the component, so the weapon must already be attached to its object
  // when this is called.
  SceneObject* root = well->sceneObject();
  // Drawn a little towards the viewer, so the matter it swallows goes in
  // behind it rather than hiding it.
  const Vector3 front{0, 0, -4};
  auto* vortex = SceneObject::Create("vortex", root->transform());
  vortex->transform()->SetLocalPosition(front);
  auto* core = SceneObject::Create("core", vortex->transform());
  AddMesh(core, BuildOrbMesh(look.coreRadius, look.core, look.accent, 11), "Unlit");
  auto* disc = SceneObject::Create("disc", vortex->transform());
  AddMesh(disc, BuildRingMesh(look.discInner, look.discOuter, 24, look.disc), "Glow");
  // The same sense as the swirl's -160 but a little slower, so the sparks drift past the disc
  // instead of turning in lockstep with it.
  AddSpin(disc, -140);
  // The swirl is a sibling of this node, not a child, so scaling `_vortex` leaves the spark shell
  // at its full size.
  well->_vortex = vortex->transform();

  // Local space on a spinning emitter: the sparks are carried round as they
  // fall inwards, so they spiral.
  auto* swirlObject = SceneObject::Create("swirl", root->transform());
  // Must match the vortex offset, or the sparks would converge beside the core.
  swirlObject->transform()->SetLocalPosition(front);
  AddSpin(swirlObject, -160);
  auto* swirl = swirlObject->AddComponent<ParticleSystem>();
  swirl->main.looping = true;
  swirl->main.duration = 5;
  swirl->main.simulationSpace = ParticleSimulationSpace::Local;
  const float life = 1.1f;
  swirl->main.startLifetime = life;
  // Negative speed drives the sparks from the shell towards the centre. Dividing by the lifetime
  // ties distance to radius: with radius 7 and life 1.1 the speeds are about -6.0 to -5.1, so a
  // spark covers 80 to 95 percent of the way and ends 0.35 to 1.4 from the centre, inside the
  // black hole's core of 1.6.
  swirl->main.startSpeed =
      MinMaxFloat(-look.swirlRadius / life * 0.95f, -look.swirlRadius / life * 0.8f);
  swirl->main.startSize = MinMaxFloat(0.25f, 0.7f);
  swirl->main.startColor = MinMaxColor(look.swirlFrom, look.swirlTo);
  // Above the steady count of 220 * 1.1 = 242 sparks, so the cap doesn't thin the stream. Raise it
  // along with the rate or the lifetime.
  swirl->main.maxParticles = 400;
  swirl->emission.rateOverTime = 220;
  swirl->shape.shapeType = ParticleShapeType::Sphere;
  swirl->shape.radius = look.swirlRadius;
  swirl->shape.shell = true;
  swirl->colorOverLifetime.enabled = true;
  // The colour keys stay white so the start colours set the hue. Alpha climbs from 0 over the
  // first 0.33 seconds, which keeps sparks from popping up on the shell, and is back to 0 at
  // death.
  swirl->colorOverLifetime.color = Gradient({{0, Color::White()}, {1, Color::White()}},
                                            {{0, 0}, {0.3f, 1}, {0.85f, 0.8f}, {1, 0}});
  swirl->sizeOverLifetime.enabled = true;
  swirl->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.3f);
  swirl->renderer.blendMode = ParticleBlendMode::Additive;
}

// Where a body vanishes into the black hole: a violet wisp sucked to a point.
const Template& VanishEffect() {
  static Template t("BlackHoleVanish", [] {
    auto* root = EffectRoot(1.5f);
    auto* ps = AddSystem(root);
    ps->main.startLifetime = MinMaxFloat(0.3f, 0.6f);
    // Negative again, so the wisps run inwards from the 0.8 shell.
    ps->main.startSpeed = MinMaxFloat(-3, -1.5f);
    ps->main.startSize = MinMaxFloat(0.3f, 0.8f);
    ps->main.startColor = MinMaxColor(Color(0.75f, 0.4f, 1), Color(1, 0.6f, 0.3f));
    ps->main.maxParticles = 40;
    ps->shape.shapeType = ParticleShapeType::Sphere;
    ps->shape.radius = 0.8f;
    ps->shape.shell = true;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = FadeOut(Color::White());
    Burst(ps, 16);
    return root;
  });
  return t;
}

// The antimatter burst: a white-cyan flash, a ring thrown outwards and sparks.
const Template& AntimatterBlast() {
  static Template t("AntimatterBlast", [] {
    auto* root = EffectRoot(4);
    // In front of the ball of rubble it bursts out of, so the flash shows.
    auto* front = SceneObject::Create("front", root->transform());
    front->transform()->SetLocalPosition({0, 0, -5});
    Effects::AddEnergyBurst(front, {Color(0.85f, 1, 1), Color(0.4f, 0.85f, 1), 16,
                                    Color(0.5f, 0.9f, 1), Color(0.8f, 0.6f, 1), 28, 120});
    auto* sparks = Child(root, "sparks");
    Sparks(sparks, 80, 26, 1.4f);
    sparks->main.startColor = MinMaxColor(Color(0.7f, 1, 1), Color(0.3f, 0.7f, 1));
    Smoke(Child(root, "smoke"), 16, 5, 3.5f, Color(0.35f, 0.38f, 0.45f, 0.6f), 6);
    return root;
  });
  return t;
}

// The layers both gravity weapons act on. The earthquake template lists the same four by itself,
// so a change here doesn't reach it.
LayerMask CityBodies() {
  return LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
}

}  // namespace

const Template& BlackHole() {
  static Template t("BlackHole", [] {
    auto* root = SceneObject::Create("BlackHole");
    auto* hole = root->AddComponent<rubble::BlackHole>();
    hole->_effectRadius = 10;
    hole->_force = 30;
    // At unit scale this lies beyond the core's 1.6 and within the disc's band of 1.7 to 5.5.
    hole->_destroyDistance = 3;
    hole->_length = 5;
    hole->_fireCoolDownTime = 6;
    hole->_effectLayerMask = CityBodies();
    hole->_sound = SoundLibrary::Get(sounds::BlackHoleDrone);
    // The first call to VanishEffect() creates its static, so the two templates need no set order
    // of creation.
    hole->_destroyEffect = VanishEffect().Get<GfxEffect>();
    BuildVortex(
        hole, {{6, 4, 12, 255},
               {40, 20, 70, 255},
               1.6f,
               {{255, 200, 140, 170}, {255, 130, 50, 130}, {160, 50, 200, 100}, {70, 20, 120, 60}},
               1.7f,
               5.5f,
               Color(1, 0.7f, 0.35f),
               Color(0.7f, 0.35f, 1),
               7});
    return root;
  });
  return t;
}

const Template& AntimatterExplosion() {
  static Template t("AntimatterExplosion", [] {
    auto* root = SceneObject::Create("AntimatterExplosion");
    auto* charge = root->AddComponent<rubble::AntimatterExplosion>();
    charge->_effectRadius = 10;
    charge->_force = 40;
    // Just over the core radius of 1.4 given below, at unit scale; keep the two in step.
    charge->_suckedInDistance = 1.5f;
    charge->_explosionForce = 30;
    charge->_length = 5;
    charge->_fireCoolDownTime = 6;
    charge->_effectLayerMask = CityBodies();
    charge->_sound = SoundLibrary::Get(sounds::AntimatterCharge);
    charge->_explosion = SoundLibrary::Get(sounds::AntimatterBurst);
    // The field that holds a small wisp for the black hole holds the whole blast here.
    charge->_destroyEffect = AntimatterBlast().Get<GfxEffect>();
    BuildVortex(charge, {{190, 250, 255, 255},
                         {90, 200, 255, 255},
                         1.4f,
                         {{200, 250, 255, 230}, {80, 190, 255, 170}, {40, 90, 220, 90}},
                         1.5f,
                         3.6f,
                         Color(0.6f, 0.95f, 1),
                         Color(0.3f, 0.5f, 1),
                         6});
    return root;
  });
  return t;
}

}  // namespace rubble::WeaponTemplates
