#pragma once
// Scene-wide component searches.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace framework::SceneObjectUtils {

// Every T of the scene: each top-level object in scene order, its own components and then its
// active descendants' in hierarchy order. Objects inactive in the hierarchy are left out.
template <class T>
std::vector<T*> Find(const engine::Scene& scene) {
  std::vector<T*> out;
  for (const auto& root : scene.Roots()) {
    if (!root->ActiveSelf() || root->IsDestroyRequested()) {
      continue;
    }
    std::vector<T*> found = root->template GetComponentsInChildren<T>();
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

// The same over the active scene.
template <class T>
std::vector<T*> Find() {
  return Find<T>(engine::Engine::Current().ActiveScene());
}

}  // namespace framework::SceneObjectUtils
