#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace rubble {
class AudioClip;
class Bomb;
class Camera;
class FireWeaponBase;
class InputProcess;
class Menu;
class PoolManager;
class ProjectileDropPosition;
}  // namespace rubble

namespace rubble::test {

// Feeds queued pointer actions into the injected Input at the start of the
// next frame (the engine clears the press and release edges first), before
// the UI system reads them.
class PointerFeeder final : public EngineSystem {
 public:
  enum class Kind { Down, Move, Up };
  void Queue(Kind kind, Vector2 p) { _queued.push_back({kind, p}); }
  // Any other input (keys, the wheel, fingers) to feed at the next frame's start.
  void Queue(std::function<void()> feed) { _feeds.push_back(std::move(feed)); }
  void BeginFrame() override;

 private:
  std::vector<std::pair<Kind, Vector2>> _queued;
  std::vector<std::function<void()>> _feeds;
};

// A small bomb template: a sphere body on a projectile layer (8) that no blast
// searches, blasting the default, piece and block layers.
struct BombOptions {
  const char* name = "Bomb";
  float explosionForce = 5;
  float blastRadius = 5;
  float projectileSpeed = 80;
  float coolDown = 4;
  bool releaseToFire = false;
  bool meteor = false;
  bool changeSky = false;
  bool fallDirectY = false;
  bool trail = false;
  bool effect = false;  // a pooled explosion effect
  float delayRecycling = 0;
};
const Template& TestBomb(const BombOptions& options = {});
// Every test bomb's explosion sound.
const std::shared_ptr<const AudioClip>& TestBoom();
// A pooled one-shot effect template of that name ("TestBlastFx" is the bombs' effect).
const Template& TestEffect(const char* name);
inline constexpr int kProjectileLayer = 8;

// An engine laid out like the game: pointer feeder, UI, physics, animation,
// particles, null audio and visibility, on a 1080 x 1920 screen with one
// canvas at scale 1 and gravity (0, -4, 0).
class PlayTest : public EngineTest {
 protected:
  PlayTest();
  ~PlayTest() override;
  void Frame(float dt = 0.02f) { engine->Frame(dt); }
  void Down(Vector2 p) { pointer->Queue(PointerFeeder::Kind::Down, p), Frame(); }
  void Move(Vector2 p) { pointer->Queue(PointerFeeder::Kind::Move, p), Frame(); }
  void Up(Vector2 p) { pointer->Queue(PointerFeeder::Kind::Up, p), Frame(); }
  // A UI image placed by anchor, size and anchored position.
  Image* MakeImage(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                   Vector2 position = {});

  PointerFeeder* pointer = nullptr;
  Canvas* canvas = nullptr;
};

// The shooting set-up of the main scene: a camera object (tag "MainCamera")
// with a Camera and an InputProcess, a Menu listing `weapons` with a button
// (a raycast target, 100 x 100 px from (40 + 120 i, 40)) and a cooldown
// overlay (not a raycast target) per weapon, a PoolManager and the drop position.
struct ShotRig {
  SceneObject* cameraObject = nullptr;
  Camera* camera = nullptr;
  InputProcess* input = nullptr;
  Menu* menu = nullptr;
  PoolManager* pool = nullptr;
  ProjectileDropPosition* drop = nullptr;
  std::vector<Image*> buttons;
  std::vector<Image*> cooldowns;
  std::vector<Image*> arrows;
};
// Orthographic size 10 at (0, 10, -20), or a perspective camera there looking
// down 30 degrees. The drop position starts at (0, 40, 0).
ShotRig MakeShotRig(Canvas* canvas, const std::vector<FireWeaponBase*>& weapons,
                    bool orthographic = true);

// Active (handed-out, not pooled) copies of bombs in the scene.
std::vector<Bomb*> LiveBombs();
// Active scene objects of that name.
int LiveObjectsNamed(const std::string& name);

}  // namespace rubble::test
