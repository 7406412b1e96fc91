/*
 * Publishes the three way points as named fields; Shark copies them into its list in this order.
 */
#include "project/sharks/shark_way_points.h"

#include "platform/core/type_descriptor.h"

namespace game {

void SharkWayPoints::Describe(engine::TypeBuilder<SharkWayPoints>& t) {
  t.Base<engine::Component>();
  t.Field("WayPoint_1", &SharkWayPoints::WayPoint_1);
  t.Field("WayPoint_2", &SharkWayPoints::WayPoint_2);
  t.Field("WayPoint_3", &SharkWayPoints::WayPoint_3);
}

}  // namespace game
