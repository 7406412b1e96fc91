#pragma once
// The level checker: loads every scene of the build and lists what is wrong with it, each
// problem with its file and place — load errors (broken files, unknown components, missing
// references and prefabs, override keys, blamed on the file that holds them), a scene without
// the services of the system root, level scenes without camera, start menu, water, boat or
// patients, rope heads off the "Hook" layer, roots off the "Root" layer, sibling objects with one
// name (their paths are ambiguous), unknown sprites, meshes and materials, patients, heads and
// roots outside the camera's view, demo tracks whose scene or object paths do not resolve, and a
// tutorial without its overlay or without the points of its demonstration; and a game settings
// file (configs/game_settings.json) that cannot be read.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/demo/demo_track.h"
#include "platform/scene_io/scene_loader.h"

namespace app {

struct CheckReport {
  std::vector<std::string> Problems;  // each fails the check
  std::vector<std::string> Notes;     // worth a look, not failures (optional parts left empty)
  int ScenesChecked = 0;
};

// A demo track with the file it came from.
struct CheckedTrack {
  std::string File;
  const engine::DemoTrack* Track = nullptr;
};

CheckReport CheckBuild(engine::Engine& engine, engine::SceneLoader& loader,
                       const std::vector<engine::BuildEntry>& build,
                       const std::vector<CheckedTrack>& tracks = {});

// The checks of one loaded scene that are about its objects' data rather than the game's rules:
// sibling names, sprites, meshes and materials, what the camera sees, and the tracks that play
// it. `prefix` names the scene's file and build index for each problem.
void CheckSceneData(const engine::Scene& scene, const std::string& prefix,
                    std::vector<std::string>& problems);
void CheckTracksAgainst(const engine::Scene& scene, const std::vector<CheckedTrack>& tracks,
                        std::vector<std::string>& problems);

}  // namespace app
