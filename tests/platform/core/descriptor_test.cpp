/*
 * Checks the runtime type descriptions that let fields, references and events be used by name. Two
 * small components describe themselves, one deriving from the other, so both the merged field list
 * and the base chain can be examined. The scene test then creates the derived one through the
 * registry, writes its fields through the descriptor and fires an event whose bindings name
 * operations.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

class Base : public engine::Component {
 public:
  float Speed = 1;
  engine::Ref<engine::Camera> _camera;
  static void Describe(engine::TypeBuilder<Base>& t) {
    t.Base<engine::Component>();
    t.Field("Speed", &Base::Speed);
    t.Field("_camera", &Base::_camera, engine::Marker::Get);
  }
};

class Derived : public Base {
 public:
  enum class Kind { A, B };
  Kind TheKind = Kind::A;
  std::vector<engine::Ref<Base>> _others;
  engine::Event OnDone;
  int Calls = 0;
  void Ping() { ++Calls; }
  void Add(int n) { Calls += n; }
  static void Describe(engine::TypeBuilder<Derived>& t) {
    // Naming the base links the two descriptors, which is how Speed and _camera are found from
    // Derived and how IsA reaches Component.
    t.Base<Base>();
    t.Field("TheKind", &Derived::TheKind);
    t.Field("_others", &Derived::_others, engine::Marker::GetChild);
    t.Field("OnDone", &Derived::OnDone);
    t.Operation("Ping", &Derived::Ping);
    t.Operation("Add", &Derived::Add);
  }
};

TEST(Descriptors, MostDerivedFieldsFirstThenTheBaseChain) {
  const engine::TypeDescriptor& d = engine::DescriptorOf<Derived>();
  std::vector<std::string> names;
  for (const engine::FieldInfo* f : d.AllFields()) {
    names.push_back(f->Name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"TheKind", "_others", "OnDone", "Speed", "_camera"}));
  EXPECT_EQ(d.Name, "Derived");
  EXPECT_EQ(d.FindField("_camera")->Mark, engine::Marker::Get);
  // For a vector the kind describes the element, here a reference, and IsArray carries the fact
  // that there are many.
  EXPECT_EQ(d.FindField("_others")->Kind, engine::FieldKind::Reference);
  EXPECT_TRUE(d.FindField("_others")->IsArray);
  EXPECT_EQ(d.FindField("TheKind")->Kind, engine::FieldKind::Enum);
  EXPECT_EQ(d.FindField("Speed")->Mark, engine::Marker::None);
  EXPECT_TRUE(d.IsA(typeid(engine::Component)));
}

class DescriptorScene : public testing_support::EngineTest {};

TEST_F(DescriptorScene, FieldsAreSetThroughTheDescriptorAndEventsCallNamedOperations) {
  engine::TypeRegistry::Global().Register<Derived>();
  const engine::TypeRegistry::Entry* entry = engine::TypeRegistry::Global().Find("Derived");
  ASSERT_NE(entry, nullptr);
  engine::SceneObject& o = GetScene().CreateObject("O");
  // AddTo returns the general component type; the downcast holds because this entry was registered
  // for Derived.
  auto* d = static_cast<Derived*>(entry->AddTo(o));
  const engine::FieldInfo* speed = entry->Descriptor->FindField("Speed");
  *static_cast<float*>(speed->Address(*d)) = 4.5f;
  EXPECT_EQ(d->Speed, 4.5f);
  auto& cam = o.AddComponent<engine::Camera>();
  const engine::FieldInfo* camField = entry->Descriptor->FindField("_camera");
  // The exact type check lets a caller test a candidate before SetReference: the camera matches
  // the field, the Derived component does not.
  EXPECT_TRUE(camField->IsExactType(cam));
  EXPECT_FALSE(camField->IsExactType(*d));
  camField->SetReference(*d, &cam);
  EXPECT_EQ(d->_camera.Get(), &cam);

  d->OnDone.Bindings.push_back({engine::Ref<engine::Object>(d), "Ping", {}});
  d->OnDone.Bindings.push_back({engine::Ref<engine::Object>(d), "Add", 5});
  d->OnDone.Bindings.push_back({engine::Ref<engine::Object>(d), "Missing", {}});
  d->OnDone.Invoke();
  // Ping adds 1 and Add adds its bound 5, which makes 6. The unknown name adds nothing and only
  // logs a warning.
  EXPECT_EQ(d->Calls, 6);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "no operation Missing"));
}

}  // namespace
