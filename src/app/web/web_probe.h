#pragma once
// What the page's test hook tells about the screen: the drawing buffer, its pixel ratio, the safe
// area the game was given, and every text shown with its rect and size in CSS pixels (so a test
// can hold the layout to a phone's screen without reading pixels).
#include <nlohmann/json.hpp>

#include "app/web/web_canvas.h"
#include "platform/core/scene.h"

namespace app {

nlohmann::json DescribeLayout(const engine::Scene& scene, const WebCanvas& canvas);

}  // namespace app
