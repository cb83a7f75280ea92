/*
 * Builds one complete mesh per animation frame, stand included. Each frame starts with posts and
 * board, then hands a small drawing surface to the routine chosen by the design's art, which turns
 * the frame number into shifted colours, positions or heights. Figures are thin slabs stacked
 * towards -z in numbered layers, and this stacking decides what covers what.
 */
#include "content/meshes/billboard_meshes.h"

#include <algorithm>
#include <cmath>

namespace rubble {
namespace {

constexpr float kBoardDepth = 0.2f;
constexpr float kBorder = 0.12f;
constexpr float kDecal = 0.02f;  // picture figures stand this far proud of the board

// Draws into the picture rectangle in its own 0..1 coordinates.
class Picture {
 public:
  Picture(MeshBuilder& b, Vector3 lowerLeft, Vector2 size, float depth)
      : _b(b), _origin(lowerLeft), _size(size), _depth(depth) {}

  // `lift` counts layers, not world units. With the board's front at z 0.1 and depth 0.02, layer 1
  // fills 0.10 to 0.08 and layer 3 fills 0.06 to 0.04.
  Vector3 At(float u, float v, float lift) const {
    return _origin + Vector3{u * _size.x, v * _size.y, -_depth * lift};
  }
  // A convex figure in picture coordinates; layer 1 lies on the board, each
  // further layer in front of the one before.
  void Figure(std::span<const Vector2> outline, Color32 color, int layer) {
    std::vector<Vector3> points;
    for (Vector2 p : outline) points.push_back(At(p.x, p.y, static_cast<float>(layer - 1)));
    _b.AddPrism(points, {0, 0, -_depth}, {color, {}}, {color, {}});
  }
  void Rect(float u0, float v0, float u1, float v1, Color32 color, int layer) {
    const Vector2 r[] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Figure(r, color, layer);
  }
  float aspect() const { return _size.x / _size.y; }

 private:
  MeshBuilder& _b;
  Vector3 _origin;
  Vector2 _size;
  float _depth;
};

void DrawStripes(Picture& p, const BillboardDesign& d, int frame) {
  constexpr int kStripes = 6;
  for (int i = 0; i < kStripes; ++i) {
    // Raising the frame by one moves the colours one stripe towards u = 0. The pattern repeats
    // after three frames.
    Color32 c = d.colors[static_cast<size_t>((i + frame) % 3)];
    float u0 = static_cast<float>(i) / kStripes, u1 = static_cast<float>(i + 1) / kStripes;
    p.Rect(u0, 0, u1, 1, c, 1);
  }
}

void DrawSun(Picture& p, const BillboardDesign& d, int frame) {
  p.Rect(0, 0, 1, 1, d.colors[0], 1);
  // Runs from 0 to 1 over the frames; a single frame would otherwise divide by zero. Three frames
  // put the centre at (0.35, 0.3), (0.5, 0.475) and (0.65, 0.65).
  float t = d.frameCount > 1 ? static_cast<float>(frame) / static_cast<float>(d.frameCount - 1) : 0;
  float r = 0.22f;
  Vector2 c{0.35f + 0.3f * t, 0.3f + 0.35f * t};
  std::vector<Vector2> sun;
  for (int i = 0; i < 10; ++i) {
    float a = -2.0f * Mathf::PI * static_cast<float>(i) / 10.0f;
    // u and v cover different lengths, so the u radius is divided by the aspect to keep the sun
    // round. On a 4 x 2 board the picture is 3.76 x 1.76, and both radii come to about 0.39 units.
    sun.push_back({c.x + r * std::cos(a) / p.aspect(), c.y + r * std::sin(a)});
  }
  p.Figure(sun, d.colors[1], 2);
  const Vector2 hill[] = {{0, 0}, {1, 0}, {1, 0.25f}, {0.6f, 0.42f}, {0.2f, 0.35f}, {0, 0.2f}};
  // The hill is in front of the sun, so it hides the lower part in the first frame.
  p.Figure(hill, d.colors[2], 3);
}

void DrawArrow(Picture& p, const BillboardDesign& d, int frame) {
  p.Rect(0, 0, 1, 1, d.colors[0], 1);
  float x = 0.1f + 0.15f * static_cast<float>(frame);
  p.Rect(x, 0.38f, x + 0.35f, 0.62f, d.colors[1], 2);
  // The head starts where the shaft ends, so they can share a layer. Frame 0 has its tip at 0.65
  // and frame 2 at 0.95.
  const Vector2 head[] = {{x + 0.35f, 0.2f}, {x + 0.55f, 0.5f}, {x + 0.35f, 0.8f}};
  p.Figure(head, d.colors[1], 2);
  p.Rect(0, 0, 1, 0.1f, d.colors[2], 2);
}

void DrawBars(Picture& p, const BillboardDesign& d, int frame) {
  p.Rect(0, 0, 1, 1, d.colors[0], 1);
  static constexpr float kHeights[4][5] = {{0.3f, 0.6f, 0.9f, 0.5f, 0.7f},
                                           {0.6f, 0.8f, 0.4f, 0.9f, 0.3f},
                                           {0.9f, 0.4f, 0.6f, 0.3f, 0.8f},
                                           {0.5f, 0.3f, 0.8f, 0.7f, 0.5f}};
  for (int i = 0; i < 5; ++i) {
    float u0 = 0.08f + 0.18f * static_cast<float>(i);
    // One table row per frame; the modulo keeps the row index within the four rows. A height of
    // 0.9 tops out at 0.08 + 0.756 = 0.836.
    float h = kHeights[frame % 4][i];
    p.Rect(u0, 0.08f, u0 + 0.12f, 0.08f + 0.84f * h, d.colors[i % 2 ? 2 : 1], 2);
  }
}

std::shared_ptr<Mesh> BuildFrame(const BillboardDesign& d, int frame) {
  MeshBuilder b;
  const FaceStyle frameStyle{d.frame, {}};
  const Vector2 board = d.boardSize;
  const float bottom = d.postHeight;
  // The board, and two posts behind it.
  for (float s : {-1.0f, 1.0f}) {
    // Posts rise from the ground to 30% up the board: for the default design, 1.5 + 0.6 = 2.1
    // tall. Their front at z 0.3 touches the board's back.
    b.AddBox({s * 0.3f * board.x, 0.5f * (bottom + 0.3f * board.y), 0.18f + kBoardDepth},
             {0.16f, bottom + 0.3f * board.y, 0.16f}, frameStyle);
  }
  b.AddBox({0, bottom + 0.5f * board.y, 0.1f + 0.5f * kBoardDepth}, {board.x, board.y, kBoardDepth},
           frameStyle);
  // The border leaves a rim of frame colour round the picture, so both board dimensions must
  // exceed 0.24.
  Picture picture(b, {-0.5f * board.x + kBorder, bottom + kBorder, 0.1f},
                  {board.x - 2 * kBorder, board.y - 2 * kBorder}, kDecal);
  switch (d.art) {
    case BillboardArt::Stripes:
      DrawStripes(picture, d, frame);
      break;
    case BillboardArt::Sun:
      DrawSun(picture, d, frame);
      break;
    case BillboardArt::Arrow:
      DrawArrow(picture, d, frame);
      break;
    case BillboardArt::Bars:
      DrawBars(picture, d, frame);
      break;
  }
  return b.Build();
}

}  // namespace

std::vector<std::shared_ptr<Mesh>> BuildBillboardFrames(const BillboardDesign& design) {
  std::vector<std::shared_ptr<Mesh>> frames;
  // A count of 1 still yields two meshes, and 9 yields four.
  const int count = std::clamp(design.frameCount, 2, 4);
  frames.reserve(static_cast<size_t>(count));
  for (int f = 0; f < count; ++f) frames.push_back(BuildFrame(design, f));
  return frames;
}

}  // namespace rubble
