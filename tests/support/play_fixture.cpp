/*
 * Supplies what play tests need to shoot without a player: scripted input, cached effect and bomb
 * templates, and a wired camera, menu and pool. A test queues pointer actions on the
 * PointerFeeder, and the next engine frame passes them to Input before the UI system runs.
 * Templates and the sound live in statics shared by the whole program, while the canvas and rig
 * objects are made anew for a test. MakeShotRig needs the canvas that the PlayTest constructor
 * creates.
 */
#include "support/play_fixture.h"

#include <map>
#include <memory>
#include <string>

#include "input/camera_instance.h"
#include "input/input_process.h"
#include "input/projectile_drop_position.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "ui/menu.h"
#include "weapons/bombs/bomb.h"

namespace rubble::test {

// Replays pointer actions in the order they were queued, then runs the other feeds. Both lists are
// emptied, so an action is fed once; a Down and an Up queued together arrive in the same frame.
void PointerFeeder::BeginFrame() {
  for (const auto& [kind, p] : _queued) {
    if (kind == Kind::Down) Input::PointerDown(p);
    if (kind == Kind::Move) Input::SetPointerPosition(p);
    if (kind == Kind::Up) Input::PointerUp(p);
  }
  _queued.clear();
  for (auto& feed : _feeds) feed();
  _feeds.clear();
}

const std::shared_ptr<const AudioClip>& TestBoom() {
  static std::shared_ptr<const AudioClip> clip =
      AudioClip::Create("boom", std::vector<float>(480, 0.2f));
  return clip;
}

// One template per name, made on the first call. The builder captures nothing, so effects differ
// only by template name; each is a particle system that does not loop, with a recycle time of 1.
const Template& TestEffect(const char* name) {
  static std::map<std::string, std::unique_ptr<Template>> made;
  auto& slot = made[name];
  if (!slot)
    slot = std::make_unique<Template>(name, [] {
      auto* o = SceneObject::Create("fx");
      o->AddComponent<GfxEffect>()->_timeBeforeRecycle = 1;
      o->AddComponent<ParticleSystem>()->main.looping = false;
      return o;
    });
  return *slot;
}

const Template& TestBomb(const BombOptions& options) {
  static std::map<std::string, std::unique_ptr<Template>> made;
  const BombOptions& o = options;
  // Every field of BombOptions is in the key, so a new field must be added here too, or a call
  // could return a bomb cached with another value. Flags print as 0 or 1: the default cooldown and
  // six flags give "4.000000000000".
  std::string key = std::string(o.name) + "/" + std::to_string(o.explosionForce) + "/" +
                    std::to_string(o.blastRadius) + "/" + std::to_string(o.projectileSpeed) + "/" +
                    std::to_string(o.coolDown) + std::to_string(o.releaseToFire) +
                    std::to_string(o.meteor) + std::to_string(o.changeSky) +
                    std::to_string(o.fallDirectY) + std::to_string(o.trail) +
                    std::to_string(o.effect) + "/" + std::to_string(o.delayRecycling);
  auto& slot = made[key];
  if (slot) return *slot;
  // Although o is a reference here, capturing it by value copies the whole struct, so the builder
  // does not depend on the caller's options staying alive.
  slot = std::make_unique<Template>(o.name, [o] {
    auto* root = SceneObject::Create("bomb");
    root->SetLayer(kProjectileLayer);
    root->AddComponent<Rigidbody>()->SetMass(1);
    root->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Bomb* bomb = root->AddComponent<Bomb>();
    bomb->_explosionForce = o.explosionForce;
    bomb->_blastRadius = o.blastRadius;
    bomb->_projectileSpeed = o.projectileSpeed;
    bomb->_fireCoolDownTime = o.coolDown;
    bomb->_releaseToFire = o.releaseToFire;
    bomb->_meteor = o.meteor;
    bomb->_changeSky = o.changeSky;
    bomb->_fallDirectY = o.fallDirectY;
    bomb->_delayRecycling = o.delayRecycling;
    bomb->_blastHitLayerMask = LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block});
    bomb->_explosion = TestBoom();
    // Without this option the prefab field is left as the Bomb component made it, and no effect
    // template is built for the bomb.
    if (o.effect) bomb->_blastPsPrefab = TestEffect("TestBlastFx").Get<GfxEffect>();
    if (o.trail) {
      auto* trail = SceneObject::Create("Trail", root->transform());
      trail->transform()->SetLocalPosition({0, 0, 0});
      bomb->_trail = trail->transform();
    }
    return root;
  });
  return *slot;
}

// The base constructor has already reset Input, so injection is switched on after that. The feeder
// is added ahead of the UI system so that the UI sees a queued action in the same frame.
PlayTest::PlayTest() {
  Input::SetInjected(true);
  Screen::SetSize(1080, 1920);
  pointer = &engine->AddSystem<PointerFeeder>();
  engine->AddSystem<UiSystem>();
  engine->AddSystem<PhysicsWorld>();
  engine->AddSystem<AnimationSystem>();
  engine->AddSystem<ParticleSystemManager>();
  engine->AddSystem<AudioMixer>(AudioMixerSettings{AudioDevice::Null});
  engine->AddSystem<VisibilitySystem>();
  Physics::SetGravity({0, -4, 0});
  canvas = CreateCanvas("Canvas");
  // The reference size equals the screen size set above, which keeps one canvas unit equal to one
  // pixel; change both together.
  canvas->SetReferenceResolution({1080, 1920});
}

// Drops the engine before putting back the input and screen state it ran with. The base destructor
// then resets an already empty pointer, which does nothing. The pointer and canvas members must
// not be used after this.
PlayTest::~PlayTest() {
  engine.reset();
  Input::Reset();
  Screen::SetSize(1280, 720);
}

Image* PlayTest::MakeImage(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                           Vector2 position) {
  SceneObject* o = CreateUiObject(name, parent);
  o->GetComponent<RectTransform>()->Place(anchor, size, position);
  return o->AddComponent<Image>();
}

// Builds the camera first, then the menu that refers to its InputProcess, then the pool and drop
// position. Weapons are stored as the pointers passed in, in the same order; an empty list gives a
// menu without buttons.
ShotRig MakeShotRig(Canvas* canvas, const std::vector<FireWeaponBase*>& weapons,
                    bool orthographic) {
  ShotRig rig;
  // Stays alive until the function returns, so it covers both the creation of the objects and the
  // setting of their links.
  SceneGraph::CreationScope scope;
  rig.cameraObject = SceneObject::Create("Main Camera");
  rig.cameraObject->SetTag("MainCamera");
  rig.cameraObject->transform()->SetPosition({0, 10, -20});
  if (!orthographic) rig.cameraObject->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
  rig.camera = rig.cameraObject->AddComponent<Camera>();
  rig.camera->orthographic = orthographic;
  rig.camera->orthographicSize = 10;
  rig.input = rig.cameraObject->AddComponent<InputProcess>();
  rig.cameraObject->AddComponent<CameraInstance>();
  rig.input->_canvas = canvas;

  SceneObject* menuObject = CreateUiObject("Menu", canvas->transform());
  menuObject->GetComponent<RectTransform>()->Stretch();
  rig.menu = menuObject->AddComponent<Menu>();
  rig.menu->_inputProcess = rig.input;
  // Menu and InputProcess refer to each other, so the second link can be set only once both exist.
  rig.input->_menu = rig.menu;
  SceneObject* strip = CreateUiObject("Strip", menuObject->transform());
  strip->GetComponent<RectTransform>()->Stretch();
  for (size_t i = 0; i < weapons.size(); ++i) {
    SceneObject* b = CreateUiObject("Button" + std::to_string(i), strip->transform());
    // The position is the button's centre: button 1 is centred at x = 210 and spans 160 to 260,
    // leaving a gap of 20 after button 0.
    b->GetComponent<RectTransform>()->Place({0, 0}, {100, 100},
                                            {90 + 120 * static_cast<float>(i), 90});
    rig.buttons.push_back(b->AddComponent<Image>());
    SceneObject* c = CreateUiObject("Cooldown", b->transform());
    c->GetComponent<RectTransform>()->Stretch();
    Image* overlay = c->AddComponent<Image>();
    // The overlay covers its whole button, so as a raycast target it could take the press meant
    // for the button.
    overlay->SetRaycastTarget(false);
    overlay->SetFillAmount(0);
    rig.cooldowns.push_back(overlay);
    // The three menu lists grow together, so one index names a weapon, its button and its overlay.
    // The rig's own lists keep the same order.
    rig.menu->_weaponIndex.push_back(weapons[i]);
    rig.menu->_buttonIndex.push_back(rig.buttons.back());
    rig.menu->_cooldownIndex.push_back(overlay);
  }
  SceneObject* arrowPage = CreateUiObject("Arrows", menuObject->transform());
  arrowPage->GetComponent<RectTransform>()->Stretch();
  for (int i = 0; i < 3; ++i) {
    SceneObject* a = CreateUiObject("Arrow" + std::to_string(i), arrowPage->transform());
    a->GetComponent<RectTransform>()->Place({0, 0}, {40, 40});
    Image* arrow = a->AddComponent<Image>();
    arrow->SetRaycastTarget(false);
    // Arrows start in the menu's own hidden colour rather than a copied value, so the two cannot
    // drift apart.
    arrow->SetColor(rig.menu->_arrowsHide);
    rig.arrows.push_back(arrow);
    rig.menu->_arrows.push_back(arrow);
  }

  SceneObject* poolObject = SceneObject::Create("Pool");
  rig.pool = poolObject->AddComponent<PoolManager>();
  SceneObject* dropObject = SceneObject::Create("Drop");
  dropObject->transform()->SetPosition({0, 40, 0});
  rig.drop = dropObject->AddComponent<ProjectileDropPosition>();
  return rig;
}

std::vector<Bomb*> LiveBombs() {
  return SceneGraph::Current().FindObjectsOfType<Bomb>();
}

// Compares the whole name, and leaves out an object whose parent is inactive. The bool adds 1 or 0
// to the count, so no match gives 0.
int LiveObjectsNamed(const std::string& name) {
  int n = 0;
  SceneGraph::Current().ForEachObject(
      [&](SceneObject* o) { n += o->activeInHierarchy() && o->name() == name; });
  return n;
}

}  // namespace rubble::test
