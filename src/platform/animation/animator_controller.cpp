/*
 * Builds the state machine that animators share: parameters, states and transitions kept in
 * vectors and referred to by index. Names are resolved while building, so an accepted transition
 * carries the index of its target state and of each tested parameter. States and parameters must
 * therefore be added before the transitions that name them. Existing entries are not moved or
 * removed, which keeps stored indexes valid.
 */
#include "platform/animation/animator_controller.h"

#include "platform/log/log.h"

namespace rubble {

// Bools are stored as 0 or 1, but If accepts any nonzero value. Greater and Less are strict: with
// threshold 3, Greater fails at 3 and holds at 4.
bool AnimatorCondition::Holds(int value) const {
  switch (mode) {
    case Mode::If:
      return value != 0;
    case Mode::IfNot:
      return value == 0;
    case Mode::Equals:
      return value == threshold;
    case Mode::NotEquals:
      return value != threshold;
    case Mode::Greater:
      return value > threshold;
    case Mode::Less:
      return value < threshold;
  }
  // Reached only when mode holds a value outside the enumerators; such a condition does not hold.
  return false;
}

void AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type,
                                      int value) {
  // Adding a known name again overwrites its type and default in place. Its index stays the same,
  // so conditions already resolved to it still point at the right parameter.
  int i = FindParameter(name);
  if (i >= 0) {
    _parameters[static_cast<size_t>(i)] = {name, type, value};
    return;
  }
  _parameters.push_back({name, type, value});
}

void AnimatorController::AddBool(const std::string& name, bool defaultValue) {
  AddParameter(name, AnimatorParameterType::Bool, defaultValue ? 1 : 0);
}

void AnimatorController::AddInteger(const std::string& name, int defaultValue) {
  AddParameter(name, AnimatorParameterType::Int, defaultValue);
}

int AnimatorController::AddState(const std::string& name, AnimationClipPtr clip, float speed) {
  AnimatorState state{name, std::move(clip), speed, {}};
  if (state.clip) {
    // Tracks of different states that animate the same property of the same path share one
    // binding. If bindings 0 and 1 exist and a new clip has tracks matching 1 and then something
    // new, its trackBindings become 1, 2. The list runs parallel to the clip's tracks; a state
    // without a clip leaves it empty.
    for (const AnimationClip::Track& track : state.clip->tracks()) {
      int index = -1;
      for (size_t b = 0; b < _bindings.size(); ++b)
        if (_bindings[b].path == track.path && _bindings[b].property == track.property)
          index = static_cast<int>(b);
      if (index < 0) {
        index = static_cast<int>(_bindings.size());
        _bindings.push_back({track.path, track.property});
      }
      state.trackBindings.push_back(index);
    }
  }
  _states.push_back(std::move(state));
  return static_cast<int>(_states.size()) - 1;
}

void AnimatorController::SetDefaultState(const std::string& name) {
  int i = FindState(name);
  // An unknown name leaves the default as it was, without a log entry.
  if (i >= 0) _defaultState = i;
}

int AnimatorController::FindState(const std::string& name) const {
  // AddState does not check for duplicates, so among states of the same name the first one added
  // is found.
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

bool AnimatorController::Add(int from, const std::string& to,
                             std::vector<AnimatorCondition> conditions,
                             AnimatorTransitionSettings settings) {
  int target = FindState(to);
  if (target < 0) {
    Log::Error("animator controller " + _name + ": no state \"" + to +
               "\"; the transition is left out");
    return false;
  }
  for (AnimatorCondition& c : conditions) {
    // The indexes go into this function's own copy of the conditions. One unknown parameter drops
    // the whole transition, since nothing is stored until every condition is resolved.
    c.parameterIndex = FindParameter(c.parameter);
    if (c.parameterIndex < 0) {
      Log::Error("animator controller " + _name + ": no parameter \"" + c.parameter +
                 "\"; the transition is left out");
      return false;
    }
  }
  _transitions.push_back({from, target, std::move(conditions), settings});
  return true;
}

bool AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                       std::vector<AnimatorCondition> conditions,
                                       AnimatorTransitionSettings settings) {
  int source = FindState(from);
  // This check must come before Add: FindState's -1 for a missing state equals AnyState, so a
  // misspelt source would otherwise become a transition from every state.
  if (source < 0) {
    Log::Error("animator controller " + _name + ": no state \"" + from +
               "\"; the transition is left out");
    return false;
  }
  return Add(source, to, std::move(conditions), settings);
}

bool AnimatorController::AddAnyStateTransition(const std::string& to,
                                               std::vector<AnimatorCondition> conditions,
                                               AnimatorTransitionSettings settings) {
  return Add(AnyState, to, std::move(conditions), settings);
}

}  // namespace rubble
