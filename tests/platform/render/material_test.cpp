/*
 * Covers how renderers share or copy materials, how materials take properties from their shaders,
 * the global shader properties and the pixels of a texture. A renderer starts on a shared
 * material; the first call of material() swaps in a copy of its own, so later edits stay with that
 * renderer. Most material tests read properties by name, whether they come from shader defaults or
 * were set by the test.
 */
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "test_meshes.h"

namespace rubble::test {
namespace {

using MaterialTest = EngineTest;

TEST_F(MaterialTest, RendererMakesItsOwnInstanceOnFirstAccessOnly) {
  auto shared = std::make_shared<Material>("Sky");
  MeshRenderer* a = AddMeshObject("A", MakeQuad(1, 1, {}), shared, {});
  MeshRenderer* b = AddMeshObject("B", MakeQuad(1, 1, {}), shared, {});
  EXPECT_FALSE(a->HasOwnMaterial());

  Material* own = a->material();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(a->material(), own);  // the same instance from then on
  // The instance also takes the place of the shared pointer, so reading sharedMaterial afterwards
  // no longer gives the original.
  EXPECT_EQ(a->sharedMaterial.get(), own);
  EXPECT_TRUE(a->HasOwnMaterial());
  EXPECT_EQ(own->shader(), shared->shader());

  own->SetColor("_Color1", Color::Red());
  EXPECT_EQ(a->material()->GetColor("_Color1"), Color::Red());
  // The edit reached only the copy. Writing to the shared material would have recoloured B as
  // well.
  EXPECT_NE(shared->GetColor("_Color1"), Color::Red());
  EXPECT_EQ(b->sharedMaterial.get(), shared.get());

  // Giving the renderer a shared material again drops the instance; the next
  // access copies the shared one afresh.
  std::shared_ptr<Material> first = a->sharedMaterial;
  a->sharedMaterial = shared;
  EXPECT_FALSE(a->HasOwnMaterial());
  // The pointer in first keeps the dropped instance alive. Without it the new copy might be given
  // the same address, and the comparison would fail by chance.
  EXPECT_NE(a->material(), first.get());
  EXPECT_EQ(a->material()->GetColor("_Color1"), shared->GetColor("_Color1"));
}

// A missing material is no error: material() makes one with the Lit shader instead of returning
// null.
TEST_F(MaterialTest, RendererWithoutMaterialGetsALitInstance) {
  MeshRenderer* a = AddMeshObject("A", MakeQuad(1, 1, {}), nullptr, {});
  ASSERT_NE(a->material(), nullptr);
  EXPECT_EQ(a->material()->shader()->name(), "Lit");
}

TEST_F(MaterialTest, NewMaterialsStartWithTheShadersDefaults) {
  for (const char* name : {"Lit", "Unlit", "Line", "Sky", "Background", "Water", "Lava", "Fade",
                           "Emissive", "Facade", "Glow"}) {
    const Shader* s = Shader::Find(name);
    ASSERT_NE(s, nullptr) << name;
    Material m(s);
    // Goes by the shader's own property list, so a property added to a shader is checked here
    // without changing the test.
    for (const ShaderProperty& p : s->desc().properties) EXPECT_TRUE(m.HasProperty(p.name)) << name;
  }
  Material fade("Fade");
  EXPECT_FLOAT_EQ(fade.GetFloat("_Opacity"), 1);
  Material lava("Lava");
  lava.SetVector("_FlowPos", {0, 3, 0, 0});
  EXPECT_FLOAT_EQ(lava.GetVector("_FlowPos").y, 3);
  Material emissive("Emissive");
  EXPECT_FLOAT_EQ(emissive.GetFloat("_EmissionAmount"), 0);
  EXPECT_EQ(fade.renderQueue(), RenderQueue::Transparent);
  EXPECT_EQ(Material("Sky").renderQueue(), RenderQueue::Background);
}

TEST_F(MaterialTest, UnknownPropertiesReadAsZeroAndCanBeSet) {
  Material m("Lit");
  EXPECT_FALSE(m.HasProperty("_Nothing"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Nothing"), 0);
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  // Setting a name the shader doesn't declare is allowed and stores the value in the material.
  m.SetFloat("_Nothing", 2.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Nothing"), 2.5f);
  auto tex = std::make_shared<Texture2D>(2, 2);
  m.SetTexture("_MainTex", tex);
  EXPECT_EQ(m.GetTexture("_MainTex"), tex);
}

// The colour set under Lit must survive the switch, while _Opacity, which the test never sets,
// gets its default of 1 from Fade.
TEST_F(MaterialTest, ChangingTheShaderKeepsValuesAndAddsDefaults) {
  Material m("Lit");
  m.SetMainColor(Color::Blue());
  m.SetShader(Shader::Find("Fade"));
  EXPECT_EQ(m.color(), Color::Blue());
  EXPECT_FLOAT_EQ(m.GetFloat("_Opacity"), 1);
}

TEST_F(MaterialTest, UnknownShaderFallsBackToLitWithAnError) {
  std::vector<std::string> lines;
  auto old = Log::SetSink([&](LogLevel, std::string_view s) { lines.emplace_back(s); });
  Material m("NoSuchShader");
  // Restored before the assertions, because the sink writes to a local vector and a failing ASSERT
  // leaves the test early.
  Log::SetSink(old);
  EXPECT_EQ(m.shader()->name(), "Lit");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("NoSuchShader"), std::string::npos);
}

TEST_F(MaterialTest, GlobalPropertiesAreKeptByName) {
  Shader::SetGlobalFloat("_LightIntensity", 1.25f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_LightIntensity"), 1.25f);
  Shader::SetGlobalFloat("_LightIntensity", 0.5f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_LightIntensity"), 0.5f);
  Shader::SetGlobalColor("_Tint", Color::Green());
  EXPECT_EQ(Shader::GetGlobalColor("_Tint"), Color::Green());
  // An ID depends on the name alone: asking twice gives the same one, and different names give
  // different ones.
  EXPECT_EQ(Shader::PropertyToID("_LightIntensity"), Shader::PropertyToID("_LightIntensity"));
  EXPECT_NE(Shader::PropertyToID("_LightIntensity"), Shader::PropertyToID("_Tint"));
}

TEST(Texture2DTest, PixelsAreStoredBottomUpAndApplyChangesTheVersion) {
  Texture2D t(3, 2);
  uint64_t v = t.version();
  t.SetPixel(2, 1, Color32{1, 2, 3, 4});
  // Rows are 3 pixels wide, so x 2 in row 1 is at index 1 * 3 + 2 = 5.
  EXPECT_EQ(t.pixels()[5], (Color32{1, 2, 3, 4}));
  EXPECT_EQ(t.GetPixel(2, 1), (Color32{1, 2, 3, 4}));
  t.SetPixel(9, 9, Color32{});  // outside: ignored
  t.Apply();
  EXPECT_NE(t.version(), v);
  // The first argument grows with x, so red must rise from the left column to the right one.
  t.Fill([](float u, float) { return Color(u, 0, 0, 1); });
  EXPECT_LT(t.GetPixel(0, 0).r, t.GetPixel(2, 0).r);
}

}  // namespace
}  // namespace rubble::test
