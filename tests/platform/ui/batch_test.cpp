/*
 * Builds interfaces into one UiMesh and checks how the mesh is split and ordered: elements that
 * share a texture fall into one draw command, and canvases are laid down by sort order.
 */
#include "ui_test_support.h"

namespace rubble::test {
namespace {

class BatchTest : public UiTest {};

TEST_F(BatchTest, APanelOfImagesTextAndIconsDrawsInFewBatches) {
  Image* panel = MakeImage("Panel", root(), {0.5f, 0.5f}, {800, 600});
  panel->SetSprite(SpriteFactory::RoundedRect(24));
  panel->SetType(Image::Type::Sliced);
  for (int i = 0; i < 6; ++i) {
    Image* b = MakeImage("Step", panel->transform(), {0, 1}, {120, 80}, {60 + i * 120.0f, -100});
    b->SetSprite(SpriteFactory::RoundedRect(12));
    b->SetType(Image::Type::Sliced);
    SceneObject* label = CreateUiObject("Label", b->transform());
    label->GetComponent<RectTransform>()->Stretch();
    auto* t = label->AddComponent<Text>();
    t->SetText(FormatGeneralNumber(12.5f * i));
    t->SetFontSize(30);
    t->SetAlignment(TextAnchor::MiddleCenter);
  }
  Image* icon = MakeImage("Icon", panel->transform(), {0.5f, 0.5f}, {128, 128});
  icon->SetSprite(VectorIcon(64).Disc({0.5f, 0.5f}, 0.4f).Bake("test.batch.icon"));
  UiMesh mesh;
  ui->BuildMesh(mesh);
  // Glyphs and sprites share the atlas page: one texture, so one draw call.
  EXPECT_EQ(mesh.commands.size(), 1u);
  // The panel and the six steps are sliced, 9 patches of 6 vertices or 54 each; the glyphs and the
  // icon must come on top of those 378.
  EXPECT_GT(mesh.vertices.size(), 7u * 54);
  size_t total = 0;
  for (const UiDrawCommand& c : mesh.commands) total += c.count;
  EXPECT_EQ(total, mesh.vertices.size());
}

TEST_F(BatchTest, CanvasesDrawInSortOrderAfterEachOther) {
  // Its image is made before the lower canvas's, so creation order would give the opposite result.
  Canvas* top = CreateCanvas("Top", 10);
  Image* over = MakeImage("Over", top->transform(), {0, 0}, {10, 10}, {0, 0});
  over->SetColor(Color::Red());
  Image* under = MakeImage("Under", root(), {0, 0}, {10, 10}, {0, 0});
  under->SetColor(Color::Blue());
  UiMesh mesh;
  ui->BuildMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 12u);
  EXPECT_EQ(mesh.vertices.front().b, 255);  // the lower canvas first
  EXPECT_EQ(mesh.vertices.back().r, 255);
  top->SetEnabled(false);
  // Reuses the filled mesh: 6 vertices, not 18, shows that a build replaces what was there.
  ui->BuildMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 6u);
}

}  // namespace
}  // namespace rubble::test
