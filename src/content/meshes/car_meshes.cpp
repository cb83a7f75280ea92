#include "content/meshes/car_meshes.h"

#include "content/meshes/palette.h"

namespace rubble {
namespace {

// A cabin: a side profile (z, y) of four corners swept across the car's
// width. The windscreens and side windows are glass, the roof is paint.
void AddCabin(MeshBuilder& b, float width, const Vector2 (&profile)[4], const CarLook& look) {
  // profile: rear-bottom, front-bottom, front-top, rear-top.
  const float hx = 0.5f * width;
  Vector3 l[4], r[4];
  for (int i = 0; i < 4; ++i) {
    l[i] = {-hx, profile[i].y, profile[i].x};
    r[i] = {hx, profile[i].y, profile[i].x};
  }
  const FaceStyle glass{look.glass, {}}, paint{look.paint, {}};
  const Vector3 left[] = {l[0], l[1], l[2], l[3]}, right[] = {r[0], r[1], r[2], r[3]};
  b.AddPolygonFacing(left, Vector3::Left(), glass);
  b.AddPolygonFacing(right, Vector3::Right(), glass);
  const Vector3 bottom[] = {l[0], l[1], r[1], r[0]};
  const Vector3 front[] = {l[1], l[2], r[2], r[1]};
  const Vector3 roof[] = {l[2], l[3], r[3], r[2]};
  const Vector3 rear[] = {l[3], l[0], r[0], r[3]};
  b.AddPolygonFacing(bottom, Vector3::Down(), paint);
  b.AddPolygonFacing(front, Vector3::Forward() + Vector3::Up(), glass);
  b.AddPolygonFacing(roof, Vector3::Up(), paint);
  b.AddPolygonFacing(rear, Vector3::Back() + Vector3::Up(), glass);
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

void AddBus(MeshBuilder& b, const CarProportions& p, const CarLook& look) {
  const float deck = 1.4f, windows = 1.0f;
  AddDeck(b, p, deck, look);
  // A band of windows, then the roof.
  b.AddBox({0, deck + 0.5f * windows, 0}, {p.width - 0.04f, windows, p.length - 0.04f},
           {look.glass, {}});
  const float roof = p.height - deck - windows;
  b.AddBox({0, deck + windows + 0.5f * roof, 0}, {p.width, roof, p.length}, {look.paint, {}});
  AddLights(b, p, 0.7f, look);
}

}  // namespace

CarProportions CarProportionsOf(CarShape shape) {
  switch (shape) {
    case CarShape::Sedan:
      return {4.2f, 1.8f, 1.45f, 0.33f, 2.6f, 0.15f};
    case CarShape::Van:
      return {4.8f, 2.0f, 2.2f, 0.36f, 3.0f, 0.15f};
    case CarShape::Pickup:
      return {5.0f, 1.9f, 1.8f, 0.4f, 3.1f, 0.2f};
    case CarShape::Bus:
      return {10.0f, 2.5f, 3.0f, 0.5f, 6.0f, 0.25f};
  }
  return {4.2f, 1.8f, 1.45f, 0.33f, 2.6f, 0.15f};
}

std::shared_ptr<Mesh> BuildCarBody(CarShape shape, const CarLook& look) {
  const CarProportions p = CarProportionsOf(shape);
  MeshBuilder b;
  switch (shape) {
    case CarShape::Sedan:
      AddSedan(b, p, look);
      break;
    case CarShape::Van:
      AddVan(b, p, look);
      break;
    case CarShape::Pickup:
      AddPickup(b, p, look);
      break;
    case CarShape::Bus:
      AddBus(b, p, look);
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
  return b.Build();
}

}  // namespace rubble
