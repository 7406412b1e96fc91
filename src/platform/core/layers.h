#pragma once
// The 32 named layers and layer masks. Unnamed layers have an empty name.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace Layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Hook = 8;
constexpr int Root = 9;
constexpr int Obstacle = 10;
constexpr int Count = 32;
}  // namespace Layers

struct LayerMask {
  std::uint32_t Value = 0xFFFFFFFFu;

  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask Nothing() { return {0}; }
  static constexpr LayerMask Of(int layer) { return {1u << layer}; }
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (Value & (1u << layer)) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

// Tags every scene knows; any other text is a tag as well, these are the ones the game names.
namespace Tags {
constexpr std::string_view Untagged = "Untagged";
constexpr std::string_view MainCamera = "MainCamera";
constexpr std::string_view Obstacle = "Obstacle";
constexpr std::string_view Player = "Player";
}  // namespace Tags

}  // namespace engine
