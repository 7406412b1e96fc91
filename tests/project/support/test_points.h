#pragma once
// Test stand-ins on the patient side: a patient that records its hand-over, and a point of the
// lifebuoy kind that is not a patient's lifebuoy point.
#include <functional>

#include "project/attachments/attach_point.h"
#include "project/pacient/pacient.h"

namespace reel_test {

class RecordingPacient : public game::Pacient {
 public:
  void ToBoat(std::function<void(game::AttachPoint*)> detach, engine::Vector3 handlerPos) override {
    ++Calls;
    Detach = std::move(detach);
    HandlerPos = handlerPos;
    IsFinished = true;  // no carry: the test looks at the hand-over only
  }
  int Calls = 0;
  std::function<void(game::AttachPoint*)> Detach;
  engine::Vector3 HandlerPos;
};

class StrangeLifebuoyPoint : public game::AttachPoint {
 public:
  void OnSyncStart() override { SetType(game::Data::AttachPointType::Lifebuoy); }
  void Attach(engine::Rigidbody& /*attachObject*/) override { SetIsFree(false); }
  void Detach() override { SetIsFree(true); }
};

}  // namespace reel_test
