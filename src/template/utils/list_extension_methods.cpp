/*
 * Sorts lists with a stable sort on a copy, so the input keeps its order. The three component
 * sorts share one helper and differ only in the axis index; the distance sort orders scene objects
 * by how far they are from a point.
 */
#include "template/utils/list_extension_methods.h"

namespace framework::ListExtensionMethods {
namespace {

List<engine::Vector3> SortedBy(const List<engine::Vector3>& data, int axis) {
  // The caller gets its own pointer back here, so a later change through the result also shows in
  // the input list.
  if (!data || data->size() < 2) {
    return data;
  }
  auto sorted = std::make_shared<std::vector<engine::Vector3>>(*data);
  std::stable_sort(sorted->begin(), sorted->end(),
                   [axis](engine::Vector3 a, engine::Vector3 b) { return a[axis] < b[axis]; });
  return sorted;
}

}  // namespace

std::vector<engine::SceneObject*> SortByDistance(const std::vector<engine::SceneObject*>& objects,
                                                 engine::Vector3 mesureFrom) {
  std::vector<engine::SceneObject*> out = objects;
  std::stable_sort(out.begin(), out.end(),
                   [mesureFrom](const engine::SceneObject* a, const engine::SceneObject* b) {
                     // A non-null pointer sorts before a null one and two nulls count as equal,
                     // which keeps the strict ordering stable_sort requires.
                     if (!a || !b) {
                       return a && !b;
                     }
                     return engine::Vector3::Distance(a->Position(), mesureFrom) <
                            engine::Vector3::Distance(b->Position(), mesureFrom);
                   });
  return out;
}

List<engine::Vector3> SortListV3X(const List<engine::Vector3>& data) { return SortedBy(data, 0); }
List<engine::Vector3> SortListV3Y(const List<engine::Vector3>& data) { return SortedBy(data, 1); }
List<engine::Vector3> SortListV3Z(const List<engine::Vector3>& data) { return SortedBy(data, 2); }

}  // namespace framework::ListExtensionMethods
