// Scene files reach the UI through the registry: names, editor fields and enumeration names.
#include "platform/ui/register_ui_types.h"

#include <ostream>
#include <string>

#include "ui_fixture.h"

namespace ui_test {
namespace {

struct TypeCase {
  std::string Type;
  std::string Field;
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.Type << "." << c.Field; }

// These tests need only the global registry, so no engine or scene is started. Registration runs
// once before the first case of the suite.
class UiRegistryTest : public ::testing::TestWithParam<TypeCase> {
 protected:
  static void SetUpTestSuite() { engine::RegisterUiTypes(); }
};

// The asserts stop the test before a null entry or field is used. A field passes only if it exists
// under exactly this name and carries no special marker.
TEST_P(UiRegistryTest, TypeIsRegisteredWithItsEditorField) {
  const engine::TypeRegistry::Entry* entry = engine::TypeRegistry::Global().Find(GetParam().Type);
  ASSERT_NE(entry, nullptr);
  const engine::FieldInfo* field = entry->Descriptor->FindField(GetParam().Field);
  ASSERT_NE(field, nullptr) << GetParam().Field;
  EXPECT_EQ(field->Mark, engine::Marker::None);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiRegistryTest,
    ::testing::Values(TypeCase{"Canvas", "RenderMode"}, TypeCase{"Canvas", "WorldCamera"},
                      TypeCase{"Canvas", "ReferenceResolution"},
                      TypeCase{"RectTransform", "AnchorMin"},
                      TypeCase{"RectTransform", "AnchoredPosition"},
                      TypeCase{"RectTransform", "SizeDelta"}, TypeCase{"Image", "Sprite"},
                      TypeCase{"Image", "Color"}, TypeCase{"Image", "RaycastTarget"},
                      TypeCase{"Text", "Text"}, TypeCase{"Text", "Alignment"},
                      TypeCase{"Button", "OnClick"}, TypeCase{"Button", "TargetGraphic"}),
    [](const ::testing::TestParamInfo<TypeCase>& param) {
      // Test names allow no dot, so an underscore joins the parts here, unlike in PrintTo.
      return param.param.Type + "_" + param.param.Field;
    });

TEST(UiRegistry, EnumerationsReadByName) {
  // The other suite's set-up does not run for this test, so it registers the types itself. Both
  // may run in one process, which means that registering twice has to be harmless.
  engine::RegisterUiTypes();
  const auto* mode =
      engine::TypeRegistry::Global().Find("Canvas")->Descriptor->FindField("RenderMode");
  ASSERT_NE(mode, nullptr);
  // The size is asserted first because the next line reads the second entry.
  ASSERT_EQ(mode->EnumValues.size(), 2u);
  EXPECT_EQ(mode->EnumValues[1].first, "ScreenSpaceCamera");
  const auto* alignment =
      engine::TypeRegistry::Global().Find("Text")->Descriptor->FindField("Alignment");
  ASSERT_NE(alignment, nullptr);
  EXPECT_EQ(alignment->EnumValues.size(), 9u);
}

TEST(UiRegistry, ComponentsCanBeAddedByName) {
  engine::RegisterUiTypes();
  for (const char* name :
       {"Canvas", "RectTransform", "Image", "Text", "Button", "GraphicRaycaster"}) {
    EXPECT_TRUE(engine::TypeRegistry::Global().Find(name)->AddTo) << name;
  }
  // Graphic is known to the registry but has an empty AddTo, so a scene file cannot create one
  // directly, unlike the six types above.
  EXPECT_FALSE(engine::TypeRegistry::Global().Find("Graphic")->AddTo);
}

}  // namespace
}  // namespace ui_test
