#pragma once
// OUIFlatComboBox: an editable combo box without a frame, for bars and status panes. Subclasses may give its
// edit part a field of their own through the two edit-factory operations: the field is made when the window is
// and handed back when it goes.
#include "platform/ui/Wnd.h"

class QComboBox;
class QLineEdit;

class OUIFlatComboBox : public CWnd {
public:
    OUIFlatComboBox() = default;

    QComboBox* GetComboBox() const;
    // The edit part; null before the window is made.
    QLineEdit* GetEditField() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // WM_DESTROY hands the edit field back before the box goes.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The edit field for the box (the default: a plain line edit without a frame, on the box's background).
    virtual QLineEdit* CreateEditField(QComboBox& box);
    // The edit field goes with the box; a subclass may drop what it keeps of it.
    virtual void DestroyEditField(QLineEdit* field);
};
