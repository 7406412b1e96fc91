#pragma once
namespace framework {
// Registers the analytics fan-out component with the global type registry.
void RegisterAnalyticsTypes();
}  // namespace framework
