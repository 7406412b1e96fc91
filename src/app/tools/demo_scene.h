#pragma once
// A small scene built in code so that the window has something to show before the levels exist:
// water, a boat, a crane with two ropes (a particle rope to a hook head, a drawn line to a
// lifebuoy head), a patient in a lifebuoy, a shark patrolling under the surface, a rock on the
// obstacle layer, a "Tap to start" panel on a UI canvas, and a camera at (0, 2, -12) looking
// along +z at the play plane z = 0.
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace app {

void BuildDemoScene(engine::Scene& scene);
// A build list of one entry whose builder is BuildDemoScene, loaded at once.
void LoadDemoBuild(engine::Engine& engine);

}  // namespace app
