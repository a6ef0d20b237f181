#pragma once
// The icons of message boxes, each loaded once: finding one searches the icon theme and reads its
// files, which took most of the time a box needs to show.
#include <QMessageBox>

namespace qtui {

// The box and the buttons added to it after this find their standard icons (the box's own, OK,
// Yes ...) through a style that asks the application's style once for each and keeps it.
void KeepBoxIcons(QMessageBox& box);

}  // namespace qtui
