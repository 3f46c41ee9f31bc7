#pragma once
// OptionsCustomizeMode: while the Customize page of the Options dialog is shown, the main window's tool bars are
// in customise mode and take the mouse although the dialog is modal: the dialog becomes modeless for that time
// and an application event filter keeps every other input from the main window, so that only the customisable
// bars and the dialog itself are used. Leaving (or destroying) it makes the dialog modal again.
#include <QImage>
#include <QPointer>

#include <memory>
#include <vector>

class CXTPCommandBars;
class CXTPControl;
class QMenu;
class QPoint;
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

    // The menu of a right-clicked control: its name, Reset, Delete, its picture (copy, paste, reset, edit, change),
    // the three button styles and Begin a Group; each acts on the control at once. Null without the mode or the
    // control.
    std::unique_ptr<QMenu> NewControlMenu(CXTPControl* control);

    // The pictures Change Button Image offers (empty: none).
    void SetIconStore(std::vector<QImage> store) { m_iconStore = std::move(store); }
    const std::vector<QImage>& GetIconStore() const { return m_iconStore; }

    // The picture commands on the control, as the menu runs them.
    static bool IsImageControl(const CXTPCommandBars& bars, const CXTPControl& control);
    void CopyImage(const CXTPControl& control) const;
    bool CanPasteImage(const CXTPControl& control) const;
    void PasteImage(CXTPControl& control);
    void ResetImage(CXTPControl& control);
    void EditImage(CXTPControl& control);
    void SetStoreImage(CXTPControl& control, int storeIndex);

private:
    void showControlMenu(const QPoint& at);
    void addImageEntries(QMenu& menu, CXTPControl& control);
    void setNewImage(CXTPControl& control, const QImage& image);

    CXTPCommandBars* m_bars = nullptr;
    QPointer<QDialog> m_dialog;
    bool m_madeModeless = false;
    std::unique_ptr<QObject> m_inputFilter;
    std::vector<QImage> m_iconStore;
};
