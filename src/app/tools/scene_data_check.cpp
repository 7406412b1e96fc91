// The checker's look at a scene's data: names, visuals, the camera's view, demo tracks.
#include <cstdio>
#include <functional>
#include <map>

#include "app/session/game_session.h"
#include "app/tools/build_check.h"
#include "platform/core/camera.h"
#include "platform/core/type_descriptor.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/ui_geometry.h"
#include "platform/ui/image.h"
#include "project/katushka/head_handler.h"
#include "project/katushka/root_handler.h"
#include "project/pacient/pacient.h"

namespace app {
namespace {

using engine::SceneObject;

// Visits a parent before its children. The callback must not add or remove children, as the loop
// is iterating over them.
void Walk(const SceneObject& o, const std::function<void(const SceneObject&)>& f) {
  f(o);
  for (const auto& child : o.Children()) {
    Walk(*child, f);
  }
}

// Compares siblings only, since equal names under different parents still give different paths.
// The test for exactly 2 reports a name once: three objects called "A" add one problem, not two.
template <class List>
void CheckNames(const List& objects, const std::string& parentPath, const std::string& prefix,
                std::vector<std::string>& problems) {
  std::map<std::string, int> seen;
  for (const auto& o : objects) {
    if (++seen[o->Name()] == 2) {
      problems.push_back(prefix + ": " + (parentPath.empty() ? "(scene)" : parentPath) +
                         ": more than one object named \"" + o->Name() +
                         "\" (a path to it is ambiguous)");
    }
  }
}

// Reads as many bytes as the enum occupies, because a wider read would pick up neighbouring
// fields. Values are sign-extended, so a one-byte field holding -1 compares equal to a listed -1.
// Sizes other than 1, 2 and 8 are read as four bytes.
long long ReadEnum(const void* addr, std::size_t size) {
  switch (size) {
    case 1:
      return *static_cast<const std::int8_t*>(addr);
    case 2:
      return *static_cast<const std::int16_t*>(addr);
    case 8:
      return *static_cast<const std::int64_t*>(addr);
    default:
      return *static_cast<const std::int32_t*>(addr);
  }
}

// Named enumerations (shapes of meshes, blend modes of materials, ...) whose value is none of
// the names: a file may give the number, and a number outside the list draws nothing sensible.
void CheckEnums(const engine::TypeDescriptor& d, void* self, const std::string& place,
                const std::string& what, std::vector<std::string>& problems) {
  // Following Base brings in inherited fields. The same object address is used at each level, so
  // it has to be the one the descriptor's FromObject returned.
  for (const engine::TypeDescriptor* t = &d; t; t = t->Base) {
    for (const engine::FieldInfo& f : t->Fields) {
      if (f.IsArray) {
        continue;
      }
      if (f.Kind == engine::FieldKind::Struct && f.StructType) {
        // The nested call gets the address of the struct inside the object and a longer label: an
        // enum C in struct field B of type A is reported as "A.B.C".
        CheckEnums(*f.StructType, f.AddressAt(self), place, what + "." + f.Name, problems);
        continue;
      }
      // An enum without listed names has nothing to compare with and would otherwise be reported
      // for whatever value it holds.
      if (f.Kind != engine::FieldKind::Enum || f.EnumValues.empty()) {
        continue;
      }
      long long value = ReadEnum(f.AddressAt(self), f.EnumSize);
      bool known = false;
      std::string names;
      // The loop runs on after a match because it also collects the names for the message.
      for (const auto& [name, n] : f.EnumValues) {
        known = known || n == value;
        names += (names.empty() ? "" : ", ") + name;
      }
      if (!known) {
        problems.push_back(place + ": " + what + "." + f.Name + ": unknown " +
                           (f.Name == "Shape"  ? "mesh "
                            : f.Name == "Mode" ? "material mode "
                                               : "") +
                           std::to_string(value) + " (one of " + names + ")");
      }
    }
  }
}

}  // namespace

// Appends to the problems and clears nothing, so one list can gather several scenes. Names, enums
// and sprites are checked in every scene; the camera part runs only from build index 1 up.
void CheckSceneData(const engine::Scene& scene, const std::string& prefix,
                    std::vector<std::string>& problems) {
  // The roots have no parent for the walk to visit, so their names are compared here, with an
  // empty path that prints as "(scene)".
  CheckNames(scene.Roots(), "", prefix, problems);
  for (const auto& root : scene.Roots()) {
    Walk(*root, [&](const SceneObject& o) {
      CheckNames(o.Children(), o.Path(), prefix, problems);
      const std::string place = prefix + ": " + o.Path();
      for (const auto& c : o.Components()) {
        const engine::Component& component = *c;
        // typeid on a reference to a polymorphic object gives its actual class, so the lookup
        // finds the derived component's descriptor and not that of Component.
        const engine::TypeDescriptor* d =
            engine::TypeRegistry::Global().FindByType(typeid(component));
        // Skips both checks below for this component: without FromObject there is no address from
        // which fields can be read.
        if (!d || !d->FromObject) {
          continue;
        }
        if (dynamic_cast<const engine::MeshRenderer*>(c.get())) {
          CheckEnums(*d, d->FromObject(*c), place, d->Name, problems);  // the mesh and material
        }
        if (const auto* image = dynamic_cast<const engine::Image*>(c.get());
            image && !engine::IsKnownSprite(image->Sprite)) {
          problems.push_back(place + ": Image.Sprite: unknown sprite \"" + image->Sprite + "\"");
        }
      }
    });
  }
  if (scene.BuildIndex() < 1) {
    return;
  }
  // What the player must reach has to be on the screen.
  engine::Camera* camera = nullptr;
  // The first camera found is a fallback, replaced only by a tagged one while the current choice
  // is untagged. With untagged A, then tagged B and C, the result is B.
  for (engine::Camera* c : scene.FindObjectsOfType<engine::Camera>()) {
    if (!camera || (c->GetSceneObject().Tag() == "MainCamera" &&
                    camera->GetSceneObject().Tag() != "MainCamera")) {
      camera = c;
    }
  }
  // A scene without a camera ends the check here and adds no problem.
  if (!camera) {
    return;
  }
  auto inView = [&](const SceneObject& o, const char* what) {
    engine::Vector3 v = camera->WorldToViewportPoint(o.Position());
    // The exact opposite of being in view: the borders 0 and 1 pass, a depth of 0 or less does
    // not. Only the object's position is tested, not its extent.
    if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) {
      engine::Vector3 p = o.Position();
      char at[96];
      std::snprintf(at, sizeof at, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                    static_cast<double>(p.y), static_cast<double>(p.z));
      problems.push_back(prefix + ": " + o.Path() + ": the " + what + " at " + at +
                         " is outside the camera's view");
    }
  };
  for (const game::Pacient* p : scene.FindObjectsOfType<game::Pacient>()) {
    inView(p->GetSceneObject(), "patient");
  }
  for (const game::HeadHandler* h : scene.FindObjectsOfType<game::HeadHandler>()) {
    inView(h->GetSceneObject(), "rope head");
  }
  for (const game::RootHandler* r : scene.FindObjectsOfType<game::RootHandler>()) {
    inView(r->GetSceneObject(), "rope root");
  }
}

// Takes the tracks of all scenes and looks only at those whose scene number matches, so it has to
// be called once for each scene. Step numbers in the messages count from 0.
void CheckTracksAgainst(const engine::Scene& scene, const std::vector<CheckedTrack>& tracks,
                        std::vector<std::string>& problems) {
  for (const CheckedTrack& t : tracks) {
    if (t.Track->Scene != scene.BuildIndex()) {
      continue;
    }
    for (std::size_t i = 0; i < t.Track->Steps.size(); ++i) {
      const engine::DemoStep& step = t.Track->Steps[i];
      const std::string at = t.File + ": step " + std::to_string(i) + ": ";
      if (step.StepKind == engine::DemoStep::Kind::WaitFor &&
          !GameSession::KnownCondition(step.Condition)) {
        problems.push_back(
            at + "unknown condition \"" + step.Condition +
            "\" (finish, screen[:win|lose], catch[:N], rescue[:N], shown:PATH, hidden:PATH)");
      }
      // An object that does not exist counts as hidden while playing: a typo would pass unseen.
      if (std::string path = GameSession::ConditionPath(step.Condition);
          step.StepKind == engine::DemoStep::Kind::WaitFor && !path.empty() &&
          !scene.FindObject(path)) {
        problems.push_back(at + "no object \"" + path + "\" in scene " +
                           std::to_string(scene.BuildIndex()) + " \"" + scene.Name() + "\"");
      }
      // Applies to every kind of step. An empty target means there is no object to look for.
      if (!step.Target.empty() && !scene.FindObject(step.Target)) {
        problems.push_back(at + "no object \"" + step.Target + "\" in scene " +
                           std::to_string(scene.BuildIndex()) + " \"" + scene.Name() + "\"");
      }
    }
  }
}

}  // namespace app
