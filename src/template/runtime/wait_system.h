#pragma once
// Runs a callback later: after seconds of scaled game time, or on the next frame. The waits are
// routines of this service, not of the requester, so a requester destroyed meanwhile does not
// cancel them; they end with this component (its scene). A callback whose receiver is gone by
// then is skipped without a message.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/type_descriptor.h"
#include "template/signal/callback.h"

namespace framework {

class WaitSystem : public engine::Component {
 public:
  using CallBack = Callback<>;

  // Never runs the callback inside the call. A zero or negative duration completes next frame.
  engine::RoutineHandle WaitRoutine(float seconds, CallBack callBack);
  engine::RoutineHandle WaitFrameRoutine(CallBack callBack);
  // Internal: runs the callback under a guard; an absent callback or a throwing one is logged.
  void ValidateAndInvokeCallBack(const CallBack& callBack);

  static void Describe(engine::TypeBuilder<WaitSystem>& t) { t.Base<engine::Component>(); }

 private:
  engine::Routine WaitCor(float seconds, CallBack callBack);
  engine::Routine WaitFrameCor(CallBack callBack);
};

}  // namespace framework
