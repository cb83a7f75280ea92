#include "content/meshes/gadget_meshes.h"

#include "content/meshes/palette.h"

namespace rubble {

std::shared_ptr<Mesh> BuildChargeMesh() {
  MeshBuilder b;
  const FaceStyle putty{{232, 222, 186, 255}, {}}, tape{Palette::Black, {}},
      box{{70, 74, 82, 255}, {}}, red{Palette::SignalRed, {}}, blue{{40, 110, 220, 255}, {}};
  b.AddBox({0, 0, 0.14f}, {1.0f, 0.6f, 0.28f}, putty);
  for (float x : {-0.3f, 0.3f}) b.AddBox({x, 0, 0.145f}, {0.12f, 0.62f, 0.3f}, tape);
  // The detonator on the front, wired into the brick.
  b.AddBox({0, 0.05f, 0.34f}, {0.34f, 0.24f, 0.14f}, box);
  b.AddBox({-0.22f, 0.08f, 0.31f}, {0.16f, 0.03f, 0.03f}, red);
  b.AddBox({0.22f, 0.02f, 0.31f}, {0.16f, 0.03f, 0.03f}, blue);
  return b.Build();
}

std::shared_ptr<Mesh> BuildChargeLightMesh() {
  MeshBuilder b;
  b.AddBox({}, {0.09f, 0.09f, 0.05f}, {Palette::SignalRed, {}});
  return b.Build();
}

}  // namespace rubble
