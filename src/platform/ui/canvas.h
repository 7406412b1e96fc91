#pragma once
// The root of a piece of screen UI. A root canvas (one with no canvas above it) covers the screen
// and places its own scene object: centred on the area it covers, unrotated, uniformly scaled by
// ScaleFactor, so every UI object below it has its world position in screen pixels (origin
// bottom-left, y up) and its local positions in canvas units.
//
// ScaleFactor fits the reference resolution inside the covered area (the smaller of the two
// ratios): on the 1080x1920 screen it is 1; on a taller screen the canvas grows taller.
//
// Render modes: ScreenSpaceOverlay covers the screen; ScreenSpaceCamera covers the world camera's
// pixels (the whole screen in this engine) and falls back to the overlay without a camera. Both
// are drawn after the 3D scene, bottom to top by SortingOrder, then hierarchy order.
//
// A canvas below another canvas is part of that root canvas's drawing and raycast; disabling it
// hides its subtree. A disabled root canvas draws nothing and catches no pointer.
//
// A root canvas with FitSafeArea lays its children out inside the screen's safe area (the
// screen less Screen::SafeInsets) instead of over the whole screen, so that what is anchored to
// an edge (a HUD, a button) stays clear of a notch or the home bar; the canvas itself still
// covers the screen.
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/type_descriptor_fwd.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_draw_item.h"

namespace engine {

enum class CanvasRenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Component {
 public:
  CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Vector2 ReferenceResolution{1080, 1920};  // canvas units the layout is designed for
  int SortingOrder = 0;                     // higher is drawn later (on top); root canvases only
  bool FitSafeArea = false;                 // root canvases: children inside the safe area

  // The camera a ScreenSpaceCamera canvas is drawn with; empty, or gone, gives nullptr.
  Camera* WorldCamera() const { return _worldCamera.Get(); }
  void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

  bool IsRootCanvas() const;
  // This canvas when it is a root, else the nearest root above it (nullptr if none).
  Canvas* RootCanvas();
  const Canvas* RootCanvas() const;

  Vector2 PixelSize() const;  // the covered area in screen pixels
  float ScaleFactor() const;  // pixels per canvas unit
  Vector2 Size() const;       // the covered area in canvas units
  Rect ScreenRect() const;    // the covered area in pixels
  // Where the children lay out, in the canvas object's own space (canvas units, centred on the
  // canvas): the whole canvas, or its safe area with FitSafeArea. Each inset is at most half the
  // canvas, so the rect never turns inside out.
  Rect ContentRect() const;

  // Places the canvas object (root canvases) and lays out every rect transform below it.
  void Layout();
  // Appends what this root canvas draws, in draw order (hierarchy order), after laying it out.
  // Nothing for a nested, inactive or disabled canvas.
  void CollectDrawItems(std::vector<UiDrawItem>& out);
  // Active, enabled root canvases of the scene, bottom to top (from the scene's index).
  static void CollectRootCanvases(const Scene& scene, std::vector<Canvas*>& out);

  static void Describe(TypeBuilder<Canvas>& t);

 protected:
  void Awake() override;

 private:
  void PlaceRootObject();

  Ref<Camera> _worldCamera;
};

}  // namespace engine
