#pragma once
// Turns the single pointer into drags of rope heads while play is on: Data::OnStartGame opens
// input, Data::OnEndGame closes it. A press on a head whose rope can move starts its drag, each
// held frame drives it, the release ends it. One rope at a time.
#include "project/configs/data.h"
#include "project/katushka/i_movable.h"
#include "project/katushka/i_pullable.h"
#include "template/di/injected_mono.h"

namespace game {

class SystemInput : public framework::InjectedMono {
 public:
  // Sphere cast from the camera through the pointer.
  static constexpr float kCastRadius = 0.2f;
  static constexpr float kCastDistance = 100.0f;

  void OnSyncStart() override;

  void StartInput();
  // Leaves a drag in progress as it is.
  void StopInput();
  // The rope whose head lies under the pointer (layer "Hook"), or none.
  IMovable* CheckHook() const;
  // The rope whose root lies under the pointer (layer "Root"), or none.
  IPullable* CheckRoot() const;

  static void Describe(engine::TypeBuilder<SystemInput>& t);

 private:
  void OnStartGame(Data::OnStartGame signal);
  void OnEndGame(Data::OnEndGame signal);
  engine::Routine ReadInput();

  engine::Ref<IMovable> _movable;
  engine::RoutineHandle _readInputCor;
};

}  // namespace game
