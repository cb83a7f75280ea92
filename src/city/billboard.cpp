/*
 * Picks a random billboard for a spot and flips its picture through a list of meshes. The spawner
 * parents its copy to itself, and Awake gives each copy a random first frame and a random head
 * start on the wait.
 */
#include "city/billboard.h"

#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"

namespace rubble {

void BillboardSpawner::Start() {
  if (Random::Range(1, 10) < 5 || _billboards.empty()) return;
  const Template* t =
      _billboards[static_cast<size_t>(Random::Range(0, static_cast<int>(_billboards.size())))];
  Instantiate(*t, transform()->position(), transform()->rotation(), transform());
}

void Billboard::Awake() {
  _wait = Random::Range(0.0f, 0.25f);
  _meshFilter = sceneObject()->GetComponent<MeshFilter>();
  frame = Random::Range(0, static_cast<int>(_frames.size()));
  Show();
}

// The wait restarts at zero and drops any excess, so one long frame still moves on by one picture.
void Billboard::Update() {
  _wait += Time::deltaTime();
  if (_wait < _speed) return;
  if (!_frames.empty()) frame = (frame + 1) % static_cast<int>(_frames.size());
  _wait = 0;
  Show();
}

void Billboard::Show() {
  if (_meshFilter && !_frames.empty()) _meshFilter->SetMesh(_frames[static_cast<size_t>(frame)]);
}

}  // namespace rubble
