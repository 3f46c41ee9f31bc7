#include "controls/UrlComboBox.h"

#include "controls/UrlList.h"

#include <QCompleter>
#include <QFocusEvent>

CUrlComboBox::CUrlComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // New addresses are added on leaving the box, once, at the top: not again by Qt on Return.
    setInsertPolicy(QComboBox::NoInsert);
    // Addresses differ by letter case: leaving the box must not swap a typed address for a listed one that
    // differs only in case.
    if (QCompleter* completer = this->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
    FillList();
}

CUrlComboBox::~CUrlComboBox()
{
    CUrlList::Instance().Save();
}

void CUrlComboBox::FillList()
{
    CUrlList& urls = CUrlList::Instance();
    urls.Load();
    addItems(urls.GetUrls());
    // The box starts empty, the addresses waiting in its list.
    setCurrentIndex(-1);
}

void CUrlComboBox::OnKillFocus()
{
    const QString text = currentText();
    CUrlList& urls = CUrlList::Instance();
    if (text.isEmpty() || urls.Contains(text))
        return;
    insertItem(0, text);
    urls.AddHead(text);
}

void CUrlComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the box's own list is not leaving it.
    if (event->reason() != Qt::PopupFocusReason)
        OnKillFocus();
}
