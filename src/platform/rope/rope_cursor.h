#pragma once
// The length cursor of a rope: at a fixed place along the rope (a fraction of its rest length
// from the root, the root's end by default) it adds or removes rope so the rest length becomes
// what is asked. Particles are added or removed there so every segment stays between half and
// one and a half times the rope's resolution.
#include "platform/core/component.h"
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

class Rope;

class RopeCursor : public Component {
 public:
  // --- editor data ---
  Ref<Rope> TargetRope;   // empty: the Rope on this object
  float Fraction = 0.0f;  // 0 at the root, 1 at the head

  static void Describe(TypeBuilder<RopeCursor>& t);

  // Makes the rope's rest length `newRestLength` (m); the solver eases the change in over the
  // next fixed step. False (and as close as it can) when the rope cannot get that short, or has
  // no rope to work on.
  bool ChangeLength(float newRestLength);
  Rope* GetRope() const;
};

}  // namespace engine
