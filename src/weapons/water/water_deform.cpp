/*
 * Animates the water mesh from a list of wave fronts held by the class. AddTsunami queues a front;
 * each Update advances the fronts, lets FindBlocks hit the city and Deform reshape the working
 * vertices, retires finished fronts and copies the result to the mesh. The list and _tsunamiCount
 * must stay in step, and update tells whether there are waves to run. A nuke clears the waves and
 * lowers the surface until OnTriggerStay raises clearNuke, which the next Update acts on.
 */
#include "weapons/water/water_deform.h"

#include <algorithm>

#include "city/building_block.h"
#include "game/game.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"

namespace rubble {

bool WaterDeform::update = false;
float WaterDeform::_tsunamiStartPos = -80;
std::vector<float> WaterDeform::_tsunamis;
int WaterDeform::_tsunamiCount = 0;
bool WaterDeform::_nuke = false;
Ref<WaterDeform> WaterDeform::_instance;
// kStatics exists for its initialiser, which registers the reset of the wave state. The values
// repeat the ones above, so change both together.
const bool WaterDeform::kStatics = Statics::Register(StaticLifetime::Run, [] {
  update = false;
  _tsunamiStartPos = -80;
  _tsunamis.clear();
  _tsunamiCount = 0;
  _nuke = false;
});

namespace {
// The body lookup of the wave's search (the water is never on the piece layer).
Rigidbody* BodyOf(Collider* c) {
  return c->sceneObject()->GetComponent<Rigidbody>();
}
}  // namespace

// The hit buffer is sized once; a search can return at most 512 colliders.
WaterDeform::WaterDeform() : _hits(512) {}

void WaterDeform::Awake() {
  _meshFilter = sceneObject()->GetComponent<MeshFilter>();
  _boxCollider = sceneObject()->GetComponent<BoxCollider>();
  if (MeshFilter* filter = _meshFilter.Get()) {
    const Mesh& mesh = *filter->mesh();
    // The rest pose stays untouched after this; each height is computed from it, so errors don't
    // build up from frame to frame.
    _vertsDefault = mesh.positions;
    _verts = mesh.positions;
    _colours.assign(_verts.size(), Color::Clear());  // a vertex without a colour never moves
    for (size_t j = 0; j < _colours.size() && j < mesh.colors.size(); ++j)
      _colours[j] = mesh.colors[j].ToColor();
  }
  _tsunamis.reserve(16);
  _instance = this;
}

void WaterDeform::AddTsunami() {
  if (WaterDeform* water = Instance()) {
    const auto& record = Game::WeaponSettings().TsunamiSettings;
    // Force belongs to the surface, not to one wave, so a new launch also changes the strength of
    // waves already running.
    water->Force = record ? record->Force : water->_force;
  }
  update = true;
  _tsunamis.push_back(_tsunamiStartPos);
  ++_tsunamiCount;
}

void WaterDeform::Update() {
  if (!update && !_nuke) return;
  if (_nuke) {
    if (clearNuke) {
      _nuke = false;
      if (BoxCollider* box = _boxCollider.Get()) box->SetEnabled(false);
      clearNuke = false;
      return;
    }
    _tsunamiCount = 0;
    _tsunamis.clear();
    // Measured from the rest height, so repeating it each frame doesn't sink the water further.
    for (size_t j = 0; j < _verts.size(); ++j) _verts[j].y = _vertsDefault[j].y - kDrain;
  }
  const Matrix4x4 toWaveSpace = transform()->worldToLocalMatrix();
  const float dt = Time::deltaTime();
  for (int i = 0; i < _tsunamiCount; ++i) {
    // From -80 to past 34 is 114 units, so a front lives for about 12.7 seconds.
    _tsunamis[static_cast<size_t>(i)] += dt * kSpeed;
    FindBlocks();
    Deform(_tsunamis[static_cast<size_t>(i)], toWaveSpace);
  }
  if (BoxCollider* box = _boxCollider.Get(); box && !box->enabled()) {
    restoreWater -= dt;
    if (restoreWater <= 0) {
      restoreWater = kRestoreTime;
      box->SetEnabled(true);
    }
  }
  // Goes backwards so that a removal doesn't shift the entries still to be checked.
  for (int k = _tsunamiCount; k >= 1; --k)
    if (_tsunamis[static_cast<size_t>(k - 1)] > kRetireAt) RemoveTsunami(k - 1);
  if (MeshFilter* filter = _meshFilter.Get()) {
    Mesh& mesh = *filter->mesh();
    // Equal sizes are required, or the copy could write past the mesh's own array.
    if (mesh.positions.size() == _verts.size()) {
      std::copy(_verts.begin(), _verts.end(), mesh.positions.begin());
      mesh.RecalculateBounds();
      mesh.MarkModified();
    }
  }
}

void WaterDeform::Deform(float front, const Matrix4x4& toWaveSpace) {
  for (size_t j = 0; j < _verts.size(); ++j) {
    if (_colours[j].r <= 0) continue;
    // Taken from the rest pose, so a vertex's place along the wave doesn't depend on how high it
    // was lifted.
    const float x = toWaveSpace.MultiplyPoint3x4(_vertsDefault[j]).x;
    if (x <= front || x >= front + kWindow) continue;
    const float y = toWaveSpace.MultiplyPoint3x4(_verts[j]).y;
    const AnimationCurve& curve = y < kDrainedBelow ? _curveNuke : _curve;
    const float d = std::fabs(x - front);
    // The height is replaced, not added to, so where waves overlap the later one in the list wins.
    // With the front at 0, a vertex at x 27.5 reads the curve at 0.5 and rises by 6 times that
    // value by default.
    _verts[j].y = _vertsDefault[j].y + _intensity * curve.Evaluate(d / kWindow);
  }
}

void WaterDeform::FindBlocks() {
  for (int i = 0; i < _tsunamiCount; ++i) {
    const float t = _tsunamis[static_cast<size_t>(i)];
    // The capsule lies along z from -5 to 5 at height 16; a front at 0 searches around x 33.
    const int n = Physics::OverlapCapsuleNonAlloc(
        {t + kSearchAhead, 16, -5}, {t + kSearchAhead, 16, 5}, _effectRadius, _hits.data(),
        static_cast<int>(_hits.size()), _effectLayerMask);
    for (int h = 0; h < n; ++h) {
      Collider* c = _hits[static_cast<size_t>(h)];
      if (c->sceneObject()->layer() == Layers::Block) {
        BuildingBlock* block = c->sceneObject()->GetComponent<BuildingBlock>();
        if (block && Force > 1) block->Shatter(Random::Range(0, 3));
      } else if (Rigidbody* body = BodyOf(c)) {
        // Acceleration mode ignores mass, so light and heavy bodies are pushed alike.
        body->AddForce(Vector3(1, 0, 0) * _intensity, ForceMode::Acceleration);
      }
    }
  }
}

void WaterDeform::RemoveTsunami(int index) {
  const float value = _tsunamis[static_cast<size_t>(index)];
  // Waves launched together can hold equal values; erasing the first match is still right, as
  // equal entries are interchangeable.
  auto it = std::find(_tsunamis.begin(), _tsunamis.end(), value);
  if (it != _tsunamis.end()) _tsunamis.erase(it);
  --_tsunamiCount;
  // With the last wave gone, Update returns early until another wave or a nuke.
  if (_tsunamiCount <= 0) update = false;
}

void WaterDeform::OnTriggerStay(Collider* other) {
  if (!_nuke) return;
  if (Rigidbody* body = other->sceneObject()->GetComponent<Rigidbody>()) body->SetDrag(0);
  // Only raises the flag; the next Update ends the drain and switches the trigger box off.
  clearNuke = true;
}

}  // namespace rubble
