/*
 * Checks the triangles that an Image produces for its fill, slice, aspect and colour settings.
 * Most tests set up one image, build the interface into a fresh mesh and measure that: Area adds
 * up the triangles, and the outermost vertices or an area-weighted centre tell where the shape
 * lies. Overlaps would be added twice, so a matching area speaks against both gaps and overlaps.
 */
#include <cmath>
#include <limits>

#include "ui_test_support.h"

namespace rubble::test {
namespace {

// Total area of a mesh's triangles, in square pixels.
float Area(const UiMesh& mesh) {
  float a = 0;
  // i + 2 < size copes with an empty mesh; size() - 2 would wrap around, being unsigned.
  for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const UiVertex &p = mesh.vertices[i], &q = mesh.vertices[i + 1], &r = mesh.vertices[i + 2];
    // Half the cross product of two edges; fabs makes the winding irrelevant.
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

class ImageTest : public UiTest {
 protected:
  UiMesh Build() {
    UiMesh mesh;
    ui->BuildMesh(mesh);
    return mesh;
  }
};

TEST(ImageFill, AmountIsKeptWithinZeroAndOne) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float in, out;
  } cases[] = {{0.3f, 0.3f}, {0, 0},    {1, 1},   {1.5f, 1},
               {-0.2f, 0},   {-inf, 0}, {inf, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  Engine engine;
  SceneObject* o = CreateUiObject("Image");
  auto* image = o->AddComponent<Image>();
  for (const Case& c : cases) {
    image->SetFillAmount(c.in);
    // Compares exactly: the limits must come back as 0 and 1 themselves, and NaN, for which both <
    // and > are false, must still end at 0.
    EXPECT_EQ(image->fillAmount(), c.out) << c.in;
  }
  // The cooldown rule of the weapon menu: (c * f - dt) / c with c = 0 is -inf.
  float c = 0, f = 1;
  image->SetFillAmount((c * f - 0.016f) / c);
  EXPECT_EQ(image->fillAmount(), 0);
}

TEST_F(ImageTest, RadialFillCoversTheFilledShareOfTheRectangle) {
  Image* image = MakeImage("Cooldown", root(), {0.5f, 0.5f}, {200, 200});
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Radial360);
  // 0.125 and 0.875 end exactly on a corner (45 and 315 degrees); 0 and 1 are the empty and the
  // whole square.
  for (float f : {0.0f, 0.1f, 0.125f, 0.3f, 0.5f, 0.62f, 0.875f, 0.99f, 1.0f}) {
    image->SetFillAmount(f);
    UiMesh mesh = Build();
    float a = Area(mesh);
    float sweep = f * 360;
    // Closed form: from the mid-point of a side, the area swept through angle
    // t (<= 45) is 0.5 * 100 * 100 tan(t); the next 45 degrees up to the corner.
    auto swept = [](float degrees) {
      float total = 0;
      // For f = 0.3 the sweep is 108 degrees: 5000 up to the corner, 5000 to the next mid-side,
      // then 5000 * tan(18) = 1625, in total about 11625 of 40000.
      for (int k = 0; degrees > 0; ++k) {
        float part = std::min(45.0f, degrees);
        float full = 0.5f * 100 * 100;  // one eighth of the square
        if (k % 2 == 0)
          total += 0.5f * 100 * 100 * std::tan(part * Mathf::Deg2Rad);
        else
          total += full - 0.5f * 100 * 100 * std::tan((45 - part) * Mathf::Deg2Rad);
        degrees -= part;
      }
      return total;
    };
    EXPECT_NEAR(a, swept(sweep), 1.0f) << f;
  }
}

TEST_F(ImageTest, RadialFillStartsAtTheOriginAndTurnsTheChosenWay) {
  Image* image = MakeImage("Cooldown", root(), {0, 0}, {200, 200}, {0, 0});
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillAmount(0.25f);
  // From the bottom, clockwise, a quarter turn covers the lower-left quarter.
  auto centroid = [&] {
    UiMesh mesh = Build();
    Vector2 c;
    float total = 0;
    for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
      const UiVertex &p = mesh.vertices[i], &q = mesh.vertices[i + 1], &r = mesh.vertices[i + 2];
      float a = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
      // Weighted by area, because the triangles can differ in size and a plain mean would give
      // small ones too much say.
      c += Vector2{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3} * a;
      total += a;
    }
    return c / total;
  };
  Vector2 c = centroid();
  // The rectangle's centre is (100, 100), so the two comparisons name the quarter; an exact
  // lower-left quarter has its centre at (50, 50).
  EXPECT_LT(c.x, 100);
  EXPECT_LT(c.y, 100);
  image->SetFillClockwise(false);  // counter-clockwise: lower right
  c = centroid();
  EXPECT_GT(c.x, 100);
  EXPECT_LT(c.y, 100);
  // Still counter-clockwise from the step before: the settings build on each other.
  image->SetFillOrigin(Image::Origin360Top);  // from the top, counter-clockwise: upper left
  c = centroid();
  EXPECT_LT(c.x, 100);
  EXPECT_GT(c.y, 100);
}

TEST_F(ImageTest, HorizontalFillFromEitherEdge) {
  Image* image = MakeImage("Bar", root(), {0, 0}, {300, 50}, {0, 0});
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillAmount(0.4f);
  UiMesh mesh = Build();
  float maxX = 0;
  for (const UiVertex& v : mesh.vertices) maxX = std::max(maxX, v.x);
  EXPECT_NEAR(Area(mesh), 0.4f * 300 * 50, 0.5f);
  EXPECT_NEAR(maxX, 120, 1e-3f);
  image->SetFillOrigin(Image::OriginRight);
  mesh = Build();
  float minX = 300;
  for (const UiVertex& v : mesh.vertices) minX = std::min(minX, v.x);
  // A fill 120 wide against the right edge starts at 300 - 120 = 180.
  EXPECT_NEAR(minX, 180, 1e-3f);
  image->SetFillAmount(0);
  EXPECT_TRUE(Build().vertices.empty());
}

TEST_F(ImageTest, SlicedSpriteKeepsItsCornersAtAnySize) {
  auto sprite = SpriteFactory::RoundedRect(12);
  Vector4 b = sprite->border();
  ASSERT_GT(b.x, 0);
  Image* image = MakeImage("Panel", root(), {0, 0}, {400, 100}, {0, 0});
  image->SetSprite(sprite);
  image->SetType(Image::Type::Sliced);
  UiMesh mesh = Build();
  // 9 patches of two triangles, 6 vertices each.
  EXPECT_EQ(mesh.vertices.size(), 9u * 6);
  // The lower-left corner patch is border-sized, not stretched.
  const UiVertex* v = mesh.vertices.data();
  float w = 0, h = 0;
  // Relies on the lower-left patch coming first in the mesh and on the image sitting at (0, 0), so
  // that the largest coordinates are the patch's size.
  for (int i = 0; i < 6; ++i) w = std::max(w, v[i].x), h = std::max(h, v[i].y);
  EXPECT_NEAR(w, b.x, 1e-3f);
  EXPECT_NEAR(h, b.y, 1e-3f);
  EXPECT_NEAR(Area(mesh), 400 * 100, 0.5f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
  Image* image = MakeImage("Icon", root(), {0.5f, 0.5f}, {200, 100});  // x 440..640
  image->SetSprite(SpriteFactory::Circle(64));
  image->SetPreserveAspect(true);
  UiMesh mesh = Build();
  float minX = 1e9f, maxX = -1e9f;
  for (const UiVertex& v : mesh.vertices) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
  // The circle sprite is square, so the height of 100 limits it; centred on 540, it runs from 490
  // to 590.
  EXPECT_NEAR(maxX - minX, 100, 1e-3f);
  EXPECT_NEAR(minX, 490, 1e-3f);  // placed by the pivot: centred
}

TEST_F(ImageTest, TintMultipliesTheColour) {
  Image* image = MakeImage("Swatch", root(), {0, 0}, {10, 10}, {0, 0});
  image->SetColor({1, 0.5f, 0, 1});
  image->SetTintColor({0.5f, 0.5f, 0.5f, 1});
  UiMesh mesh = Build();
  ASSERT_FALSE(mesh.vertices.empty());
  // 1 * 0.5 * 255 = 127.5 and 0.5 * 0.5 * 255 = 63.75 come out rounded, not cut off.
  EXPECT_EQ(mesh.vertices[0].r, 128);
  EXPECT_EQ(mesh.vertices[0].g, 64);
  EXPECT_EQ(mesh.vertices[0].b, 0);
  image->SetColor({1, 1, 1, 0});  // fully transparent: nothing to draw
  EXPECT_TRUE(Build().vertices.empty());
}

}  // namespace
}  // namespace rubble::test
