#pragma once
// Control ids of dialog templates: every control carries its numeric id in the dynamic property "ctrlId", so
// that dialog code finds it by id as the program's code expects.
class QWidget;

// The id of widget; 0 for a widget without one (or null).
int GetDlgCtrlID(const QWidget* widget);
void SetDlgCtrlID(QWidget* widget, int id);
// The first descendant of root (depth first, in child order) with that id; null when there is none.
QWidget* FindDlgItem(const QWidget* root, int id);
