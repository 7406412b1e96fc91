/*
 * Keeps one frame's labels: adding and reading both compare the engine's frame count with the
 * list's stamp first, and empty a list from another frame.
 */
#include "platform/render/label_layer.h"

#include "platform/core/engine.h"

namespace engine {

int LabelLayer::CurrentFrame() const { return _scene->GetEngine().GetTime().FrameCount(); }

// Const because reading must drop old labels too, hence the mutable list and stamp.
void LabelLayer::Rollover() const {
  int now = CurrentFrame();
  if (now != _frame) {
    _labels.clear();  // keeps capacity: no allocation per frame in steady play
    _frame = now;
  }
}

void LabelLayer::Draw(Label label) {
  Rollover();
  _labels.push_back(std::move(label));
}

void LabelLayer::DrawAtWorld(std::string text, Vector3 world, float fontSize, Color color) {
  Draw({std::move(text), world, LabelSpace::World, LabelAnchor::Center, fontSize, color});
}

void LabelLayer::DrawAtScreen(std::string text, Vector2 pixels, float fontSize, Color color,
                              LabelAnchor anchor) {
  Draw({std::move(text), Vector3(pixels), LabelSpace::Screen, anchor, fontSize, color});
}

const std::vector<Label>& LabelLayer::FrameLabels() const {
  Rollover();
  return _labels;
}

}  // namespace engine
