#pragma once
// What a player needs while dragging a rope's head: a pale blue marker on every free attach
// point of the head's kind, and the one the head would catch if let go now (the nearest in reach,
// as the release decides) standing out, larger and green. Nothing shows while no head is
// dragged. The markers are children of this component's object, made on the first drag and
// reused.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor_fwd.h"
#include "project/attachments/attach_point.h"

namespace game {

class AttachHighlight : public engine::Component {
 public:
  // The points marked in the last frame, and the one standing out (nullptr: none in reach).
  const std::vector<AttachPoint*>& Marked() const { return _marked; }
  AttachPoint* Candidate() const { return _candidate.Get(); }

  static void Describe(engine::TypeBuilder<AttachHighlight>& t);

 protected:
  void LateUpdate() override;

 private:
  engine::SceneObject& Marker(std::size_t index);

  std::vector<engine::Ref<engine::SceneObject>> _markers;
  std::vector<AttachPoint*> _marked;
  engine::Ref<AttachPoint> _candidate;
};

}  // namespace game
