#include "template/utils/component_extension_methods.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace framework::SceneObjectExtensionMethods {
namespace {

// Weak handles: a child destroyed by another child's callback reads as gone, not dangling.
std::vector<engine::Ref<engine::SceneObject>> ChildrenOf(const engine::Transform& parent) {
  std::vector<engine::Ref<engine::SceneObject>> out;
  out.reserve(parent.ChildCount());
  for (const auto& child : parent.Children()) {
    out.emplace_back(child.get());
  }
  return out;
}

}  // namespace

void DestroyChildrens(engine::Transform& parent) {
  for (const auto& child : ChildrenOf(parent)) {
    if (engine::SceneObject* c = child.Get()) {
      engine::Engine::Destroy(c);
    }
  }
}

void MoveChildrens(engine::Transform& from, engine::Transform& to) {
  for (const auto& child : ChildrenOf(from)) {
    if (engine::SceneObject* c = child.Get()) {
      c->SetParent(&to, true);  // refuses (with an error) to move `to` under itself
    }
  }
}

}  // namespace framework::SceneObjectExtensionMethods
