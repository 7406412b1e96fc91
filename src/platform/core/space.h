#pragma once
// The space a rotation or movement is given in: world axes, or the object's own axes.
namespace engine {
enum class Space { World, Self };
}
