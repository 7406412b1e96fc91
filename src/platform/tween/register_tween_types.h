#pragma once
namespace engine {
// Registers the tween module's components with the global type registry. Tweens are started from
// code and have no components, so this registers nothing yet; it exists so every module is set up
// the same way.
void RegisterTweenTypes();
}  // namespace engine
