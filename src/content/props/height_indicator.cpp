#include "content/props/height_indicator.h"

#include <cmath>

#include "content/city/city_materials.h"
#include "content/meshes/mesh_builder.h"
#include "platform/render.h"

namespace rubble {
namespace {
const Color32 kMark{255, 170, 60, 255};

void AddPart(SceneObject* o, std::shared_ptr<Mesh> mesh) {
  o->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  o->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
}
}  // namespace

Transform* BuildHeightIndicator() {
  auto* root = SceneObject::Create("HeightIndicator");
  const FaceStyle mark{kMark, {}}, dark{{120, 70, 30, 255}, {}};
  {
    // A flat disc on the spot: seen from above a mark under the prop, seen
    // from the side view's camera a bar as wide as the prop.
    MeshBuilder b;
    b.AddCylinder({0, 0, 0}, {0, 0.12f, 0}, 0.5f, 16, dark, mark);
    b.AddCylinder({0, 0.12f, 0}, {0, 0.02f, 0}, 0.3f, 16, mark, dark);
    auto* ring = SceneObject::Create("Ring", root->transform());
    AddPart(ring, b.Build());
  }
  {
    MeshBuilder b;
    b.AddBox({0, 0.5f, 0}, {0.08f, 1, 0.08f}, mark);
    auto* line = SceneObject::Create("DropLine", root->transform());
    AddPart(line, b.Build());
  }
  root->SetActive(false);
  return root->transform();
}

}  // namespace rubble
