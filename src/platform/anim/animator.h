#pragma once
// An animation controller's parameters. The engine has no clip playback of its own: the animator
// keeps what the game told it (triggers, floats, bools, integers, playback speed) so that the
// renderer and tests can read it. Values are kept whether or not the component is enabled.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

class Animator : public Component {
 public:
  static constexpr std::size_t kTriggerHistoryLimit = 256;  // oldest entries drop beyond this

  // Playback speed multiplier (editor data; 1 is normal, 0 holds the pose).
  float Speed = 1.0f;
  // The triggers the controller defines (editor data). Empty: any trigger name is accepted;
  // otherwise an unknown name is refused with a warning and not recorded.
  std::vector<std::string> Triggers;

  // Sets the trigger pending until it is consumed or reset, and records it in the history.
  void SetTrigger(std::string name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Reads and clears a pending trigger (what a playing state machine does with it).
  bool ConsumeTrigger(std::string_view name);
  // Every accepted SetTrigger, oldest first, consumed or not.
  const std::vector<std::string>& TriggerHistory() const { return _triggerHistory; }
  void ClearTriggerHistory() { _triggerHistory.clear(); }

  // Parameters; reading one never set gives the default (0 / false).
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  static void Describe(TypeBuilder<Animator>& t);

 private:
  bool DefinesTrigger(std::string_view name) const;

  std::map<std::string, bool, std::less<>> _pendingTriggers;
  std::vector<std::string> _triggerHistory;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, bool, std::less<>> _bools;
  std::map<std::string, int, std::less<>> _integers;
};

}  // namespace engine
