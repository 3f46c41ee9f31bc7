#pragma once
// CDataExchange: one pass of a dialog's DoDataExchange, either loading the controls from the members
// (m_bSaveAndValidate FALSE) or saving and checking them. A check that fails calls Fail, which ends the pass;
// UpdateData then answers FALSE and focuses the control last prepared.
#include "platform/win/WinTypes.h"

#include <QString>

class CDialog;
class QWidget;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control with id, remembered as the one to focus on failure; null (a failed check) when missing.
    QWidget* PrepareCtrl(int id);
    QWidget* PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // Ends the pass as failed.
    [[noreturn]] void Fail();
    QWidget* LastControl() const { return m_lastControl; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    QWidget* m_lastControl = nullptr;
};

// Thrown by CDataExchange::Fail; UpdateData catches it.
struct CDataExchangeFailure {};

// The text of an edit, label, button or editable combo.
void DDX_Text(CDataExchange* dx, int id, QString& value);
// A check box's state: 0, 1 or 2.
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked button in a radio group: the radio button id and the radio buttons that follow it
// among its siblings. -1 when none is checked (loading -1 clears them all).
void DDX_Radio(CDataExchange* dx, int id, int& value);
