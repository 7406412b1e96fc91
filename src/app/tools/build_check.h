#pragma once
// The level checker: loads every scene of the build and lists what is wrong with it — load
// errors (broken files, unknown components, missing references), a scene without the services
// of the system root, level scenes without camera, start menu, water, boat or patients, rope
// heads off the "Hook" layer, roots off the "Root" layer, injected fields that would stay empty,
// a tutorial without its overlay or without the points of its demonstration.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/scene_io/scene_loader.h"

namespace app {

struct CheckReport {
  std::vector<std::string> Problems;  // each fails the check
  std::vector<std::string> Notes;     // worth a look, not failures (optional parts left empty)
  int ScenesChecked = 0;
};

CheckReport CheckBuild(engine::Engine& engine, engine::SceneLoader& loader,
                       const std::vector<engine::BuildEntry>& build);

}  // namespace app
