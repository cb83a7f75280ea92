/*
 * Makes the city's materials on first use and hands out the same shared instance afterwards, so a
 * change made through one holder shows on every object that uses it.
 */
#include "content/city/city_materials.h"

namespace rubble::CityMaterials {

std::shared_ptr<Material> Facade() {
  static const std::shared_ptr<Material> m = [] {
    auto f = std::make_shared<Material>("Facade");
    f->name = "Facade";
    f->SetFloat("_PatternFromUv", 1);
    f->SetColor("_WindowColor", Color(0.16f, 0.24f, 0.36f));
    f->SetColor("_FloorLineColor", Color(0, 0, 0, 0.18f));
    f->SetFloat("_FloorLineWidth", 0.08f);
    f->SetFloat("_NightLights", 0.55f);
    return f;
  }();
  return m;
}

// Same instance as the facade, so broken pieces keep the look of their building.
std::shared_ptr<Material> Debris() {
  return Facade();
}

std::shared_ptr<Material> Lit() {
  static const std::shared_ptr<Material> m = [] {
    auto l = std::make_shared<Material>("Lit");
    l->name = "CityLit";
    return l;
  }();
  return m;
}

}  // namespace rubble::CityMaterials
