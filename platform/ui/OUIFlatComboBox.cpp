/*
 * Wraps an editable, frameless QComboBox as a CWnd and lets subclasses supply its line edit.
 * CreateEditField is asked for the field when the widget is made, and DestroyEditField gets it on
 * WM_DESTROY before the base handles the message.
 */
#include "platform/ui/OUIFlatComboBox.h"

#include <QComboBox>
#include <QLineEdit>

LRESULT OUIFlatComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        if (QLineEdit* field = GetEditField())
            DestroyEditField(field);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

QComboBox* OUIFlatComboBox::GetComboBox() const
{
    return qobject_cast<QComboBox*>(GetWidget());
}

QLineEdit* OUIFlatComboBox::GetEditField() const
{
    QComboBox* box = GetComboBox();
    return box ? box->lineEdit() : nullptr;
}

QWidget* OUIFlatComboBox::CreateWidget(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFrame(false);
    // The box takes ownership and drops the line edit setEditable made; a null result keeps that
    // one.
    if (QLineEdit* field = CreateEditField(*box))
        box->setLineEdit(field);
    return box;
}

QLineEdit* OUIFlatComboBox::CreateEditField(QComboBox& box)
{
    auto* field = new QLineEdit(&box);
    field->setFrame(false);
    // Transparent: the edit shows the box's own background.
    field->setAutoFillBackground(false);
    return field;
}

// Nothing to free: the box deletes its own line edit.
void OUIFlatComboBox::DestroyEditField(QLineEdit*)
{
}
