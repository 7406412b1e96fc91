#pragma once
// The rope tuning asset. Readers take each value at the moment they use it, so a change made
// while a level runs takes effect at the next read. Strain is current length / rest length;
// lengths in world units, times in seconds of scaled game time. Every value is meant to be
// at least 0 (the editor-side minimum); ratios at least 0.
#include "platform/core/object.h"
#include "platform/core/type_descriptor_fwd.h"

namespace game {

class GeneralConfigs : public engine::Object {
 public:
  float HookSpeed = 5.0f;  // 1/s: share of the gap to the finger a dragged head closes per second
  float ResetRopeSpeed = 10.0f;      // units/s: winding back towards the start length
  float ElongationSpeed = 5.0f;      // units/s: paying out a taut dragged rope
  float ElongationSrain = 1.07f;     // strain above which a dragged rope pays out
  float ShorteningSpeed = 2.0f;      // units/s: taking in a slack dragged rope
  float ShorteningSrain = 1.05f;     // strain below which a dragged rope is taken in
  float MaxAttachDistance = 1.0f;    // units: reach of a released head
  float AttachResizeStrain = 1.25f;  // strain below which the attach-resize keeps winding in
  float PullRopeSpeed = 3.0f;        // units/s: reeling in
  float AttachOffset = 0.3f;         // units: kept in the asset; nothing reads it

  static void Describe(engine::TypeBuilder<GeneralConfigs>& t);
};

}  // namespace game
