/*
 * Plays a controller's state machine on one object: it chooses the state, advances its time,
 * writes the pose to the transforms and calls the methods named by clip events. Update does this
 * in a fixed order: bind, check transitions, advance, apply the pose, fire events. During a blend
 * _previous holds the old state beside the new one in _state, and -1 in either means none.
 * Enabling the component or setting a controller goes through Reset, which restores the default
 * parameters and state. Enter raises _serial, by which event firing notices that a called method
 * switched the state.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/method_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace rubble {
namespace {
std::vector<Animator*>& LiveList() {
  static std::vector<Animator*> live;
  return live;
}
// A frame never replays more passes of a loop than this, however long it is.
constexpr int MaxLapsPerStep = 16;
// currentStateName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoState;
}  // namespace

Animator::~Animator() {
  OnComponentDisable();
}

const std::vector<Animator*>& Animator::Live() {
  return LiveList();
}

void Animator::OnComponentEnable() {
  // The index doubles as the "is listed" flag, so enabling twice does not list the animator twice.
  if (_liveIndex < 0) {
    _liveIndex = static_cast<int>(LiveList().size());
    LiveList().push_back(this);
  }
  Reset();
}

void Animator::OnComponentDisable() {
  if (_liveIndex < 0) return;
  auto& live = LiveList();
  // Removes in constant time by moving the last entry into the gap, which changes the list's
  // order. The index is set to -1 last because, when this animator is itself the last entry, the
  // line before the pop writes its old index back.
  live[static_cast<size_t>(_liveIndex)] = live.back();
  live[static_cast<size_t>(_liveIndex)]->_liveIndex = _liveIndex;
  live.pop_back();
  _liveIndex = -1;
}

void Animator::SetController(AnimatorControllerPtr controller) {
  _controller = std::move(controller);
  // The targets belong to the old controller's bindings; the next Update looks them up anew.
  _bound = false;
  Reset();
}

void Animator::Reset() {
  _values.clear();
  _state = -1;
  _previous = -1;
  if (!_controller) return;
  // Values are stored in the order of the controller's parameters, so a parameter's index is also
  // its index in _values.
  for (const AnimatorParameter& p : _controller->parameters()) _values.push_back(p.defaultValue);
  if (!_controller->states().empty()) Enter(_controller->defaultState(), 0);
}

// A missing name and a wrong type both give -1, on which setters do nothing and getters return
// false or 0.
int Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
  int i = _controller ? _controller->FindParameter(name) : -1;
  if (i < 0 || _controller->parameters()[static_cast<size_t>(i)].type != type) {
    std::string owner = sceneObject() ? sceneObject()->name() : std::string("?");
    Log::Once(LogLevel::Warning, "animator.parameter." + owner + "." + name,
              "animator on " + owner + " has no " +
                  (type == AnimatorParameterType::Bool ? "bool" : "integer") + " parameter \"" +
                  name + "\"; the value is ignored");
    return -1;
  }
  return i;
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = Parameter(name, AnimatorParameterType::Bool);
  if (i >= 0) _values[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Bool);
  return i >= 0 && _values[static_cast<size_t>(i)] != 0;
}

void Animator::SetInteger(const std::string& name, int value) {
  int i = Parameter(name, AnimatorParameterType::Int);
  if (i >= 0) _values[static_cast<size_t>(i)] = value;
}

int Animator::GetInteger(const std::string& name) const {
  int i = Parameter(name, AnimatorParameterType::Int);
  return i >= 0 ? _values[static_cast<size_t>(i)] : 0;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  int i = _controller ? _controller->FindState(state) : -1;
  if (i < 0) {
    Log::Warning("animator: no state \"" + state + "\"; the animation stays where it is");
    return;
  }
  // Drops a running blend, so the pose jumps straight to the new state. A normalized time of 0.5
  // in a 4 second clip starts at 2 seconds.
  _previous = -1;
  Enter(i, static_cast<double>(normalizedTime) * StateLength(i));
}

const std::string& Animator::currentStateName() const {
  if (!_controller || _state < 0) return kNoState;
  return _controller->states()[static_cast<size_t>(_state)].name;
}

float Animator::StateLength(int state) const {
  const AnimationClipPtr& clip = _controller->states()[static_cast<size_t>(state)].clip;
  return clip ? clip->length() : 0.0f;
}

float Animator::normalizedTime() const {
  if (_state < 0) return 0;
  float length = StateLength(_state);
  // Not wrapped for loops: 5 seconds into a 2 second clip gives 2.5. A state without length counts
  // as finished.
  return length > 0 ? static_cast<float>(_time / length) : 1.0f;
}

void Animator::Enter(int state, double time) {
  _state = state;
  _time = time;
  ++_serial;
}

// Looks up each path once per controller, so a child added later is not found until SetController
// is called again. A path without a child leaves a null target, which ApplyPose skips.
void Animator::Bind() {
  _bound = true;
  const auto& bindings = _controller->bindings();
  size_t n = bindings.size();
  _targets.assign(n, Ref<Transform>());
  _fromVector.assign(n, {});
  _toVector.assign(n, {});
  _fromRotation.assign(n, {});
  _toRotation.assign(n, {});
  _fromHas.assign(n, 0);
  _toHas.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    Transform* t = bindings[i].path.empty() ? transform() : transform()->Find(bindings[i].path);
    if (!t)
      Log::Once(LogLevel::Warning,
                "animator.path." + sceneObject()->name() + "." + bindings[i].path,
                "animator on " + sceneObject()->name() + ": no child \"" + bindings[i].path +
                    "\"; that part of the clip does nothing");
    _targets[i] = t;
  }
}

void Animator::CheckTransitions() {
  const auto& transitions = _controller->transitions();
  // Any-state transitions take precedence, as they interrupt whatever plays.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      bool any = t.from == AnimatorController::AnyState;
      if (any != (pass == 0)) continue;
      if (!any && t.from != _state) continue;
      // Without this, an any-state transition whose conditions stay true would restart its own
      // target state over and over.
      if (any && t.to == _state && !t.settings.canTransitionToSelf) continue;
      if (t.settings.exitTime && normalizedTime() < *t.settings.exitTime) continue;
      // A transition without conditions passes here, leaving its exit time, if it has one, as the
      // only test.
      bool holds = true;
      for (const AnimatorCondition& c : t.conditions)
        holds = holds && c.Holds(_values[static_cast<size_t>(c.parameterIndex)]);
      if (!holds) continue;
      // With no duration _previous stays -1, as Update calls this only when no blend is running,
      // and the new state shows at once.
      if (t.settings.duration > 0) {
        _previous = _state;
        _previousTime = _time;
        _blend = 0;
        _blendDuration = t.settings.duration;
      }
      Enter(t.to, 0);
      return;
    }
  }
}

void Animator::Sample(int state, double time, std::vector<Vector3>& vectors,
                      std::vector<Quaternion>& rotations, std::vector<uint8_t>& has) const {
  const AnimatorState& s = _controller->states()[static_cast<size_t>(state)];
  if (!s.clip) return;
  const AnimationClip& clip = *s.clip;
  double length = clip.length();
  // At time 5 in a 2 second clip, a looping clip is sampled at 1 and any other holds its end at 2.
  float t = static_cast<float>(length <= 0   ? 0
                               : clip.loop() ? std::fmod(time, length)
                                             : std::fmin(time, length));
  for (size_t k = 0; k < clip.tracks().size(); ++k) {
    const AnimationClip::Track& track = clip.tracks()[k];
    // Maps the clip's track to its slot in the controller's bindings, so two states that animate
    // the same property meet in the same slot and can be blended.
    size_t b = static_cast<size_t>(s.trackBindings[k]);
    if (track.property == AnimatedProperty::Rotation)
      rotations[b] = clip.SampleRotation(track, t);
    else
      vectors[b] = clip.SampleVector(track, t);
    has[b] = 1;
  }
}

void Animator::ApplyPose() {
  // The value arrays keep results of earlier frames; only the flags tell which slots this sample
  // has filled.
  std::fill(_toHas.begin(), _toHas.end(), 0);
  Sample(_state, _time, _toVector, _toRotation, _toHas);
  bool blending = _previous >= 0;
  if (blending) {
    std::fill(_fromHas.begin(), _fromHas.end(), 0);
    Sample(_previous, _previousTime, _fromVector, _fromRotation, _fromHas);
  }
  const auto& bindings = _controller->bindings();
  for (size_t b = 0; b < bindings.size(); ++b) {
    Transform* target = _targets[b].Get();
    if (!target || !(_toHas[b] || (blending && _fromHas[b]))) continue;
    // A property that only one of the two states animates takes that state's value in full,
    // without blending. One that neither animates is left untouched.
    bool both = blending && _fromHas[b] && _toHas[b];
    bool useTo = _toHas[b];
    if (bindings[b].property == AnimatedProperty::Rotation) {
      Quaternion q = both    ? Quaternion::Slerp(_fromRotation[b], _toRotation[b], _blend)
                     : useTo ? _toRotation[b]
                             : _fromRotation[b];
      if (!(target->localRotation() == q)) target->SetLocalRotation(q);
      continue;
    }
    Vector3 v = both    ? Vector3::LerpUnclamped(_fromVector[b], _toVector[b], _blend)
                : useTo ? _toVector[b]
                        : _fromVector[b];
    if (bindings[b].property == AnimatedProperty::Position) {
      if (!(target->localPosition() == v)) target->SetLocalPosition(v);
    } else if (!(target->localScale() == v)) {
      target->SetLocalScale(v);
    }
  }
}

bool Animator::FireRange(double from, double to, bool endReached, uint32_t serial) {
  const AnimationClip& clip = *_controller->states()[static_cast<size_t>(_state)].clip;
  const double length = clip.length();
  for (const AnimationEvent& e : clip.events()) {
    double t = e.time;
    // The range is half open, so an event on the border of two updates fires once, in the later
    // one. The end needs its own test because no range includes it.
    bool crossed = (t >= from && t < to) || (endReached && t >= length);
    if (!crossed) continue;
    if (MethodRegistry::CallOnObject(sceneObject(), e.functionName, e.intParameter) == 0)
      Log::Once(LogLevel::Warning, "animator.event." + sceneObject()->name() + "." + e.functionName,
                "animation event " + e.functionName + " on " + sceneObject()->name() +
                    " has no receiver; it does nothing");
    // The called method may have disabled the animator or entered a state, even the same one
    // again; the remaining events of the old pass must then not fire.
    if (!IsActiveAndEnabled() || _serial != serial) return false;
  }
  return true;
}

// Events fire for clip times in [from, to) of each pass the step covers; an
// event at (or past) the clip's end fires when the pass completes.
bool Animator::FireEvents(double from, double to) {
  const AnimatorState& s = _controller->states()[static_cast<size_t>(_state)];
  if (!s.clip || s.clip->events().empty() || to <= from) return true;
  const double length = s.clip->length();
  if (length <= 0) return true;
  const uint32_t serial = _serial;
  if (!s.clip->loop()) {
    // The end was reached in an earlier update, so its events have already fired.
    if (from >= length) return true;
    return FireRange(from, std::fmin(to, length), to >= length, serial);
  }
  // With length 2, a step from 1.5 to 4.5 covers three passes: 1.5 to 2 with the end, 0 to 2 with
  // the end, then 0 to 0.5. Passes beyond MaxLapsPerStep fire nothing, though the time still moves
  // on in full.
  double lap = std::floor(from / length);
  for (int n = 0; n < MaxLapsPerStep && lap * length < to; ++n, lap += 1) {
    double start = lap * length;
    if (!FireRange(std::fmax(from - start, 0.0), std::fmin(to - start, length),
                   to >= start + length, serial))
      return false;
  }
  return true;
}

void Animator::Update(float dt) {
  if (!_controller || _controller->states().empty()) return;
  if (!_bound) Bind();
  if (_state < 0) Enter(_controller->defaultState(), 0);
  // No transition starts while a blend runs; its conditions are looked at again once the blend is
  // over.
  if (_previous < 0) CheckTransitions();
  const double step = static_cast<double>(dt > 0 ? dt : 0) * _speed;
  // Read after the transition check, since entering a state resets _time and events must count
  // from the new start.
  const double before = _time;
  _time += step * _controller->states()[static_cast<size_t>(_state)].speed;
  if (_previous >= 0) {
    _previousTime += step * _controller->states()[static_cast<size_t>(_previous)].speed;
    // The duration is above zero here, because only a transition with a positive one sets
    // _previous. The blend runs on dt alone, unaffected by the animator's or the states' speed.
    _blend += dt / _blendDuration;
    if (_blend >= 1) {
      _blend = 1;
      _previous = -1;
    }
  }
  ApplyPose();
  // Fired last, so the called methods see this update's pose and may switch state without
  // disturbing the steps above.
  FireEvents(before, _time);
}

}  // namespace rubble
