#pragma once
// CXTPControlEdit: a bar control that is a one-line edit field. The field lives as long as the control; on a
// bar it stands in the control's place. Each change the user types tells the bars' site (kNotifyChanged);
// text the program sets does not.
#include "platform/ui/XTPCommandBars.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>

class CXTPControlEdit : public CXTPControl {
public:
    // The notice of a change typed into the field (the edit control's EN_CHANGE).
    static constexpr UINT kNotifyChanged = 768;

    CXTPControlEdit();
    ~CXTPControlEdit() override;
    // Makes the class known to the control factory under its name (once).
    static void RegisterClass();

    // The field; never null while the control lives.
    QLineEdit* GetEdit() const { return m_edit; }
    // Whether the field has the keyboard focus.
    bool HasFocus() const;

protected:
    QAction* createAction(QWidget* bar) override;

private:
    QPointer<QLineEdit> m_edit;
    // Held until the control's action takes the field over.
    std::unique_ptr<QLineEdit> m_ownedEdit;
    QMetaObject::Connection m_changed;
};
