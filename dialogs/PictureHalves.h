#pragma once
// Dialogs whose two choices stand beside the two halves of one picture (Size's Horizontal and Vertical, the
// page manager's Before and After): each half goes into the label that holds its place.
class QImage;
class QWidget;

// Shows the left (or right) half of the picture, at full height, in the placeholder label; a placeholder that is
// no label, or a missing picture, shows nothing.
void ShowPictureHalf(QWidget* placeholder, const QImage& picture, bool rightHalf);
