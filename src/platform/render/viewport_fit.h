#pragma once
// The layout (the engine's screen pixels) in a window of any size. Full-bleed (Fill): the layout
// takes the window's shape, the reference size (1080x1920) grown along one side, so the window
// is covered with no bars and the layout is never smaller than the reference. Without Fill the
// layout keeps its own size, scaled uniformly to fit and centred, with bars on the two spare
// sides. Window coordinates have their origin at the top-left and y down (as windowing systems
// report them); screen pixels have theirs at the bottom-left and y up (as the engine's input
// expects).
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
  bool Fill = false;  // the layout has the window's shape (FillWindow): no bars

  // Full-bleed: sets the layout to the window's shape from the reference size (LayoutFor) and
  // Fill. Call again whenever the window's size changes.
  void FillWindow(int referenceWidth, int referenceHeight);
  // The layout of the window's shape that holds the reference size: the reference's width and
  // a taller height for a window narrower than it, else its height and a wider width.
  static void LayoutFor(int referenceWidth, int referenceHeight, int windowWidth, int windowHeight,
                        int& width, int& height);

  // Layout pixels per window unit; 0 for an empty window.
  float Scale() const;
  // Where the layout lands in a drawable of the given pixel size (HiDPI drawables may be larger
  // than the window); with Fill, the whole drawable.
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
