#pragma once
// Fills the marked fields of a component from its type descriptor (registered types only):
//   In        the first offer whose run-time type is exactly the field's type
//   Get       components on the same object (the field's type or derived)
//   GetChild  single: own object or any descendant, inactive ones included;
//             array: own object and active descendants
//   Find      components on active objects anywhere in the scene
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace framework {

class GeneralInstaller {
 public:
  void Inject(engine::Component& to,
              const std::vector<engine::Ref<engine::Object>>& injection) const;
};

}  // namespace framework
