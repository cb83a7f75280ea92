/*
 * Assembles the scene's rubble merging: a parent with the combine and budget components, and a
 * child whose mesh filter the combiner receives as its first target.
 */
#include "content/city/merge_pass.h"

#include "city/combine_shatter_mesh.h"
#include "city/debris_budget.h"
#include "content/city/city_materials.h"
#include "content/effects/effects.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"

namespace rubble {

CombineShatterMesh* AddMergePass() {
  SceneGraph::CreationScope scope;  // the first mesh is set before the pass wakes
  auto* rubble = SceneObject::Create("Rubble");
  auto* first = SceneObject::Create("mesh", rubble->transform());
  first->AddComponent<MeshRenderer>()->sharedMaterial = CityMaterials::Debris();
  auto* combine = rubble->AddComponent<CombineShatterMesh>();
  combine->_shatteredBuildingMF = first->AddComponent<MeshFilter>();
  combine->_dustPrefab = Effects::Dust().Get<GfxEffect>();
  rubble->AddComponent<DebrisBudget>();
  // The scope closes only on return, so nothing in this function may rely on the components having
  // woken.
  return combine;
}

}  // namespace rubble
