#pragma once
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Mesh;
class MeshFilter;

// With a chance of 5 in 9, puts one billboard on its spot before the first frame.
class BillboardSpawner : public Behaviour {
 public:
  std::vector<const Template*> _billboards;
  void Start() override;
};

// Cycles through the frames of its picture, one every `_speed` seconds.
class Billboard : public Behaviour {
 public:
  std::vector<std::shared_ptr<Mesh>> _frames;
  float _speed = 0.5f;
  float _wait = 0;
  int frame = 0;
  Ref<MeshFilter> _meshFilter;

  void Awake() override;
  void Update() override;

 private:
  void Show();
};

}  // namespace rubble
