#include "content/meshes/car_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/meshes/palette.h"

namespace rubble {
namespace {

// Side windows: the cabin side's quad shrunk to leave a belt below, a rim
// above and pillars at the ends, split into panes about a metre long, each a
// thin slab of glass standing just proud of the painted side.
void AddSideWindows(MeshBuilder& b, float hx, const Vector2 (&q)[4], const CarLook& look) {
  auto lerp = [](Vector2 a, Vector2 c, float t) { return a + (c - a) * t; };
  const Vector2 b0 = lerp(q[0], q[3], 0.18f), b1 = lerp(q[1], q[2], 0.18f);
  const Vector2 t0 = lerp(q[0], q[3], 0.86f), t1 = lerp(q[1], q[2], 0.86f);
  const float span = std::min(b1.x - b0.x, t1.x - t0.x);
  const int panes = std::max(1, static_cast<int>(std::lround(span / 1.1f)));
  const float pillar = 0.12f;
  const FaceStyle glass{look.glass, {}};
  for (int k = 0; k < panes; ++k) {
    // Pane k runs over [k, k + 1] / panes of each edge, less half a pillar each side.
    auto at = [&](Vector2 from, Vector2 to, float f, float inset) {
      const float len = to.x - from.x;
      return lerp(from, to, f + inset / std::max(len, 1e-3f));
    };
    const float f0 = static_cast<float>(k) / static_cast<float>(panes);
    const float f1 = static_cast<float>(k + 1) / static_cast<float>(panes);
    const float in0 = k == 0 ? pillar : 0.5f * pillar,
                in1 = k == panes - 1 ? pillar : 0.5f * pillar;
    const Vector2 pane[4] = {at(b0, b1, f0, in0), at(b0, b1, f1, -in1), at(t0, t1, f1, -in1),
                             at(t0, t1, f0, in0)};
    if (pane[1].x - pane[0].x < 0.05f || pane[2].x - pane[3].x < 0.05f) continue;
    for (float side : {-1.0f, 1.0f}) {
      std::array<Vector3, 4> outline;
      for (int i = 0; i < 4; ++i)
        outline[static_cast<size_t>(i)] = {side * hx, pane[i].y, pane[i].x};
      b.AddPrism(outline, {side * 0.02f, 0, 0}, glass, glass);
    }
  }
}

// A cabin: a side profile (z, y) of four corners swept across the car's
// width. The sides are paint with windows, the windscreens glass, the roof paint.
void AddCabin(MeshBuilder& b, float width, const Vector2 (&profile)[4], const CarLook& look,
              bool glassSides = false) {
  // profile: rear-bottom, front-bottom, front-top, rear-top.
  const float hx = 0.5f * width;
  Vector3 l[4], r[4];
  for (int i = 0; i < 4; ++i) {
    l[i] = {-hx, profile[i].y, profile[i].x};
    r[i] = {hx, profile[i].y, profile[i].x};
  }
  const FaceStyle glass{look.glass, {}}, paint{look.paint, {}};
  const Vector3 left[] = {l[0], l[1], l[2], l[3]}, right[] = {r[0], r[1], r[2], r[3]};
  b.AddPolygonFacing(left, Vector3::Left(), glassSides ? glass : paint);
  b.AddPolygonFacing(right, Vector3::Right(), glassSides ? glass : paint);
  const Vector3 bottom[] = {l[0], l[1], r[1], r[0]};
  const Vector3 front[] = {l[1], l[2], r[2], r[1]};
  const Vector3 roof[] = {l[2], l[3], r[3], r[2]};
  const Vector3 rear[] = {l[3], l[0], r[0], r[3]};
  b.AddPolygonFacing(bottom, Vector3::Down(), paint);
  b.AddPolygonFacing(front, Vector3::Forward() + Vector3::Up(), glass);
  b.AddPolygonFacing(roof, Vector3::Up(), paint);
  b.AddPolygonFacing(rear, Vector3::Back() + Vector3::Up(), glass);
  if (!glassSides) AddSideWindows(b, hx, profile, look);
}

void AddLights(MeshBuilder& b, const CarProportions& p, float y, const CarLook& look) {
  const float hz = 0.5f * p.length, hx = 0.5f * p.width;
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox({s * (hx - 0.25f), y, hz + 0.02f}, {0.3f, 0.14f, 0.04f}, {Palette::Yellow, {}});
    b.AddBox({s * (hx - 0.25f), y, -hz - 0.02f}, {0.3f, 0.14f, 0.04f}, {Palette::SignalRed, {}});
  }
  // Bumpers.
  for (float s : {-1.0f, 1.0f})
    b.AddBox({0, 0.25f, s * (hz + 0.05f)}, {p.width, 0.18f, 0.1f}, {look.trim, {}});
}

// The lower body: a box from the ground line up to `deck`.
void AddDeck(MeshBuilder& b, const CarProportions& p, float deck, const CarLook& look) {
  b.AddBox({0, 0.5f * deck, 0}, {p.width, deck, p.length}, {look.paint, {}});
}

void AddSedan(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float deck = 0.8f, hz = 0.5f * p.length;
  AddDeck(b, p, deck, look);
  const Vector2 cabin[4] = {
      {-0.35f * hz, deck}, {0.45f * hz, deck}, {0.15f * hz, p.height}, {-0.2f * hz, p.height}};
  AddCabin(b, p.width - 0.1f, cabin, look);
  AddLights(b, p, 0.6f, look);
}

void AddCompact(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float deck = 0.78f, hz = 0.5f * p.length;
  AddDeck(b, p, deck, look);
  // A long roof that drops steeply at the hatch.
  const Vector2 cabin[4] = {
      {-0.92f * hz, deck}, {0.4f * hz, deck}, {0.05f * hz, p.height}, {-0.8f * hz, p.height}};
  AddCabin(b, p.width - 0.08f, cabin, look);
  AddLights(b, p, 0.58f, look);
}

void AddTaxi(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  AddSedan(b, p, look);
  // The roof sign, lit yellow with a dark band.
  const float hz = 0.5f * p.length, roofMid = -0.025f * hz;
  b.AddBox({0, p.height + 0.1f, roofMid}, {0.7f, 0.2f, 0.3f}, {Palette::White, {}});
  b.AddBox({0, p.height + 0.1f, roofMid}, {0.72f, 0.07f, 0.32f}, {look.trim, {}});
}

void AddVan(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float deck = 0.9f, hz = 0.5f * p.length;
  AddDeck(b, p, deck, look);
  const Vector2 cabin[4] = {
      {-hz, deck}, {0.85f * hz, deck}, {0.55f * hz, p.height}, {-hz, p.height}};
  AddCabin(b, p.width, cabin, look);
  AddLights(b, p, 0.65f, look);
}

void AddPickup(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float deck = 0.95f, hz = 0.5f * p.length;
  AddDeck(b, p, deck, look);
  const Vector2 cabin[4] = {
      {0.0f, deck}, {0.55f * hz, deck}, {0.35f * hz, p.height}, {0.0f, p.height}};
  AddCabin(b, p.width - 0.1f, cabin, look);
  // The open bed: side walls and a tailgate round the rear half.
  const FaceStyle paint{look.paint, {}};
  const float wall = 0.35f, bedLength = 0.95f * hz;
  for (float s : {-1.0f, 1.0f})
    b.AddBox({s * (0.5f * p.width - 0.05f), deck + 0.5f * wall, -0.5f * bedLength},
             {0.1f, wall, bedLength}, paint);
  b.AddBox({0, deck + 0.5f * wall, -hz + 0.05f}, {p.width - 0.2f, wall, 0.1f}, paint);
  AddLights(b, p, 0.7f, look);
}

void AddTruck(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float deck = 1.0f, hz = 0.5f * p.length, cabLength = 0.3f * p.length;
  AddDeck(b, p, deck, look);
  // The cab in front: a flat nose with a tall windscreen.
  const float cabRear = hz - cabLength;
  const Vector2 cab[4] = {{cabRear, deck}, {hz, deck}, {hz - 0.2f, 2.1f}, {cabRear, 2.1f}};
  AddCabin(b, p.width - 0.06f, cab, look);
  // The cargo box behind it, in the trim colour, a little wider than the chassis.
  const float boxLength = p.length - cabLength - 0.15f;
  b.AddBox({0, 0.5f * (deck + p.height), -hz + 0.5f * boxLength},
           {p.width + 0.06f, p.height - deck, boxLength}, {look.trim, {}});
  AddLights(b, p, 0.7f, {look.paint, look.glass, Palette::DarkConcrete});
}

void AddBus(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float deck = 1.2f, windows = 1.0f;
  AddDeck(b, p, deck, look);
  // A band of windows, then the roof.
  b.AddBox({0, deck + 0.5f * windows, 0}, {p.width - 0.04f, windows, p.length - 0.04f},
           {look.glass, {}});
  const float roof = p.height - deck - windows;
  b.AddBox({0, deck + windows + 0.5f * roof, 0}, {p.width, roof, p.length}, {look.paint, {}});
  // The destination board over the windscreen.
  b.AddBox({0, deck + windows - 0.15f, 0.5f * p.length + 0.01f}, {0.9f * p.width, 0.22f, 0.04f},
           {Palette::Orange, {}});
  AddLights(b, p, 0.7f, look);
}

void AddRover(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float hz = 0.5f * p.length, floor = 0.45f, deck = 0.85f;
  const FaceStyle frame{look.trim, {}}, paint{look.paint, {}};
  // A low frame, a rounded pressurised cab in front, a cargo rack behind.
  b.AddBox({0, 0.5f * (floor + deck), 0}, {p.width, deck - floor, p.length}, frame);
  const Vector2 cab[4] = {{-0.2f * hz, deck}, {0.9f * hz, deck}, {0.55f * hz, 1.55f}, {0, 1.55f}};
  AddCabin(b, p.width - 0.3f, cab, look);
  b.AddBox({0, deck + 0.2f, -0.6f * hz}, {p.width - 0.2f, 0.4f, 0.7f * hz}, paint);
  // The radio mast and its dish.
  // (the dish's rim, tilted forward, tops out at the body's height).
  const float dish = p.height - 0.41f;
  b.AddCylinder({0.5f * p.width - 0.3f, deck, -0.85f * hz}, {0, dish - deck, 0}, 0.04f, 5, frame,
                frame);
  b.AddFrustum({0.5f * p.width - 0.3f, dish, -0.85f * hz}, {0, 0.3f, 0.1f}, 0.05f, 0.35f, 8,
               {Palette::White, {}}, {Palette::White, {}});
  // Marker lights.
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox({s * (0.5f * p.width - 0.2f), 0.65f, hz + 0.02f}, {0.2f, 0.12f, 0.04f},
             {Palette::Yellow, {}});
    b.AddBox({s * (0.5f * p.width - 0.2f), 0.65f, -hz - 0.02f}, {0.2f, 0.12f, 0.04f},
             {Palette::SignalRed, {}});
  }
}

void AddHoverCar(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float hz = 0.5f * p.length, hx = 0.5f * p.width;
  const FaceStyle paint{look.paint, {}}, trim{look.trim, {}};
  const FaceStyle glow{{120, 240, 255, 255}, {}};
  // The hull: a wedge, low at the nose, swept across the width.
  const Vector3 hull[] = {{0, 0.3f, -hz}, {0, 0.25f, hz}, {0, 0.5f, hz}, {0, 0.75f, -hz}};
  std::array<Vector3, 4> shifted;
  for (int i = 0; i < 4; ++i) shifted[static_cast<size_t>(i)] = hull[i] + Vector3{-hx + 0.3f, 0, 0};
  b.AddPrism(shifted, {p.width - 0.6f, 0, 0}, paint, paint);
  // The glass canopy.
  const Vector2 canopy[4] = {
      {-0.45f * hz, 0.7f}, {0.45f * hz, 0.55f}, {0.05f * hz, p.height}, {-0.35f * hz, p.height}};
  AddCabin(b, p.width - 0.9f, canopy, look, true);
  // Two hover pods along the sides, glowing at their tails and from below.
  for (float s : {-1.0f, 1.0f}) {
    const Vector3 podBase{s * (hx - 0.26f), 0.35f, -hz + 0.05f};
    b.AddCylinder(podBase + Vector3{0, 0, 0.25f}, {0, 0, p.length - 0.35f}, 0.26f, 8, trim, trim);
    b.AddCylinder(podBase, {0, 0, 0.25f}, 0.2f, 8, glow, glow);
    b.AddBox({s * (hx - 0.26f), 0.08f, 0}, {0.26f, 0.06f, 0.6f * p.length}, glow);
  }
  // A tail fin and the lights.
  b.AddBox({0, 0.95f, -hz + 0.25f}, {0.08f, 0.4f, 0.5f}, trim);
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox({s * 0.35f, 0.35f, hz + 0.02f}, {0.3f, 0.08f, 0.04f}, {Palette::White, {}});
    b.AddBox({s * 0.35f, 0.55f, -hz - 0.02f}, {0.3f, 0.08f, 0.04f}, {Palette::SignalRed, {}});
  }
}

}  // namespace

CarProportions CarProportionsOf(CarShape shape) {
  switch (shape) {
    case CarShape::Sedan:
    case CarShape::Taxi:
      return {4.2f, 1.8f, 1.45f, 0.33f, 2.6f, 0.15f};
    case CarShape::Compact:
      return {3.6f, 1.7f, 1.5f, 0.31f, 2.3f, 0.15f};
    case CarShape::Van:
      return {4.8f, 2.0f, 2.2f, 0.36f, 3.0f, 0.15f};
    case CarShape::Pickup:
      return {5.0f, 1.9f, 1.8f, 0.4f, 3.1f, 0.2f};
    case CarShape::Truck:
      return {5.6f, 2.1f, 2.7f, 0.44f, 3.5f, 0.22f};
    case CarShape::Bus:
      return {6.0f, 2.3f, 2.8f, 0.46f, 3.8f, 0.25f};
    case CarShape::Rover:
      return {3.8f, 2.0f, 2.3f, 0.48f, 2.6f, 0.2f};
    case CarShape::HoverCar:
      return {3.9f, 1.9f, 1.25f, 0, 0, 0};
  }
  return {4.2f, 1.8f, 1.45f, 0.33f, 2.6f, 0.15f};
}

std::shared_ptr<Mesh> BuildCarBody(CarShape shape, const CarLook& look, float scale) {
  const CarProportions p = CarProportionsOf(shape);
  MeshBuilder b;
  b.SetTransform(Matrix4x4::Scale({scale, scale, scale}));
  switch (shape) {
    case CarShape::Sedan:
      AddSedan(b, p, look);
      break;
    case CarShape::Compact:
      AddCompact(b, p, look);
      break;
    case CarShape::Taxi:
      AddTaxi(b, p, look);
      break;
    case CarShape::Van:
      AddVan(b, p, look);
      break;
    case CarShape::Pickup:
      AddPickup(b, p, look);
      break;
    case CarShape::Truck:
      AddTruck(b, p, look);
      break;
    case CarShape::Bus:
      AddBus(b, p, look);
      break;
    case CarShape::Rover:
      AddRover(b, p, look);
      break;
    case CarShape::HoverCar:
      AddHoverCar(b, p, look);
      break;
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildCarWheel(float radius, float width) {
  MeshBuilder b;
  const FaceStyle tyre{Palette::Tyre, {}}, hub{Palette::Chrome, {}};
  b.AddCylinder({-0.5f * width, 0, 0}, {width, 0, 0}, radius, 10, tyre, tyre);
  const float hubWidth = width * 1.1f;
  b.AddCylinder({-0.5f * hubWidth, 0, 0}, {hubWidth, 0, 0}, 0.45f * radius, 6, hub, hub);
  // A dark bar across each hub, so the turning shows.
  for (float s : {-1.0f, 1.0f})
    b.AddBox({s * (0.5f * hubWidth + 0.01f), 0, 0}, {0.02f, 0.16f * radius, 0.8f * radius},
             {Palette::DarkConcrete, {}});
  return b.Build();
}

}  // namespace rubble
