/*
 * Stores an animator's named parameters in one map per type, all reached through Read and Write. A
 * trigger is a flag in such a map: SetTrigger raises it and logs the name in the history,
 * ConsumeTrigger or ResetTrigger lowers it. Lowered flags stay in the map as false, which reads
 * the same as a name never set.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor.h"

namespace engine {
namespace {

// std::less<> lets a string_view be looked up without building a string. A missing name is not
// inserted, so const getters can use this.
template <class V>
V Read(const std::map<std::string, V, std::less<>>& values, std::string_view name, V fallback) {
  auto found = values.find(name);
  return found == values.end() ? fallback : found->second;
}

template <class V>
void Write(std::map<std::string, V, std::less<>>& values, std::string_view name, V value) {
  auto found = values.find(name);
  if (found == values.end()) {
    values.emplace(std::string(name), value);
  } else {
    found->second = value;
  }
}

}  // namespace

bool Animator::DefinesTrigger(std::string_view name) const {
  return Triggers.empty() || std::find(Triggers.begin(), Triggers.end(), name) != Triggers.end();
}

void Animator::SetTrigger(std::string name) {
  if (!DefinesTrigger(name)) {
    Log::Warning("Animator on \"" + GetSceneObject().Path() + "\" has no trigger \"" + name + "\"");
    return;
  }
  // Dropping the oldest entry before the push keeps the size at 256 or below.
  if (_triggerHistory.size() >= kTriggerHistoryLimit) {
    _triggerHistory.erase(_triggerHistory.begin());
  }
  _triggerHistory.push_back(name);
  // Pending is a flag, not a count: two sets before a consume leave two history entries but only
  // one successful ConsumeTrigger.
  Write(_pendingTriggers, name, true);
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto found = _pendingTriggers.find(name); found != _pendingTriggers.end()) {
    found->second = false;
  }
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return Read(_pendingTriggers, name, false);
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto found = _pendingTriggers.find(name);
  if (found == _pendingTriggers.end() || !found->second) {
    return false;
  }
  found->second = false;
  return true;
}

void Animator::SetFloat(std::string_view name, float value) { Write(_floats, name, value); }
float Animator::GetFloat(std::string_view name) const { return Read(_floats, name, 0.0f); }
void Animator::SetBool(std::string_view name, bool value) { Write(_bools, name, value); }
bool Animator::GetBool(std::string_view name) const { return Read(_bools, name, false); }
void Animator::SetInteger(std::string_view name, int value) { Write(_integers, name, value); }
int Animator::GetInteger(std::string_view name) const { return Read(_integers, name, 0); }

// Only the editor data and SetTrigger are described; parameters, pending triggers and history are
// runtime state.
void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Base<Component>();
  t.Field("Speed", &Animator::Speed);
  t.Field("Triggers", &Animator::Triggers);
  t.Operation("SetTrigger", &Animator::SetTrigger);
}

}  // namespace engine
