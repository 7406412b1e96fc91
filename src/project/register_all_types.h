#pragma once
namespace game {
// Registers every component and asset type of the engine layer, the framework and the game with
// the type registry, so scene files can name them. Safe to call more than once.
void RegisterAllTypes();
}  // namespace game
