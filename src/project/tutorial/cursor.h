#pragma once
// The tutorial's hand on the screen-space UI: shown and hidden through its animator's object,
// placed at a screen point (x, y pixels, z depth), and pressed or released with a short
// animation of the animator float "Click" (0 released, 1 pressed).
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/type_descriptor_fwd.h"

namespace game {

class Cursor : public engine::Component {
 public:
  static constexpr const char* kClickParameter = "Click";

  void Enable();
  void Disable();
  // The world position of the cursor's own transform becomes the screen point.
  void SetPosition(engine::Vector3 position);
  // Each replaces a running press or release; the value turns from wherever it stands.
  void ClickDown();
  void ClickUp();

  float ClickValue() const { return _clickVal; }

  static void Describe(engine::TypeBuilder<Cursor>& t);

 private:
  engine::Routine ClickCor(float targetVal);
  void StartClick(float targetVal);

  engine::Ref<engine::Animator> _animator;  // editor: its object is what is shown and hidden
  float _clickVal = 0;
  engine::RoutineHandle _routine;
  const float _clickSpeed = 1.0f;  // not editable
};

}  // namespace game
