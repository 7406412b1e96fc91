#pragma once
namespace framework {
// Registers the progression and loader components with the global type registry. The analytics
// handler they report to registers through RegisterAnalyticsTypes.
void RegisterLevelTypes();
}  // namespace framework
