#pragma once
// Fitting the fixed portrait layout (1080x1920 screen pixels) into a window of any size: the
// layout is scaled uniformly to fit and centred, with bars on the two spare sides. Window
// coordinates have their origin at the top-left and y down (as windowing systems report them);
// screen pixels have theirs at the bottom-left and y up (as the engine's input expects).
namespace engine {

struct ViewportRect {
  int X = 0, Y = 0;  // bottom-left corner in drawable pixels, y up (as glViewport takes)
  int Width = 0, Height = 0;
};

struct ViewportFit {
  int LayoutWidth = 1080;
  int LayoutHeight = 1920;
  int WindowWidth = 1080;  // window size in window coordinates (points)
  int WindowHeight = 1920;

  // Layout pixels per window unit; 0 for an empty window.
  float Scale() const;
  // Where the layout lands in a drawable of the given pixel size (HiDPI drawables may be larger
  // than the window).
  ViewportRect Viewport(int drawableWidth, int drawableHeight) const;
  // A window point (top-left origin, y down, may be fractional) to screen pixels (bottom-left
  // origin, y up). Points on the bars are clamped to the layout's edge.
  struct Point {
    float x = 0, y = 0;
  };
  Point WindowToScreen(float windowX, float windowY) const;
  // A normalised touch position (0..1 across the window, y down) to screen pixels.
  Point TouchToScreen(float normalizedX, float normalizedY) const;

  // A window size that shows the whole layout inside `availableWidth` x `availableHeight`,
  // never larger than the layout itself.
  static void FitWindow(int layoutWidth, int layoutHeight, int availableWidth, int availableHeight,
                        int& width, int& height);
};

}  // namespace engine
