#include "content/city/car_templates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>

#include "content/city/city_materials.h"
#include "content/effects/effects.h"
#include "content/meshes/car_meshes.h"
#include "content/meshes/palette.h"
#include "content/sounds/sound_library.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "weapons/traffic/car.h"
#include "weapons/traffic/wheel_spin.h"

namespace rubble {
namespace {

struct CarDesign {
  std::string name;
  CarShape shape;
  CarLook look;
  float scale;
  int kind;  // 1: Car, 2..6: Car2..Car6
  float mass;
};

constexpr float kDrag = 0.5f;
// Grip along the tyre; with the drag it settles a car at friction x gravity
// / drag = 4 units a second under the usual gravity of 4.
constexpr float kForwardGrip = 0.5f;
constexpr float kRoverGrip = 0.75f;  // the moon's half gravity: rovers crawl at 3
// Of the wheel radius: suspension travel, and where it rests (compressed).
constexpr float kTravel = 0.5f;
constexpr float kRestCompression = 0.4f;
constexpr float kGravity = 4;

Car* AddCar(SceneObject* o, int kind) {
  switch (kind) {
    case 2:
      return o->AddComponent<Car2>();
    case 3:
      return o->AddComponent<Car3>();
    case 4:
      return o->AddComponent<Car4>();
    case 5:
      return o->AddComponent<Car5>();
    case 6:
      return o->AddComponent<Car6>();
    default:
      return o->AddComponent<Car>();
  }
}

void AddWheels(SceneObject* root, Car* car, Rigidbody* rb, const CarProportions& p, float s,
               float mass, bool rover) {
  const float r = p.wheelRadius * s, travel = kTravel * r;
  const float rest = kRestCompression * travel;
  // Spring and damper for the car's weight on four wheels, damped a little
  // below critical.
  const float spring = mass * kGravity / (4 * rest);
  const float damper = 1.4f * std::sqrt(spring * mass / 4);
  const std::shared_ptr<Mesh> tyreMesh = BuildCarWheel(r, 0.26f * s);
  auto* spin = root->AddComponent<WheelSpin>();
  spin->_body = rb;
  spin->_radius = r;
  for (int i = 0; i < 4; ++i) {
    auto* w = SceneObject::Create("wheel", root->transform());
    w->SetLayer(Layers::Car);
    const float x = (i % 2 ? 1.0f : -1.0f) * (0.5f * p.width - 0.14f) * s;
    const float z = (i / 2 ? 0.5f : -0.5f) * p.wheelBase * s;
    w->transform()->SetLocalPosition({x, r, z});
    auto* wheel = w->AddComponent<WheelCollider>();
    wheel->SetRadius(r);
    wheel->suspensionDistance = travel;
    // The ray starts above the axle by the rest travel, so a car at rest
    // stands with its tyres on the road.
    wheel->SetCenter({0, travel - rest, 0});
    wheel->spring = spring;
    wheel->damper = damper;
    wheel->forwardFriction = rover ? kRoverGrip : kForwardGrip;
    wheel->sidewaysFriction = 1;
    car->_wheels.push_back(wheel);
    auto* tyre = SceneObject::Create("tyre", w->transform());
    tyre->AddComponent<MeshFilter>()->SetMesh(tyreMesh);
    tyre->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
    spin->_tyres.push_back(tyre->transform());
  }
}

SceneObject* BuildCar(const CarDesign& c) {
  const CarProportions p = CarProportionsOf(c.shape);
  const float s = c.scale;
  const bool flying = p.wheelBase <= 0;
  auto* root = SceneObject::Create("car");
  root->SetLayer(Layers::Car);
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetMass(c.mass);
  rb->SetDrag(kDrag);
  rb->SetAngularDrag(0.5f);
  // Nothing steers a car: a fixed heading keeps it in its lane. It may still
  // pitch and roll, and an explosion frees it to tumble.
  rb->SetConstraints(RigidbodyConstraints::FreezeRotationY);
  // The body stands on its wheels: its bottom is this far above the road.
  const float lift = flying ? 0 : (p.wheelRadius - p.axleHeight) * s;
  auto* model = SceneObject::Create("model", root->transform());
  model->transform()->SetLocalPosition({0, lift, 0});
  model->AddComponent<MeshFilter>()->SetMesh(BuildCarBody(c.shape, c.look, s));
  model->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
  // The box leaves the lowest part of the body out: a car rocking on its
  // springs must not scrape the road.
  auto* box = root->AddComponent<BoxCollider>();
  const float bottom = flying ? 0.05f * s : lift + 0.25f * s;
  box->SetSize({p.width * s, p.height * s - (bottom - lift), p.length * s});
  box->SetCenter({0, 0.5f * (bottom + lift + p.height * s), 0});
  Car* car = AddCar(root, c.kind);
  car->_rb = rb;
  car->_flyingCar = flying;
  car->_shakeAmount = 0.3f;
  car->_delayRecycling = 1.5f;  // the wreck flies a moment under its smoke
  car->_blastPsPrefab = Effects::CarExplosion().Get<GfxEffect>();
  car->_debrisPsPrefab = Effects::Debris().Get<GfxEffect>();
  car->_explosion = SoundLibrary::Get(sounds::CarExplosion);
  car->_blastHitLayerMask =
      LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
  // Felt only when the player lets exploding cars do damage.
  car->_explosionForce = 60 * c.mass;
  car->_blastRadius = 3.5f * s / kSideViewCarScale;
  if (!flying) AddWheels(root, car, rb, p, s, c.mass, c.shape == CarShape::Rover);
  return root;
}

const Template* Keep(const CarDesign& design) {
  static std::deque<Template> store;
  store.emplace_back(design.name, [design] { return BuildCar(design); });
  return &store.back();
}

std::vector<const Template*> Make(const std::vector<CarDesign>& designs) {
  std::vector<const Template*> out;
  out.reserve(designs.size());
  for (const CarDesign& design : designs) out.push_back(Keep(design));
  return out;
}

constexpr Color32 kRed{222, 58, 48, 255}, kBlue{60, 126, 214, 255}, kGreen{70, 160, 84, 255},
    kCream{240, 226, 190, 255}, kNavy{44, 62, 110, 255}, kWine{140, 40, 56, 255},
    kMint{150, 214, 190, 255}, kSilver{186, 192, 200, 255}, kCyan{70, 200, 230, 255};

CarLook Look(Color32 paint, Color32 trim = Palette::DarkConcrete) {
  return {paint, Palette::Glass, trim};
}

std::vector<CarDesign> StreetCars(const std::string& city, float s,
                                  const std::vector<std::pair<CarShape, CarLook>>& kinds) {
  static const char* names[] = {"Sedan", "Compact", "Taxi",  "Van",     "Pickup",
                                "Truck", "Bus",     "Rover", "HoverCar"};
  static const int classes[] = {1, 2, 3, 4, 5, 6, 6, 2, 1};
  // The same weights at every scale: a blast gives a car the same push
  // whatever its size, and a heavy one flies short.
  static const float masses[] = {2, 1.6f, 2, 2.4f, 2.4f, 3.5f, 4, 2.5f, 1.8f};
  std::vector<CarDesign> designs;
  int n = 0;
  for (const auto& [shape, look] : kinds) {
    const int k = static_cast<int>(shape);
    designs.push_back(
        {city + names[k] + std::to_string(n++), shape, look, s, classes[k], masses[k]});
  }
  return designs;
}

}  // namespace

const std::vector<const Template*>& CityCars(int cityNumber) {
  static const std::array<std::vector<const Template*>, 5> cities = [] {
    const float side = kSideViewCarScale;
    std::array<std::vector<const Template*>, 5> c;
    c[0] = Make(StreetCars("Downtown", side,
                           {{CarShape::Sedan, Look(kRed)},
                            {CarShape::Compact, Look(Palette::Sky)},
                            {CarShape::Taxi, Look(Palette::Yellow, Palette::Black)},
                            {CarShape::Van, Look(Palette::White)},
                            {CarShape::Bus, Look(Palette::Orange)},
                            {CarShape::Pickup, Look(kGreen)},
                            {CarShape::Sedan, Look(kSilver)}}));
    c[1] = Make(StreetCars("Harbour", side,
                           {{CarShape::Truck, Look(kBlue, Palette::White)},
                            {CarShape::Truck, Look(kRed, kCream)},
                            {CarShape::Van, Look(Palette::White)},
                            {CarShape::Pickup, Look(Palette::Olive)},
                            {CarShape::Compact, Look(Palette::Teal)},
                            {CarShape::Sedan, Look(kNavy)}}));
    c[2] = Make(StreetCars("OldTown", side,
                           {{CarShape::Compact, Look(kCream)},
                            {CarShape::Compact, Look(kMint)},
                            {CarShape::Sedan, Look(kWine)},
                            {CarShape::Van, Look(kBlue)},
                            {CarShape::Taxi, Look(Palette::Yellow, Palette::Black)},
                            {CarShape::Bus, Look(kRed)}}));
    c[3] = Make(StreetCars("Metro", kPerspectiveCarScale,
                           {{CarShape::Sedan, Look(kRed)},
                            {CarShape::Compact, Look(Palette::Sky)},
                            {CarShape::Taxi, Look(Palette::Yellow, Palette::Black)},
                            {CarShape::Van, Look(Palette::White)},
                            {CarShape::Pickup, Look(kGreen)},
                            {CarShape::Sedan, Look(kSilver)}}));
    c[4] = Make(StreetCars("Moon", side,
                           {{CarShape::Rover, Look(Palette::White, Palette::Orange)},
                            {CarShape::Rover, Look(kSilver, kCyan)}}));
    return c;
  }();
  return cities[static_cast<size_t>(std::clamp(cityNumber, 0, 4))];
}

const std::vector<const Template*>& FlyingCars() {
  static const std::vector<const Template*> cars =
      Make(StreetCars("Moon", kSideViewCarScale,
                      {{CarShape::HoverCar, Look(Palette::White, kCyan)},
                       {CarShape::HoverCar, Look(Palette::Orange, Palette::Black)},
                       {CarShape::HoverCar, Look(Palette::Magenta, Palette::White)}}));
  return cars;
}

}  // namespace rubble
