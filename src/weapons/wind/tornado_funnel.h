#pragma once
#include <memory>
#include <vector>

#include "platform/scene.h"

namespace rubble {

class Mesh;

// Draws a tornado's funnel: a faceted tube through its joints (a smooth
// curve from the base joint up), narrow at the ground and wide at the top,
// spinning and wobbling, reaching down to the ground under the base. The
// mesh is rewritten in place every frame; `_baseFollowers` (the dust at the
// foot) are kept on the ground under the base.
class TornadoFunnel : public Behaviour {
 public:
  std::vector<Ref<Transform>> _joints;  // base first
  std::vector<Ref<Transform>> _baseFollowers;
  float _baseRadius = 0.6f;
  float _topRadius = 6;
  float _spinSpeed = 260;  // degrees per second at the foot
  int _sides = 10;
  int _ringsPerSegment = 4;
  Color _footColour{0.5f, 0.42f, 0.34f, 0.9f};
  Color _topColour{0.42f, 0.44f, 0.5f, 0.7f};

  void Awake() override;
  void LateUpdate() override;

 private:
  Vector3 CurvePoint(float t) const;
  void Rebuild();

  std::shared_ptr<Mesh> _mesh;
  std::vector<Vector3> _centres;
  float _spin = 0;
};

}  // namespace rubble
