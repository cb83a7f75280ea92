/*
 * Builds the rooftop billboard templates from a small table of designs. A template's builder
 * passes its index to BuildBillboard, which takes the frame meshes from FramesOf and sets up an
 * object with a renderer and the Billboard that holds those frames. Meshes are made only when a
 * design is first built, then reused by later boards of that design.
 */
#include "content/city/billboard_templates.h"

#include <array>
#include <memory>

#include "city/billboard.h"
#include "content/city/city_materials.h"
#include "content/meshes/billboard_meshes.h"
#include "content/meshes/palette.h"
#include "platform/render.h"

namespace rubble {
namespace {

// The order is fixed: BillboardTemplates picks designs by index, so moving an entry here would put
// its art under another template's name.
const std::array<BillboardDesign, 4>& Designs() {
  static const std::array<BillboardDesign, 4> designs{{
      {BillboardArt::Stripes,
       3,
       {3.6f, 1.8f},
       1.2f,
       Palette::Steel,
       {Palette::Magenta, Palette::Yellow, Palette::White}},
      {BillboardArt::Sun,
       4,
       {3.6f, 1.8f},
       1.2f,
       Palette::Steel,
       {Palette::Sky, Palette::Orange, Palette::Grass}},
      {BillboardArt::Arrow,
       2,
       {3.2f, 1.6f},
       1.0f,
       Palette::Black,
       {Palette::Teal, Palette::White, Palette::SignalRed}},
      {BillboardArt::Bars,
       4,
       {3.6f, 1.8f},
       1.2f,
       Palette::Steel,
       {Palette::Black, Palette::LaneYellow, Palette::Magenta}},
  }};
  return designs;
}

// An empty list means the design has not been built yet. Both array sizes here and in Designs must
// grow together with a new design.
const std::vector<std::shared_ptr<Mesh>>& FramesOf(size_t design) {
  static std::array<std::vector<std::shared_ptr<Mesh>>, 4> made;
  auto& frames = made[design];
  if (frames.empty()) frames = BuildBillboardFrames(Designs()[design]);
  return frames;
}

SceneObject* BuildBillboard(size_t design) {
  const auto& frames = FramesOf(design);
  auto* o = SceneObject::Create("billboard");
  // Shows the first frame from the start, so a design needs at least one.
  o->AddComponent<MeshFilter>()->SetMesh(frames.front());
  o->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Lit();
  auto* billboard = o->AddComponent<Billboard>();
  billboard->_frames = frames;
  billboard->_speed = 0.6f;
  return o;
}

}  // namespace

// The array is static, so the returned pointers stay valid and are the same on each call.
std::vector<const Template*> BillboardTemplates() {
  static const std::array<Template, 4> templates{{
      Template("BillboardStripes", [] { return BuildBillboard(0); }),
      Template("BillboardSun", [] { return BuildBillboard(1); }),
      Template("BillboardArrow", [] { return BuildBillboard(2); }),
      Template("BillboardBars", [] { return BuildBillboard(3); }),
  }};
  return {&templates[0], &templates[1], &templates[2], &templates[3]};
}

}  // namespace rubble
