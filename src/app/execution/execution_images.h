#pragma once
// The pictures of the execution view, drawn in code.
// Gutter (11 x 14, numbered as the line marks): 0 batch start, 1 current
// batch, 2 go line (never drawn), 3 breakpoint while the script runs,
// 4 breakpoint, 5 disabled breakpoint.
// Tool bar (16 x 16): 0 run, 1 step, 3 pause, 4 terminate, 5 toggle
// breakpoint, 6 clear breakpoints, 7 enable or disable a breakpoint,
// 8 disable all, 9 save, 10 open, 11 go to the current batch, 12 enable all.

#include <QIcon>
#include <QPixmap>

namespace dbv::app {

inline constexpr int kGutterPictureCount = 6;
inline constexpr int kGutterPictureWidth = 11;
inline constexpr int kGutterPictureHeight = 14;

const QPixmap& GutterPicture(int index);
QIcon ExecutionToolIcon(int picture);

}  // namespace dbv::app
