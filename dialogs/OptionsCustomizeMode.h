#pragma once
// OptionsCustomizeMode: while the Customize page of the Options dialog is shown, the main window's tool bars are
// in customise mode and take the mouse although the dialog is modal: the dialog becomes modeless for that time
// and an application event filter keeps every other input from the main window, so that only the customisable
// bars and the dialog itself are used. Leaving (or destroying) it makes the dialog modal again.
#include <QPointer>

#include <memory>

class CXTPCommandBars;
class QDialog;
class QObject;

class OptionsCustomizeMode {
public:
    OptionsCustomizeMode();
    ~OptionsCustomizeMode();
    OptionsCustomizeMode(const OptionsCustomizeMode&) = delete;
    OptionsCustomizeMode& operator=(const OptionsCustomizeMode&) = delete;

    // The bars enter customise mode; dialog (may be null) lets the main window take input meanwhile.
    void Enter(CXTPCommandBars* bars, QDialog* dialog);
    void Leave();
    bool IsOn() const { return m_bars != nullptr; }

private:
    CXTPCommandBars* m_bars = nullptr;
    QPointer<QDialog> m_dialog;
    bool m_madeModeless = false;
    std::unique_ptr<QObject> m_inputFilter;
};
