#include "app/tools/build_check.h"

#include <functional>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "platform/sdk/game_settings.h"
#include "project/tutorial/tutorial.h"

namespace app {
namespace {

using engine::Component;
using engine::SceneObject;

// Goes by the component's dynamic type, which typeid gives for a polymorphic reference. The result
// is null for an unregistered type, so callers test it.
const engine::TypeDescriptor* DescriptorOf(const Component& c) {
  return engine::TypeRegistry::Global().FindByType(typeid(c));
}

// True when the component's registered type is `name` or derives from it.
bool IsA(const Component& c, const std::string& name) {
  const engine::TypeRegistry::Entry* entry = engine::TypeRegistry::Global().Find(name);
  const engine::TypeDescriptor* d = DescriptorOf(c);
  // An unknown name or an unregistered component counts as no match, not as an error.
  return entry && d && d->IsA(entry->Descriptor->Type);
}

bool Registered(const std::string& name) {
  return engine::TypeRegistry::Global().Find(name) != nullptr;
}

// Visits the object before its children, depth first, without regard to whether it is active;
// HasInSubtree makes that test itself.
void Walk(const SceneObject& o, const std::function<void(const SceneObject&)>& f) {
  f(o);
  for (const auto& child : o.Children()) {
    Walk(*child, f);
  }
}

void WalkScene(const engine::Scene& scene, const std::function<void(const SceneObject&)>& f) {
  for (const auto& root : scene.Roots()) {
    Walk(*root, f);
  }
}

// Returns matches in walk order. The pointers belong to the scene and are good only while its
// objects live. An unregistered type gives an empty list, just as an absent one does.
std::vector<const Component*> Find(const engine::Scene& scene, const std::string& type) {
  std::vector<const Component*> out;
  WalkScene(scene, [&](const SceneObject& o) {
    for (const auto& c : o.Components()) {
      if (IsA(*c, type)) {
        out.push_back(c.get());
      }
    }
  });
  return out;
}

bool HasInSubtree(const SceneObject& root, const std::string& type, bool activeOnly) {
  bool found = false;
  Walk(root, [&](const SceneObject& o) {
    if (activeOnly && !o.ActiveInHierarchy()) {
      return;
    }
    for (const auto& c : o.Components()) {
      found = found || IsA(*c, type);
    }
  });
  return found;
}

// The services every system root offers by name, on itself or an active descendant. A service
// whose type is not even registered cannot be in any scene: that is a problem too, not a pass.
std::vector<std::string> MissingServices(const SceneObject& root) {
  std::vector<std::string> problems;
  for (const char* service : {"WaitSystem", "GameCore", "SystemConfigs", "SceneProgression",
                              "MoneySystem", "AnalyticsHandler"}) {
    if (!Registered(service)) {
      problems.push_back(std::string("the service ") + service + " is not a registered type");
    } else if (!HasInSubtree(root, service, true)) {
      problems.push_back("the system root " + root.Path() + " has no " + service);
    }
  }
  return problems;
}

class SceneChecker {
 public:
  SceneChecker(const engine::Scene& scene, std::string prefix, CheckReport& report)
      : _scene(scene), _report(report), _prefix(std::move(prefix)) {}

  void Run() {
    CheckSystemRoot();
    // Index 0 is the loader scene, which needs no camera, boat or patients.
    if (_scene.BuildIndex() >= 1) {
      CheckLevel();
    }
    CheckInjectedFields();
    CheckSceneData(_scene, _prefix, _report.Problems);
  }

 private:
  void Problem(const std::string& text) { _report.Problems.push_back(_prefix + ": " + text); }
  void Note(const std::string& text) { _report.Notes.push_back(_prefix + ": " + text); }

  void CheckSystemRoot() {
    std::vector<const Component*> roots = Find(_scene, "MonoDI");
    if (roots.empty()) {
      Problem("no system root (an object with MonoDI)");
      // Without a system root there is nothing to search for services, so this one problem stands
      // for all of them.
      return;
    }
    if (roots.size() > 1) {
      Problem("more than one MonoDI");
    }
    for (const std::string& problem : MissingServices(roots.front()->GetSceneObject())) {
      Problem(problem);
    }
  }

  // Reports a type only when it is registered yet absent from the scene. An unregistered name is
  // passed over here, whereas MissingServices reports it.
  void Require(const char* type, const char* why) {
    if (Registered(type) && Find(_scene, type).empty()) {
      Problem(std::string("no ") + type + " (" + why + ")");
    }
  }

  void CheckLevel() {
    Require("CameraHandler", "the camera object carries it");
    Require("StartMenu", "the tap that starts the level");
    Require("SystemInput", "routes touches to rope heads");
    Require("WaterVolume", "the water");
    Require("Boat", "where patients are carried");
    Require("Pacient", "a level is won when every patient is on the boat");
    Require("FinishLevelHandler", "the win and lose screens after a finish");
    for (const Component* head : Find(_scene, "HeadHandler")) {
      const SceneObject& o = head->GetSceneObject();
      if (o.Layer() != engine::Layers::Hook) {
        Problem("the rope head " + o.Path() + " is not on the layer \"Hook\"");
      }
      for (const char* part : {"Rigidbody", "CharacterController"}) {
        bool has = false;
        // Looks at the head's own components alone; a Rigidbody on a child object does not count.
        for (const auto& c : o.Components()) {
          has = has || IsA(*c, part);
        }
        if (Registered(part) && !has) {
          Problem("the rope head " + o.Path() + " has no " + part);
        }
      }
    }
    for (const Component* root : Find(_scene, "RootHandler")) {
      const SceneObject& o = root->GetSceneObject();
      if (o.Layer() != engine::Layers::Root) {
        Problem("the rope root " + o.Path() + " is not on the layer \"Root\"");
      }
    }
    CheckTutorials();
    for (const Component* rope : Find(_scene, "RopeHandler")) {
      const SceneObject& o = rope->GetSceneObject();
      for (const char* part : {"HeadHandler", "RootHandler", "RopeCursorController"}) {
        // The rope object itself and inactive objects count here, as the walk starts at the rope
        // and activeOnly is false.
        if (Registered(part) && !HasInSubtree(o, part, false)) {
          Problem("the rope " + o.Path() + " has no " + part + " below it");
        }
      }
    }
  }

  // A level's Tutorial needs the overlay that shows it and the points of its demonstration.
  void CheckTutorials() {
    using Index = game::TutorialUi::TutorialIndex;
    for (const Component* c : Find(_scene, "Tutorial")) {
      const auto* t = dynamic_cast<const game::Tutorial*>(c);
      if (!t || t->Index == Index::None) {
        continue;
      }
      const std::string at = "the tutorial on " + t->GetSceneObject().Path();
      if (Registered("TutorialUi") && Find(_scene, "TutorialUi").empty()) {
        Problem(at + " has no TutorialUi to show it");
      }
      const bool t1 = t->Index == Index::T1;
      // An index other than T1 that gets this far is measured by the four T2 points. For T1 an
      // unset T2 point is no problem, and the other way round.
      const bool pointsSet = t1 ? t->T1Point1 && t->T1Point2
                                : t->T2Point1 && t->T2Point2 && t->T2Point3 && t->T2Point4;
      if (!pointsSet) {
        Problem(at + " lacks points of its demonstration " + (t1 ? "T1" : "T2"));
      }
    }
  }

  // Get / GetChild fields with nothing to receive: the component would run with an empty field.
  void CheckInjectedFields() {
    WalkScene(_scene, [&](const SceneObject& o) {
      for (const auto& c : o.Components()) {
        const engine::TypeDescriptor* d = DescriptorOf(*c);
        if (!d) {
          continue;
        }
        for (const engine::FieldInfo* f : d->AllFields()) {
          // What passes is a single reference, not an array, that is marked Get or GetChild and
          // can test a component's type.
          if (f->IsArray || f->Kind != engine::FieldKind::Reference || !f->IsDerivedType ||
              (f->Mark != engine::Marker::Get && f->Mark != engine::Marker::GetChild)) {
            continue;
          }
          bool found = false;
          auto test = [&](const SceneObject& s) {
            for (const auto& other : s.Components()) {
              found = found || f->IsDerivedType(*other);
            }
          };
          if (f->Mark == engine::Marker::Get) {
            test(o);
          } else {
            // Walk receives a std::function holding a copy of the lambda, but found is captured by
            // reference, so the copy still sets the variable read below.
            Walk(o, test);
          }
          if (!found) {
            Note(o.Path() + ": " + d->Name + "." + f->Name + " finds nothing to receive");
          }
        }
      }
    });
  }

  const engine::Scene& _scene;
  CheckReport& _report;
  std::string _prefix;
};

}  // namespace

CheckReport CheckBuild(engine::Engine& engine, engine::SceneLoader& loader,
                       const std::vector<engine::BuildEntry>& build,
                       const std::vector<CheckedTrack>& tracks) {
  CheckReport report;
  for (std::size_t i = 0; i < build.size(); ++i) {
    const engine::BuildEntry& entry = build[i];
    engine::Scene& scene = engine.NewScene(entry.Name, static_cast<int>(i));
    std::string error;
    ++report.ScenesChecked;
    // The loader's messages start with the file and place that hold the mistake.
    if (!loader.Load(scene, entry.Path, &error)) {
      report.Problems.push_back(error + " (scene " + std::to_string(i) + " \"" + entry.Name +
                                "\")");
      continue;
    }
    SceneChecker(scene, entry.Path + " (scene " + std::to_string(i) + " \"" + entry.Name + "\")",
                 report)
        .Run();
    CheckTracksAgainst(scene, tracks, report.Problems);
  }
  // The game settings are a file of the build like the scenes: a broken one is a problem.
  engine::GameSettings::Load(loader.Root() / "configs" / "game_settings.json", &report.Problems);
  if (build.empty()) {
    report.Problems.push_back("the build list is empty");
  } else if (build.size() < 2) {
    report.Problems.push_back("the build holds no level after the loader");
  }
  engine.NewScene("Checked");
  return report;
}

}  // namespace app
