/*
 * Maps the name "AdsSystem" to its component in the global type registry.
 */
#include "template/ads/register_ads_types.h"

#include "platform/core/type_descriptor.h"
#include "template/ads/ads_system.h"

namespace framework {

void RegisterAdsTypes() { engine::TypeRegistry::Global().Register<AdsSystem>("AdsSystem"); }

}  // namespace framework
