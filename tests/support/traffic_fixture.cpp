/*
 * Builds the car templates and the street for traffic tests. TestCar makes one template for each
 * distinct set of options and keeps it for the rest of the process. MakeStreet hands such
 * templates to a CarManager, and LiveCars lists the cars that are then active in the current
 * scene.
 */
#include "support/traffic_fixture.h"

#include <map>
#include <memory>
#include <string>

#include "city/car_manager.h"
#include "platform/physics.h"
#include "pool/gfx_effect.h"
#include "support/play_fixture.h"
#include "weapons/traffic/car.h"

namespace rubble::test {

const Template& TestCar(const CarOptions& o) {
  static std::map<std::string, std::unique_ptr<Template>> made;
  // The key has to include each option, or two different cars would share one template. A default
  // car's key starts with "TestCar/drive/0.000000/".
  std::string key = std::string(o.name) + (o.flying ? "/fly/" : "/drive/") +
                    std::to_string(o.delayRecycling) + "/" + std::to_string(o.explosionForce) +
                    "/" + std::to_string(o.blastRadius) + "/" +
                    std::to_string(static_cast<uint32_t>(o.constraints));
  auto& slot = made[key];
  if (slot) return *slot;
  // The builder copies the options, because a caller's CarOptions may be a temporary that is gone
  // before the builder runs.
  slot = std::make_unique<Template>(o.name, [o] {
    auto* root = SceneObject::Create("car");
    root->SetLayer(Layers::Car);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->SetMass(2);
    rb->SetDrag(0.4f);
    rb->SetConstraints(o.constraints);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize({1, 0.7f, 2});
    box->SetCenter({0, 0.5f, 0});
    Car* car = root->AddComponent<Car>();
    car->_flyingCar = o.flying;
    car->_delayRecycling = o.delayRecycling;
    car->_explosionForce = o.explosionForce;
    car->_blastRadius = o.blastRadius;
    car->_blastPsPrefab = TestEffect("TestCarFx").Get<GfxEffect>();
    car->_explosion = TestBoom();
    car->_blastHitLayerMask =
        LayerMask::Of({Layers::Default, Layers::Piece, Layers::Block, Layers::Car});
    if (!o.flying)
      for (int i = 0; i < 4; ++i) {
        auto* w = SceneObject::Create("wheel", root->transform());
        w->SetLayer(Layers::Car);
        // i % 2 picks the side and i / 2 the end: wheel 0 is at x -0.45, z -0.7 and wheel 3 at x
        // 0.45, z 0.7.
        w->transform()->SetLocalPosition({i % 2 ? 0.45f : -0.45f, 0.3f, i / 2 ? 0.7f : -0.7f});
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->SetRadius(0.25f);
        wheel->suspensionDistance = 0.2f;
        wheel->spring = 20;
        wheel->damper = 3;
        wheel->forwardFriction = 0.4f;
        car->_wheels.push_back(wheel);
      }
    return root;
  });
  return *slot;
}

CarManager* MakeStreet(float leftX, float rightX, float y, std::vector<const Template*> cars,
                       const std::function<void(CarManager*)>& setup) {
  // The scope stays open until the return, so the nodes, the car list and the setup changes are in
  // place before the manager wakes.
  SceneGraph::CreationScope scope;
  auto* street = SceneObject::Create("Street");
  auto* left = SceneObject::Create("LeftNode", street->transform());
  left->transform()->SetPositionAndRotation({leftX, y, -1}, Quaternion::Euler(0, 90, 0));
  auto* right = SceneObject::Create("RightNode", street->transform());
  right->transform()->SetPositionAndRotation({rightX, y, 1}, Quaternion::Euler(0, -90, 0));
  auto* manager = street->AddComponent<CarManager>();
  manager->_leftSpawnNode = left->transform();
  manager->_rightSpawnNode = right->transform();
  for (const Template* t : cars) manager->_carObjects.push_back(t->Get<Car>());
  if (setup) setup(manager);
  return manager;
}

std::vector<Car*> LiveCars() {
  std::vector<Car*> live;
  // The search can also find template prototypes, which carry a Car too, so they are filtered out
  // along with inactive cars.
  for (Car* c : SceneGraph::Current().FindObjectsOfType<Car>())
    if (c->sceneObject()->activeInHierarchy() && !c->sceneObject()->IsTemplatePrototype())
      live.push_back(c);
  return live;
}

}  // namespace rubble::test
