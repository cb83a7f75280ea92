#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace rubble {

enum class AnimatorParameterType : uint8_t { Bool, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  int defaultValue = 0;  // bools as 0 or 1
};

// One test of a parameter; a transition needs all of its conditions.
struct AnimatorCondition {
  enum class Mode : uint8_t { If, IfNot, Equals, NotEquals, Greater, Less };
  static AnimatorCondition If(std::string p) { return {std::move(p), Mode::If, 0}; }
  static AnimatorCondition IfNot(std::string p) { return {std::move(p), Mode::IfNot, 0}; }
  static AnimatorCondition Equals(std::string p, int v) { return {std::move(p), Mode::Equals, v}; }
  static AnimatorCondition NotEquals(std::string p, int v) {
    return {std::move(p), Mode::NotEquals, v};
  }
  static AnimatorCondition Greater(std::string p, int v) {
    return {std::move(p), Mode::Greater, v};
  }
  static AnimatorCondition Less(std::string p, int v) { return {std::move(p), Mode::Less, v}; }

  bool Holds(int value) const;

  std::string parameter;
  Mode mode = Mode::If;
  int threshold = 0;
  int parameterIndex = -1;  // filled in by the controller
};

struct AnimatorTransitionSettings {
  // Seconds over which the two states' poses are blended.
  float duration = 0;
  // Only once the state has played this far (normalized time; 1 = one pass).
  std::optional<float> exitTime;
  // An any-state transition may restart the state it leads to.
  bool canTransitionToSelf = false;
};

struct AnimatorTransition {
  int from = -1;  // AnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  AnimatorTransitionSettings settings;
};

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;
  float speed = 1;
  // Binding index (into the controller's bindings) of each clip track.
  std::vector<int> trackBindings;
};

// A state machine asset shared by every animator that uses it: parameters,
// states with clips, transitions. Build it once in content code:
//   c.AddBool("FireBeam");  c.AddState("Walk", walk);  c.AddState("Beam", beam);
//   c.AddTransition("Walk", "Beam", {AnimatorCondition::If("FireBeam")});
// The first state added is the default. Parameters must exist before the
// transitions that test them.
class AnimatorController {
 public:
  static constexpr int AnyState = -1;
  struct Binding {
    std::string path;
    AnimatedProperty property;
  };

  explicit AnimatorController(std::string name) : _name(std::move(name)) {}

  void AddBool(const std::string& name, bool defaultValue = false);
  void AddInteger(const std::string& name, int defaultValue = 0);
  int AddState(const std::string& name, AnimationClipPtr clip, float speed = 1);
  void SetDefaultState(const std::string& name);
  // Returns false (and logs) when a state or parameter is unknown.
  bool AddTransition(const std::string& from, const std::string& to,
                     std::vector<AnimatorCondition> conditions,
                     AnimatorTransitionSettings settings = {});
  bool AddAnyStateTransition(const std::string& to, std::vector<AnimatorCondition> conditions,
                             AnimatorTransitionSettings settings = {});

  const std::string& name() const { return _name; }
  const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
  const std::vector<AnimatorState>& states() const { return _states; }
  const std::vector<AnimatorTransition>& transitions() const { return _transitions; }
  // Every (path, property) some state animates.
  const std::vector<Binding>& bindings() const { return _bindings; }
  int defaultState() const { return _defaultState; }
  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;

 private:
  void AddParameter(const std::string& name, AnimatorParameterType type, int value);
  bool Add(int from, const std::string& to, std::vector<AnimatorCondition> conditions,
           AnimatorTransitionSettings settings);

  std::string _name;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _transitions;
  std::vector<Binding> _bindings;
  int _defaultState = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace rubble
