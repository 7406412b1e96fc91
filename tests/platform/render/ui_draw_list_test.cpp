// The draw list carries the UI canvases' items after everything else, in the collector's order.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace {

// Hides its panel in its start hook, as a finish screen does.
class HidesOnStart : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Panel;

 protected:
  void Start() override { Panel->SetActive(false); }
};

class DrawListUi : public render_test::RenderTest {
 protected:
  engine::Canvas& MakeCanvas(const char* name, int sortingOrder = 0) {
    engine::Canvas& canvas = GetScene().CreateObject(name).AddComponent<engine::Canvas>();
    canvas.SortingOrder = sortingOrder;
    return canvas;
  }
  // A child stretched over the whole canvas.
  static engine::SceneObject& AddFull(engine::Canvas& canvas, const char* name) {
    engine::SceneObject& o = canvas.GetSceneObject().CreateChild(name);
    auto& rect = o.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners and a size delta of zero give the child exactly the canvas's
    // size. The check for 1080 x 1920 below relies on this.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return o;
  }
  std::vector<std::uint64_t> UiSources() const {
    std::vector<std::uint64_t> out;
    for (const auto& item : List.Ui) {
      out.push_back(item.SourceId);
    }
    return out;
  }
};

TEST_F(DrawListUi, ItemsComeBottomToTopAcrossCanvases) {
  // The canvas with the higher sorting order is created first, so creation order alone would list
  // its item first. The expected order has it last; within the bottom canvas the children keep the
  // order in which they were added.
  engine::Canvas& top = MakeCanvas("Top", 5);
  engine::Canvas& bottom = MakeCanvas("Bottom", 0);
  engine::SceneObject& cover = AddFull(top, "Cover");
  cover.AddComponent<engine::Image>().SetColor({1, 0, 0, 0.5f});
  engine::SceneObject& back = AddFull(bottom, "Back");
  back.AddComponent<engine::Image>().Sprite = "panel";
  engine::SceneObject& caption = AddFull(bottom, "Caption");
  caption.AddComponent<engine::Text>().SetText("Tap to start");
  Build();
  EXPECT_EQ(UiSources(), (std::vector<std::uint64_t>{back.InstanceId(), caption.InstanceId(),
                                                     cover.InstanceId()}));
  ASSERT_EQ(List.Ui.size(), 3u);
  EXPECT_EQ(List.Ui[0].Sprite, "panel");
  EXPECT_EQ(List.Ui[1].Text, "Tap to start");
  EXPECT_FLOAT_EQ(List.Ui[2].ScreenRect.Width, 1080);
  EXPECT_FLOAT_EQ(List.Ui[2].ScreenRect.Height, 1920);
}

TEST_F(DrawListUi, ADisabledCanvasDrawsNothingAndRebuildingReplacesTheItems) {
  engine::Canvas& canvas = MakeCanvas("Canvas");
  AddFull(canvas, "Panel").AddComponent<engine::Image>();
  Build();
  // Nothing changed since the first build, so the list must again hold 1 item; appending to the
  // old contents would make it 2.
  Build();
  EXPECT_EQ(List.Ui.size(), 1u);
  canvas.SetEnabled(false);
  // This is the same List that held one item before, so an empty result also shows that it was
  // cleared.
  EXPECT_TRUE(Build().Ui.empty());
}

TEST_F(DrawListUi, TheUiIsThereWithoutACamera) {
  // SetUp's camera is the only one, so the view has none once it is disabled. Collecting the
  // canvases must not depend on finding a camera.
  Camera->SetEnabled(false);
  AddFull(MakeCanvas("Canvas"), "Panel").AddComponent<engine::Image>();
  Build();
  EXPECT_FALSE(List.View.HasCamera);
  EXPECT_EQ(List.Ui.size(), 1u);
}

// A scene loaded at the end of a frame is drawn only once its start hooks have run: the panel its
// start hides never reaches a frame, and the frame before shows nothing new at all.
TEST_F(DrawListUi, ASceneDrawsNothingUntilItsStartHooksHaveRun) {
  GetEngine().SetBuildList({{"First", ""}, {"Next", ""}});
  GetEngine().SetSceneBuilder([](engine::Scene& scene, const engine::BuildEntry&) {
    engine::SceneObject& root = scene.CreateObject("Screens");
    root.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = root.CreateChild("Failed");
    panel.AddComponent<engine::RectTransform>();
    panel.AddComponent<engine::Text>().SetText("FAILED");
    root.AddComponent<HidesOnStart>().Panel = &panel;
    return true;
  });
  engine::DrawListBuilder builder;
  auto build = [&] {
    builder.Build(GetScene(), {}, List);
    return List.Drawable;
  };
  ASSERT_TRUE(GetEngine().LoadSceneNow(0));
  EXPECT_FALSE(GetScene().HasStarted());
  EXPECT_FALSE(build()) << "a scene loaded between frames waits for the next";
  EXPECT_TRUE(List.Ui.empty());
  GetEngine().Step(1.0f / 60.0f);
  EXPECT_TRUE(build());
  EXPECT_TRUE(List.Ui.empty()) << "the panel was hidden before the scene's first frame";

  GetEngine().LoadScene(1);  // as a level's next button does, at the end of the frame
  GetEngine().Step(1.0f / 60.0f);
  ASSERT_EQ(GetScene().BuildIndex(), 1);
  EXPECT_FALSE(build());
  EXPECT_TRUE(List.Ui.empty());
  GetEngine().Step(1.0f / 60.0f);
  EXPECT_TRUE(build());
  for (const engine::UiDrawItem& item : List.Ui) {
    EXPECT_NE(item.Text, "FAILED");
  }
}

}  // namespace
