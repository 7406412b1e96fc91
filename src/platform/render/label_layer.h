#pragma once
// Immediate-mode labels: any component may, during a frame, ask for a text to be drawn at a world
// point or at a screen point (pixels of the 1080x1920 layout, origin bottom-left, y up). The
// front-end draws the labels of the frame that has just run; each frame starts with none.
// Labels are stamped with the frame that asked for them, so a frame that asks for nothing shows
// nothing even though no one cleared the list.
//
//   engine::LabelLayer::Of(GetScene()).DrawAtWorld("Help!", head.Position());
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {

enum class LabelSpace { World, Screen };
enum class LabelAnchor { Center, TopLeft, BottomLeft };

struct Label {
  std::string Text;
  Vector3 Position;  // world point, or screen pixels (z ignored)
  LabelSpace Space = LabelSpace::World;
  LabelAnchor Anchor = LabelAnchor::Center;
  float FontSize = 48.0f;  // pixels of the layout
  Color TextColor = Color::White();
  // Screen labels: the width (pixels) the text is cut to, whole characters only; 0: no
  // limit; below 0: nothing shows.
  float ClipWidth = 0;
  bool DropShadow = true;  // the dark copy under the text that keeps it readable on any ground
  // Screen labels: a rect of PanelSize pixels, its top-left corner at Position, filled with
  // PanelColor behind the frame's label texts (a backdrop for a block of lines); none when
  // either side is 0.
  Vector2 PanelSize{0, 0};
  Color PanelColor{0, 0, 0, 0};
};

class LabelLayer : public SceneSystem {
 public:
  explicit LabelLayer(Scene& scene) : _scene(&scene) {}
  // The scene's label layer, created on first use.
  static LabelLayer& Of(Scene& scene) { return scene.GetOrAddSystem<LabelLayer>(); }

  void Draw(Label label);
  void DrawAtWorld(std::string text, Vector3 world, float fontSize = 48.0f,
                   Color color = Color::White());
  void DrawAtScreen(std::string text, Vector2 pixels, float fontSize = 48.0f,
                    Color color = Color::White(), LabelAnchor anchor = LabelAnchor::TopLeft);

  // The labels asked for during the current (or just finished) frame, in the order asked.
  const std::vector<Label>& FrameLabels() const;

 private:
  int CurrentFrame() const;
  void Rollover() const;

  Scene* _scene;
  mutable std::vector<Label> _labels;
  mutable int _frame = -1;
};

}  // namespace engine
