/*
 * Looks up colour and alpha separately, each in its own key list, and joins them into one colour.
 * Both lookups share one sampler, which holds the end values outside the keys and otherwise picks
 * or mixes two neighbours. The Describe functions bind data names to fields.
 */
#include "platform/core/gradient.h"

#include <algorithm>

namespace engine {
namespace {

// Keys sorted by time; the value of `Value(key)` at `time` as the mode says.
template <class Key, class Get, class Mix>
auto Sample(std::vector<Key> keys, float time, GradientMode mode, Get value, Mix mix) {
  // Sorts a copy, so the gradient's own order stays; stable, so keys sharing a time keep their
  // listed order and form a hard step there.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.Time < b.Time; });
  if (time <= keys.front().Time) {
    return value(keys.front());
  }
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time <= b.Time) {
      // With keys at 0.2 and 0.6, time 0.3 gives the second key's value when fixed, and a mix of
      // 0.25 when blending.
      if (mode == GradientMode::Fixed) {
        return value(b);
      }
      const float span = b.Time - a.Time;
      return mix(value(a), value(b), span > 0 ? (time - a.Time) / span : 1.0f);
    }
  }
  return value(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float time) const {
  time = Mathf::Clamp01(time);
  Color out = Color::White();
  if (!ColorKeys.empty()) {
    out = Sample(
        ColorKeys, time, Mode, [](const GradientColorKey& k) { return k.KeyColor; },
        [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
  }
  // Drops the colour keys' alpha, even when there are no alpha keys to replace it.
  out.a = 1;
  if (!AlphaKeys.empty()) {
    out.a = Sample(
        AlphaKeys, time, Mode, [](const GradientAlphaKey& k) { return k.Alpha; },
        [](float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); });
  }
  return out;
}

void GradientColorKey::Describe(TypeBuilder<GradientColorKey>& t) {
  t.Field("Color", &GradientColorKey::KeyColor);
  t.Field("Time", &GradientColorKey::Time);
}

void GradientAlphaKey::Describe(TypeBuilder<GradientAlphaKey>& t) {
  t.Field("Alpha", &GradientAlphaKey::Alpha);
  t.Field("Time", &GradientAlphaKey::Time);
}

void Gradient::Describe(TypeBuilder<Gradient>& t) {
  t.Field("ColorKeys", &Gradient::ColorKeys);
  t.Field("AlphaKeys", &Gradient::AlphaKeys);
  t.Field("Mode", &Gradient::Mode);
  t.EnumNames<GradientMode>("Mode", {{"Blend", 0}, {"Fixed", 1}});
}

}  // namespace engine
