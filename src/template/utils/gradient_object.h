#pragma once
// A configuration asset holding one colour gradient, created empty (white everywhere until keys
// are given). Asset file: { "gradient": { "ColorKeys": [...], "AlphaKeys": [...] } }.
#include "platform/core/gradient.h"
#include "platform/core/object.h"
#include "platform/core/type_descriptor.h"

namespace framework {

class GradientObject : public engine::Object {
 public:
  engine::Gradient gradient;

  static void Describe(engine::TypeBuilder<GradientObject>& t) {
    t.Field("gradient", &GradientObject::gradient);
  }
};

}  // namespace framework
