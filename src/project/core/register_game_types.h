#pragma once
namespace game {
// Registers the game's components with the global type registry. The names "GameCore" and
// "SystemConfigs" are what the framework's injected fields match against.
void RegisterGameTypes();
}  // namespace game
