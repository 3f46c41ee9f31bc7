#include "platform/ui/SearchControl.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace OrvexUiGdi {

CSearchControl::CSearchControl(QWidget* parent) : OUIControl(parent), m_edit(new QLineEdit(this))
{
    m_edit->setObjectName(QStringLiteral("searchEdit"));
    m_edit->setClearButtonEnabled(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    m_edit->installEventFilter(this);
    QObject::connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_silent && text.isEmpty() && onCleared)
            onCleared();
    });
}

bool CSearchControl::eventFilter(QObject* watched, QEvent* event)
{
    // Return searches; it does not reach the dialog, whose default button it would press.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (onSearch)
                onSearch(m_edit->text());
            return true;
        }
    }
    return OUIControl::eventFilter(watched, event);
}

void CSearchControl::SetPrompt(const QString& prompt)
{
    m_edit->setPlaceholderText(prompt);
    // A screen reader does not read the prompt of an empty field: it names the field too.
    m_edit->setAccessibleName(prompt);
}

QString CSearchControl::GetText() const { return m_edit->text(); }

void CSearchControl::SetText(const QString& text)
{
    m_silent = true;
    m_edit->setText(text);
    m_silent = false;
}

} // namespace OrvexUiGdi
