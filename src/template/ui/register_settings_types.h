#pragma once
namespace framework {

// Settings, haptics and click-hint components of the screens.
void RegisterSettingsTypes();

}  // namespace framework
