#pragma once
namespace framework {
// Registers AdsSystem with the global type registry, so a scene file can carry it. Safe to call
// more than once.
void RegisterAdsTypes();
}  // namespace framework
