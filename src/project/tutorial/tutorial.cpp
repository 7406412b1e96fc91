/*
 * Describes a level's choice of demonstration and its drag points as named fields, with no
 * behaviour of its own.
 */
#include "project/tutorial/tutorial.h"

#include "platform/core/type_descriptor.h"

namespace game {

void Tutorial::Describe(engine::TypeBuilder<Tutorial>& t) {
  t.Base<engine::Component>();
  t.Field("Index", &Tutorial::Index);
  // Ties names to the numeric enum values; a new demonstration needs its entry here too.
  t.EnumNames<TutorialUi::TutorialIndex>("Index", {{"None", 0}, {"T1", 1}, {"T2", 2}});
  t.Field("T1Point1", &Tutorial::T1Point1);
  t.Field("T1Point2", &Tutorial::T1Point2);
  t.Field("T2Point1", &Tutorial::T2Point1);
  t.Field("T2Point2", &Tutorial::T2Point2);
  t.Field("T2Point3", &Tutorial::T2Point3);
  t.Field("T2Point4", &Tutorial::T2Point4);
}

}  // namespace game
