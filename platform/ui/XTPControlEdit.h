#pragma once
// CXTPControlEdit: a bar control that is a one-line edit field. The field lives as long as the control; on a
// bar it stands in the control's place, after its caption when the control's style shows captions. Each change
// the user types tells the bars' site (kNotifyChanged); text the program sets does not.
#include "platform/ui/XTPCommandBars.h"

#include <QLineEdit>
#include <QPointer>

class QLabel;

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
    // The caption before the field; hidden unless the style shows captions.
    QLabel* GetCaptionLabel() const;

protected:
    QAction* createAction(QWidget* bar) override;
    void attachedTo(CXTPCommandBar& bar) override;
    void styleChanged() override;

private:
    void showCaption();

    QPointer<QLineEdit> m_edit;
    QPointer<QLabel> m_caption;
    // The caption and the field, held until the control's action takes them over.
    std::unique_ptr<QWidget> m_ownedHolder;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_captionWatch;
};
