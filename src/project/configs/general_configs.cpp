/*
 * Describes the rope tuning values to the engine's type system, pairing a string name with each
 * member. The strings repeat the member spellings exactly, ElongationSrain included, so a rename
 * has to consider both sides.
 */
#include "project/configs/general_configs.h"

#include "platform/core/type_descriptor.h"

namespace game {

void GeneralConfigs::Describe(engine::TypeBuilder<GeneralConfigs>& t) {
  t.Field("HookSpeed", &GeneralConfigs::HookSpeed);
  t.Field("ResetRopeSpeed", &GeneralConfigs::ResetRopeSpeed);
  t.Field("ElongationSpeed", &GeneralConfigs::ElongationSpeed);
  t.Field("ElongationSrain", &GeneralConfigs::ElongationSrain);
  t.Field("ShorteningSpeed", &GeneralConfigs::ShorteningSpeed);
  t.Field("ShorteningSrain", &GeneralConfigs::ShorteningSrain);
  t.Field("MaxAttachDistance", &GeneralConfigs::MaxAttachDistance);
  t.Field("AttachResizeStrain", &GeneralConfigs::AttachResizeStrain);
  t.Field("PullRopeSpeed", &GeneralConfigs::PullRopeSpeed);
  t.Field("AttachOffset", &GeneralConfigs::AttachOffset);
}

}  // namespace game
