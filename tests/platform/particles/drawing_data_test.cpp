/*
 * Checks the data side of particle drawing without opening a window: the instances built for
 * drawing, and the procedural sprite shapes. The fixture tests emit particles, pass the manager's
 * systems and a hand-made view to ParticleBatch::Build, and read position, colour, tile and
 * stretch from the resulting instances. One test builds the same batch twice, so Build has to
 * start afresh instead of appending. The sprite tests need no engine; they sample Coverage
 * directly or build a small atlas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "particle_fixture.h"
#include "platform/particles/particle_batch.h"
#include "platform/particles/particle_sprites.h"

namespace rubble {
namespace {

class DrawingDataTest : public test::ParticleTest {};

// The eye sits at z = -10 and looks towards +z, so a larger z means farther away; the
// back-to-front check relies on this.
RenderView ViewAlongZ() {
  RenderView v;
  v.cameraPosition = {0, 0, -10};
  v.cameraForward = Vector3::Forward();
  v.cameraRight = Vector3::Right();
  v.cameraUp = Vector3::Up();
  return v;
}

TEST_F(DrawingDataTest, AlphaParticlesComeFirstBackToFrontThenAdditive) {
  auto* smoke = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.main.startColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    p.main.simulationSpace = ParticleSimulationSpace::World;
    p.shape.shapeType = ParticleShapeType::Box;
    p.shape.boxSize = {0, 0, 20};  // spread along the view axis
    p.renderer.blendMode = ParticleBlendMode::Alpha;
    p.renderer.sprite = ParticleSprite::Smoke;
  });
  auto* fire = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.main.startColor = Color(1, 0.5f, 0, 0.5f);
    p.renderer.blendMode = ParticleBlendMode::Additive;
  });
  // No Step runs between Emit and Build, so the smoke is still spread from z = -10 to 10 as the
  // box spawned it.
  smoke->Emit(30);
  fire->Emit(5);
  ParticleBatch batch;
  batch.Build(manager.systems(), ViewAlongZ());
  const auto& inst = batch.instances();
  ASSERT_EQ(inst.size(), 35u);
  EXPECT_EQ(batch.alphaCount(), 30u);
  for (size_t i = 1; i < 30; ++i) EXPECT_GE(inst[i - 1].position[2], inst[i].position[2]);
  for (size_t i = 0; i < 30; ++i) {
    EXPECT_EQ(inst[i].tile, 1);
    // Grey 0.5 times alpha 0.5 gives 0.25, while alpha itself stays 0.5 as the share of the
    // background that gets covered.
    EXPECT_FLOAT_EQ(inst[i].color[0], 0.25f);  // premultiplied
    EXPECT_FLOAT_EQ(inst[i].color[3], 0.5f);
  }
  for (size_t i = 30; i < 35; ++i) {
    EXPECT_EQ(inst[i].tile, 0);
    // Red is still weighted by the start alpha, 1 * 0.5 = 0.5, even though the stored alpha
    // becomes 0.
    EXPECT_FLOAT_EQ(inst[i].color[0], 0.5f);
    EXPECT_FLOAT_EQ(inst[i].color[3], 0);  // adds light, covers nothing
  }

  // Nothing has removed the fire's particles; Build has to leave them out because their renderer
  // is off.
  fire->renderer.enabled = false;
  batch.Build(manager.systems(), ViewAlongZ());
  EXPECT_EQ(batch.instances().size(), 30u);
}

TEST_F(DrawingDataTest, LocalParticlesAreDrawnWhereTheirSystemIs) {
  auto* ps = MakeSystem([](ParticleSystem& p) {
    p.main.startLifetime = 100;
    p.main.startSize = 0.75f;
    p.main.startRotation = 90;
    p.shape.shapeType = ParticleShapeType::Point;
  });
  ps->Emit(3);
  // The move comes after Emit, and the particles were born at the local origin without speed, so
  // only a transform applied during Build can put them at (4, 5, 6).
  ps->transform()->SetPosition({4, 5, 6});
  ParticleBatch batch;
  batch.Build(manager.systems(), ViewAlongZ());
  ASSERT_EQ(batch.instances().size(), 3u);
  for (const ParticleInstance& i : batch.instances()) {
    EXPECT_FLOAT_EQ(i.position[0], 4);
    EXPECT_FLOAT_EQ(i.position[1], 5);
    EXPECT_FLOAT_EQ(i.position[2], 6);
    EXPECT_FLOAT_EQ(i.size, 0.75f);
    // Start rotation is given in degrees but the instance holds radians, so 90 becomes pi / 2.
    EXPECT_NEAR(i.rotation, Mathf::PI / 2, 1e-5f);
  }
}

TEST_F(DrawingDataTest, StretchedParticlesCarryTheirMotionBillboardsNone) {
  auto make = [&](ParticleRenderMode mode, ParticleSimulationSpace space) {
    return MakeSystem([mode, space](ParticleSystem& p) {
      p.main.startLifetime = 100;
      p.main.startSpeed = 10;
      p.main.simulationSpace = space;
      // A box sends its particles straight ahead, while a point shape scatters them, so the
      // expected direction is known exactly.
      p.shape.shapeType = ParticleShapeType::Box;
      p.shape.boxSize = {0, 0, 0};  // every particle starts along local +z
      p.renderer.renderMode = mode;
      p.renderer.lengthScale = 2;
      p.renderer.velocityScale = 0.05f;
    });
  };
  auto* rain = make(ParticleRenderMode::Stretched, ParticleSimulationSpace::World);
  auto* turned = make(ParticleRenderMode::Stretched, ParticleSimulationSpace::Local);
  auto* plain = make(ParticleRenderMode::Billboard, ParticleSimulationSpace::World);
  rain->transform()->SetRotation(Quaternion::Euler(90, 0, 0));    // emits downwards
  turned->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // local +z is world +x
  for (ParticleSystem* ps : {rain, turned, plain}) ps->Emit(1);
  ParticleBatch batch;
  batch.Build(manager.systems(), ViewAlongZ());
  ASSERT_EQ(batch.instances().size(), 3u);
  // The three systems stand at the same depth, so the instances are looked up in the order the
  // systems were made.
  const ParticleInstance& down = batch.instances()[0];
  EXPECT_NEAR(down.stretch[0], 0, 1e-4f);
  EXPECT_NEAR(down.stretch[1], -0.5f, 1e-4f);  // 10 units a second, scaled by 0.05
  // The fourth component carries lengthScale unchanged; the first three hold the world velocity
  // times velocityScale.
  EXPECT_NEAR(down.stretch[3], 2, 1e-6f);
  const ParticleInstance& side = batch.instances()[1];
  // Local velocity (0, 0, 10) turned 90 degrees about y becomes (10, 0, 0), and times 0.05 that is
  // 0.5 on x. Without the turn the value would appear in stretch[2].
  EXPECT_NEAR(side.stretch[0], 0.5f, 1e-4f);  // a local system's motion is turned to the world
  EXPECT_NEAR(side.stretch[2], 0, 1e-4f);
  for (float f : batch.instances()[2].stretch) EXPECT_EQ(f, 0);
}

TEST(ParticleSprites, SoftSpotFallsOffSmoothlyToAnEmptyRim) {
  EXPECT_NEAR(ParticleSprites::Coverage(ParticleSprite::Soft, 0.5f, 0.5f), 1, 1e-5f);
  // Starts above the highest possible coverage so that the first comparison holds.
  float previous = 2;
  for (float r = 0; r <= 0.5f; r += 0.05f) {
    float c = ParticleSprites::Coverage(ParticleSprite::Soft, 0.5f + r, 0.5f);
    EXPECT_LE(c, previous);
    // Round: the same at every angle.
    EXPECT_NEAR(c, ParticleSprites::Coverage(ParticleSprite::Soft, 0.5f, 0.5f + r), 1e-5f);
    previous = c;
  }
  EXPECT_EQ(ParticleSprites::Coverage(ParticleSprite::Soft, 1, 0.5f), 0);
  EXPECT_EQ(ParticleSprites::Coverage(ParticleSprite::Soft, 0, 0), 0);
}

TEST(ParticleSprites, SmokePuffIsMottledAndRound) {
  // Around a ring half-way out, coverage varies (noise) but stays inside 0..1.
  float lo = 1, hi = 0;
  for (int i = 0; i < 64; ++i) {
    float a = static_cast<float>(i) / 64 * 2 * Mathf::PI;
    // A radius of 0.2 in a tile one unit wide stays clear of the rim, where coverage is 0, so the
    // lowest value can be expected above 0.
    float c = ParticleSprites::Coverage(ParticleSprite::Smoke, 0.5f + 0.2f * std::cos(a),
                                        0.5f + 0.2f * std::sin(a));
    lo = std::min(lo, c);
    hi = std::max(hi, c);
  }
  EXPECT_GT(hi - lo, 0.1f);
  EXPECT_GT(lo, 0);
  EXPECT_LE(hi, 1);
  for (float u : {0.0f, 1.0f})
    for (float v : {0.0f, 0.5f, 1.0f})
      EXPECT_EQ(ParticleSprites::Coverage(ParticleSprite::Smoke, u, v), 0);
}

TEST(ParticleSprites, AtlasHoldsBothTilesWithEmptyBorders) {
  const int n = 32;
  std::vector<uint8_t> texels;
  ParticleSprites::BuildAtlas(n, texels);
  ASSERT_EQ(texels.size(), static_cast<size_t>(n * n * ParticleSprites::kTiles));
  // Tiles stand side by side, so one row spans them all and a texel sits at row * width + tile * n
  // + column. With n = 32 and two tiles, the centre of tile 1 is 16 * 64 + 32 + 16 = 1072.
  int width = n * ParticleSprites::kTiles;
  for (int tile = 0; tile < ParticleSprites::kTiles; ++tile) {
    EXPECT_GT(texels[static_cast<size_t>((n / 2) * width + tile * n + n / 2)], 100) << tile;
    // Column n - 1 of one tile touches column 0 of the next; zeros on both sides keep a sample
    // taken between them from mixing in the other sprite.
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(texels[static_cast<size_t>(tile * n + k)], 0);                  // bottom row
      EXPECT_EQ(texels[static_cast<size_t>(k * width + tile * n)], 0);          // left column
      EXPECT_EQ(texels[static_cast<size_t>(k * width + tile * n + n - 1)], 0);  // right column
    }
  }
}

}  // namespace
}  // namespace rubble
