/*
 * Holds the behaviour shared by the toolbar's editable boxes. A list choice or an Enter that
 * OnEnter accepts first saves the shown text and then runs the close-up handler, so that handler
 * finds the new text already saved. Both handlers are optional.
 */
#include "dialogs/StoryEditorCombo.h"

#include <QKeyEvent>
#include <QLineEdit>

CStoryEditorCombo::CStoryEditorCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(this, &QComboBox::activated, this, [this] {
        SaveText();
        SendCloseUp();
    });
}

void CStoryEditorCombo::SaveText() { m_saved = currentText(); }

void CStoryEditorCombo::SendCloseUp()
{
    if (m_closeUp)
        m_closeUp();
}

void CStoryEditorCombo::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    switch (event->key()) {
    case Qt::Key_Escape:
        setEditText(m_saved);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (plain) {
            showPopup();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // OnEnter may rewrite the typed text, so the text is saved only afterwards. Refused text
        // stays in the field, and Escape still brings back the earlier one.
        if (OnEnter()) {
            SaveText();
            SendCloseUp();
        }
        event->accept();
        return;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void CStoryEditorCombo::focusInEvent(QFocusEvent* event)
{
    SaveText();
    QComboBox::focusInEvent(event);
}

void CStoryEditorCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Compared before SaveText overwrites m_saved; text already settled by Enter therefore raises
    // no second notice.
    if (currentText() != m_saved && m_killFocus)
        m_killFocus();
    SaveText();
}
