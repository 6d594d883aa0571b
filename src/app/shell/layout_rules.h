#pragma once
// The main window's size rules for the side-by-side view above the tree.

namespace dbv::app {

// The smallest height the difference tree keeps below the side-by-side view.
inline constexpr int kMinTreeHeight = 60;
// The window's client height may not fall to the tool bar's height plus this.
inline constexpr int kMinFreeHeight = 180;

struct TCompareViewFit {
  int ViewHeight;  // the side-by-side view's new height
  int Grow;        // how much the window must grow (0: nothing)
};

// Given the height below the tool bar and the view's height: unchanged while
// the tree keeps its 60 pixels; else the view shrinks to leave them; and
// when even that would make the view lower than 60, the view keeps 60 and
// the window grows to make room.
constexpr TCompareViewFit FitCompareView(int freeHeight, int viewHeight) {
  if (freeHeight - viewHeight >= kMinTreeHeight) return {viewHeight, 0};
  if (freeHeight >= 2 * kMinTreeHeight) return {freeHeight - kMinTreeHeight, 0};
  return {kMinTreeHeight, 2 * kMinTreeHeight - freeHeight};
}

}  // namespace dbv::app
