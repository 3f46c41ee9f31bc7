// The keys of the Bravane Creator's tags: the words of the tags edit, the two tag lists and stepping from item
// to item while tagging.
#include "assetui/AssetPackManagerDialog.h"

#include "assetui/AssetGrid.h"
#include "assetui/ManagedAssetCell.h"
#include "platform/ui/SearchControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

constexpr int kTagKeysEditId = 5258;
constexpr int kTagKeysUsedId = 5325;
constexpr int kTagKeysColourId = 5254;

struct TagWord {
    int start;
    int end;
};

// The blank-separated words of text, in order.
std::vector<TagWord> tagWords(const QString& text)
{
    std::vector<TagWord> words;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        while (i < n && text.at(i).isSpace())
            ++i;
        const int start = i;
        while (i < n && !text.at(i).isSpace())
            ++i;
        if (i > start)
            words.push_back({start, i});
    }
    return words;
}

// The index of the word holding position (or the last word before it); -1 before the first word.
int tagWordAt(const std::vector<TagWord>& words, int position)
{
    int found = -1;
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i].start <= position)
            found = int(i);
    return found;
}

void tagSelect(QPlainTextEdit& edit, int start, int end)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(end);
    cursor.setPosition(start, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
}

// The caret at the end of the tags; an edit that had the focus before the step keeps it (choosing another item
// disables the edit for a moment, which lets the focus go).
void tagCaretToEnd(QPlainTextEdit* edit, bool refocus)
{
    if (!edit)
        return;
    if (refocus)
        edit->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
}

} // namespace

void CAssetPackManagerDialog::SelectNextWord()
{
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kTagKeysEditId));
    if (!edit)
        return;
    const QString text = edit->toPlainText();
    const std::vector<TagWord> words = tagWords(text);
    const QTextCursor cursor = edit->textCursor();
    const int next = tagWordAt(words, cursor.selectionStart()) + 1;
    if (next < int(words.size()) && words[size_t(next)].start >= cursor.selectionStart()) {
        tagSelect(*edit, words[size_t(next)].start, words[size_t(next)].end);
        return;
    }
    // After the last word a blank is offered for the next one.
    if (!text.isEmpty() && !text.back().isSpace())
        edit->setPlainText(text + QLatin1Char(' '));
    tagCaretToEnd(edit, false);
}

void CAssetPackManagerDialog::SelectPreviousWord()
{
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kTagKeysEditId));
    if (!edit)
        return;
    const std::vector<TagWord> words = tagWords(edit->toPlainText());
    const int previous = tagWordAt(words, edit->textCursor().selectionStart()) - 1;
    if (previous < 0)
        return;
    tagSelect(*edit, words[size_t(previous)].start, words[size_t(previous)].end);
}

void CAssetPackManagerDialog::SelectNextCell()
{
    if (GetView() != kViewCreator || !m_grid)
        return;
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kTagKeysEditId));
    const bool typing = edit && edit->hasFocus();
    StoreTags();
    {
        const AssetGridLock lock(*m_grid);
        std::vector<OrvexUiGdi::CGridCategoryCell*> cells;
        m_grid->GetRoot().ForEachRow([&cells](OrvexUiGdi::CGridCategoryCell& row) {
            if (dynamic_cast<CManagedAssetCell*>(&row))
                cells.push_back(&row);
        });
        const auto at = std::find(cells.begin(), cells.end(), m_grid->GetCurSel());
        if (at == cells.end() && !cells.empty())
            m_grid->SetCurSel(cells.front(), true, false, true);
        else if (at != cells.end() && at + 1 != cells.end())
            m_grid->SetCurSel(*(at + 1), true, false, true);
    }
    tagCaretToEnd(edit, typing);
}

void CAssetPackManagerDialog::SelectPreviousCell()
{
    if (GetView() != kViewCreator || !m_grid)
        return;
    auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kTagKeysEditId));
    const bool typing = edit && edit->hasFocus();
    StoreTags();
    {
        const AssetGridLock lock(*m_grid);
        std::vector<OrvexUiGdi::CGridCategoryCell*> cells;
        m_grid->GetRoot().ForEachRow([&cells](OrvexUiGdi::CGridCategoryCell& row) {
            if (dynamic_cast<CManagedAssetCell*>(&row))
                cells.push_back(&row);
        });
        const auto at = std::find(cells.begin(), cells.end(), m_grid->GetCurSel());
        if (at != cells.end() && at != cells.begin())
            m_grid->SetCurSel(*(at - 1), true, false, true);
    }
    tagCaretToEnd(edit, typing);
}

bool CAssetPackManagerDialog::PreTranslateInput(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !IsCreator())
        return OUIResizeDlg::PreTranslateInput(target, event);
    QWidget* focus = QApplication::focusWidget();
    // A key travels up through the widgets; it is looked at once, where it arrives.
    if (target != focus)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    QWidget* edit = GetDlgItem(kTagKeysEditId);
    QWidget* used = GetDlgItem(kTagKeysUsedId);
    QWidget* colours = GetDlgItem(kTagKeysColourId);
    auto* active = m_activeTagList && focus == GetDlgItem(m_activeTagList)
                       ? qobject_cast<QListWidget*>(GetDlgItem(m_activeTagList))
                       : nullptr;
    const bool inTags = focus && (focus == edit || focus == used || focus == colours);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!active)
            return false;
        AddTagToEdit(m_activeTagList);
        return true;
    case Qt::Key_Left:
        if (!inTags)
            return false;
        SelectPreviousWord();
        return true;
    case Qt::Key_Right:
        if (!inTags)
            return false;
        SelectNextWord();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!active)
            return false;
        const int step = key->key() == Qt::Key_Up ? -1 : 1;
        const int row = std::clamp(active->currentRow() + step, 0, std::max(0, active->count() - 1));
        active->setCurrentRow(row);
        return true;
    }
    case Qt::Key_E:
        if (key->modifiers() & Qt::ControlModifier && m_search)
            m_search->setFocus();
        return false;
    case Qt::Key_F2:
        SelectPreviousCell();
        return false;
    case Qt::Key_F3:
        SelectNextCell();
        return false;
    default:
        return false;
    }
}
