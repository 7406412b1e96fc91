/*
 * Makes AnalyticsHandler known to the global type registry under its class name.
 */
#include "template/analytics/register_analytics_types.h"

#include "platform/core/type_descriptor.h"
#include "template/analytics/analytics_handler.h"

namespace framework {

void RegisterAnalyticsTypes() {
  engine::TypeRegistry::Global().Register<AnalyticsHandler>("AnalyticsHandler");
}

}  // namespace framework
