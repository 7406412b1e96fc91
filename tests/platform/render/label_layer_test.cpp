/*
 * Checks how labels asked for during a frame's Update reach the draw list and are gone again in
 * the next frame. A small component asks for one world label and one screen label on the frames it
 * is set to. The tests step the engine first, because that is what runs Update, and build the draw
 * list afterwards.
 */
#include "platform/render/label_layer.h"

#include <string>

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using engine::LabelLayer;

// Draws its labels during Update on the frames it is told to.
class Talker : public engine::Component {
 public:
  int Every = 1;  // draw on frames whose number is a multiple of this
  std::string Text = "hello";

 protected:
  void Update() override {
    int frame = engine::Engine::Current().GetTime().FrameCount();
    // Every is the divisor, so it must not be zero. With 2, frames 2 and 4 draw and frames 1 and 3
    // do not.
    if (frame % Every == 0) {
      auto& labels = LabelLayer::Of(GetScene());
      labels.DrawAtWorld(Text + " " + std::to_string(frame), GetTransform().Position());
      labels.DrawAtScreen("corner", {10, 20}, 30, {1, 0, 0, 1});
    }
  }
};

class Labels : public render_test::RenderTest {};

TEST_F(Labels, AFrameCollectsItsLabelsInTheOrderAsked) {
  auto& o = GetScene().CreateObject("Talker");
  o.SetPosition({1, 2, 3});
  o.AddComponent<Talker>();
  StepFrames(1);
  Build();
  ASSERT_EQ(List.Labels.size(), 2u);
  EXPECT_EQ(List.Labels[0].Text, "hello 1");
  EXPECT_EQ(List.Labels[0].Space, engine::LabelSpace::World);
  EXPECT_EQ(List.Labels[0].Position, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(List.Labels[1].Text, "corner");
  EXPECT_EQ(List.Labels[1].Space, engine::LabelSpace::Screen);
  EXPECT_EQ(List.Labels[1].Anchor, engine::LabelAnchor::TopLeft);
  EXPECT_FLOAT_EQ(List.Labels[1].FontSize, 30);
}

TEST_F(Labels, EachFrameStartsWithNone) {
  GetScene().CreateObject("Talker").AddComponent<Talker>().Every = 2;
  const struct {
    int Frame;
    std::size_t Count;
  } expected[] = {{1, 0}, {2, 2}, {3, 0}, {4, 2}};
  for (const auto& e : expected) {
    // Steps one frame at a time, so that silent frames are seen between the drawing ones;
    // leftovers from frame 2 would show up in frame 3.
    StepFrames(1);
    ASSERT_EQ(GetEngine().GetTime().FrameCount(), e.Frame);
    EXPECT_EQ(Build().Labels.size(), e.Count) << "frame " << e.Frame;
    EXPECT_EQ(LabelLayer::Of(GetScene()).FrameLabels().size(), e.Count) << "frame " << e.Frame;
  }
}

TEST_F(Labels, TwoSpeakersInOneFrameBothShowAndDoNotRepeatNextFrame) {
  GetScene().CreateObject("A").AddComponent<Talker>().Text = "a";
  GetScene().CreateObject("B").AddComponent<Talker>().Text = "b";
  StepFrames(1);
  Build();
  // Two components with two labels each. A's pair comes first, so B's world label is at index 2.
  ASSERT_EQ(List.Labels.size(), 4u);
  EXPECT_EQ(List.Labels[0].Text, "a 1");
  EXPECT_EQ(List.Labels[2].Text, "b 1");
  StepFrames(1);
  Build();
  // Still 4 and not 8: the labels of the previous frame were dropped before the new ones were
  // added.
  ASSERT_EQ(List.Labels.size(), 4u);
  EXPECT_EQ(List.Labels[0].Text, "a 2");
}

TEST_F(Labels, ASceneWithoutLabelsHasNone) {
  StepFrames(2);
  EXPECT_TRUE(Build().Labels.empty());
  EXPECT_EQ(GetScene().FindSystem<LabelLayer>(), nullptr);  // building does not create the layer
}

}  // namespace
