/*
 * Resolves which rope to act on at every call, caching nothing, and leaves the length change
 * itself to that rope.
 */
#include "platform/rope/rope_cursor.h"

#include "platform/core/type_descriptor.h"
#include "platform/rope/rope.h"

namespace engine {

void RopeCursor::Describe(TypeBuilder<RopeCursor>& t) {
  t.Field("TargetRope", &RopeCursor::TargetRope);
  t.Field("Fraction", &RopeCursor::Fraction);
}

Rope* RopeCursor::GetRope() const {
  if (Rope* rope = TargetRope.Get()) {
    return rope;
  }
  return GetComponent<Rope>();
}

bool RopeCursor::ChangeLength(float newRestLength) {
  Rope* rope = GetRope();
  // Without a rope the && stops before the call; Fraction is passed on unclamped.
  return rope && rope->SetRestLengthAt(newRestLength, Fraction);
}

}  // namespace engine
