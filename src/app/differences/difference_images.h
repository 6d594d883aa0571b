#pragma once
// The 22 small pictures of the difference tree, drawn in code: 0 table,
// 1 user-defined type, 2 rule, 3 function, 4 view, 5 stored procedure,
// 6 rule binding, 7 foreign key, 8 trigger, 9 default, 10 check constraint,
// 11 primary key, 12 unique index, 13 index, 14 collation, 15 user,
// 16 filegroup, 17 file, 18 extended property, 19 full-text catalog,
// 20 full-text column, 21 any other object.

#include <QIcon>
#include <QPixmap>

namespace dbv::app {

inline constexpr int kDifferenceImageCount = 22;
inline constexpr int kDifferenceImageSize = 16;

// The picture of an index (0..21); an index outside that range gives 21.
const QPixmap& DifferenceImage(int index);
QIcon DifferenceIcon(int index);

}  // namespace dbv::app
