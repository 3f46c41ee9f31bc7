#pragma once
// CCbZoomPercent: a plain percentage combo for dialogs and toolbars. It does not zoom: on a toolbar, a changed
// entry or text is sent as the combo's own command with the combo as command data, and the view's command target
// reads the percentage back and zooms. Its update handler writes the view's zoom into it, except while the user
// is typing there.
#include "platform/ui/Wnd.h"

#include <QString>

class CView;
class QComboBox;

class CCbZoomPercent : public CWnd {
public:
    // Where the combo sits: in a dialog or editor (no commands), on a toolbar, or on a child window of one.
    enum Mode { kInDialog = 0, kOnToolbar = 1, kOnToolbarChild = 2 };

    explicit CCbZoomPercent(int mode = kInDialog);
    ~CCbZoomPercent() override;

    // The box at (0, 0)-(65, 200) with its list of percentages.
    bool Create(DWORD style, CWnd* parent, UINT id);
    void FillList();

    int GetMode() const { return m_mode; }
    // The selected entry's text, or the edit text when no entry is selected.
    QString GetCurrentText() const;
    // The current text read as a percentage (a number, "%" optional), rounded half away from zero.
    bool GetPercent(int& percent) const;
    // Shows the percentage and commits it, unless the keyboard focus is in the combo.
    void SetPercent(int percent);
    // Shows text: the list entry equal to it (exact) or starting with it; else the text itself in the edit part.
    void SelectText(const QString& text, bool exact);
    QString GetCommittedText() const { return m_committed; }
    // The active view of the frame the toolbar belongs to; none in a dialog.
    CView* GetTargetView() const;
    bool HasFocusWithin() const;

    // What the user does; the widget's events arrive here.
    void OnSelChange();
    void OnKillFocus();
    void OnSetFocus();
    void OnCloseUp();
    // True when the key is consumed.
    bool OnKeyDown(int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QComboBox* combo() const;
    void reportIfChanged();

    int m_mode;
    QString m_committed;
};
