#pragma once
namespace game {

// The pull overlay, haptic feedback and the level tutorial.
void RegisterControlsTypes();

}  // namespace game
