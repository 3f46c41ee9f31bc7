/*
 * Keeps the two alignments as numbers and mirrors them in six buttons. A click goes to a setter,
 * which stores the number and lets showValues set all the buttons again, so that one per direction
 * is down. OnOK goes the other way: readValues turns the pressed buttons into numbers, and the
 * text is taken from the edit box. The result starts as the input text, so without OK the caller
 * gets that text back.
 */
#include "dialogs/EditCalendarCellTextDialog.h"

#include "controls/MainWindowBars.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextOption>

namespace {

struct CalendarAlignButton {
    int id;
    const char* caption;   // shown when the main window's bars have no icon for the button
};

// Both the set-up and showValues go through this table. A button added here also needs a case in
// the click handler, or it falls to the default and aligns to the bottom.
const CalendarAlignButton kCalendarAlignButtons[] = {
    {EditCalendarCellTextDialog::kLeftId, "L"},
    {EditCalendarCellTextDialog::kHCentreId, "C"},
    {EditCalendarCellTextDialog::kRightId, "R"},
    {EditCalendarCellTextDialog::kTopId, "T"},
    {EditCalendarCellTextDialog::kVCentreId, "M"},
    {EditCalendarCellTextDialog::kBottomId, "B"},
};

constexpr int kCalendarAlignIconPixels = 16;

} // namespace

EditCalendarCellTextDialog::EditCalendarCellTextDialog(const QString& text, int horizontal, int vertical,
                                                       QWidget* parent)
    : OCBaseDialog(IDD, parent), m_input(text), m_result(text), m_horizontal(horizontal), m_vertical(vertical)
{
}

BOOL EditCalendarCellTextDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    GetDialogWindow()->setWindowIcon(QApplication::windowIcon());
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kTextId)))
        edit->setPlainText(m_input);
    for (const CalendarAlignButton& row : kCalendarAlignButtons) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(row.id));
        if (!button)
            continue;
        // Needed before showValues, as setChecked does nothing on a button that is not checkable.
        // A click on a pressed button releases it; the setter then calls showValues, which presses
        // it again.
        button->setCheckable(true);
        const QImage image = MainWindowCommandIcon(row.id, kCalendarAlignIconPixels);
        if (image.isNull()) {
            button->setText(QString::fromLatin1(row.caption));
        } else {
            button->setIcon(QIcon(QPixmap::fromImage(image)));
            button->setIconSize(QSize(kCalendarAlignIconPixels, kCalendarAlignIconPixels));
            button->setText(QString());
        }
        const int id = row.id;
        QObject::connect(button, &QAbstractButton::clicked, GetDialogWindow(), [this, id] {
            switch (id) {
            case kLeftId: SetHorizontalAlignment(0); break;
            case kHCentreId: SetHorizontalAlignment(1); break;
            case kRightId: SetHorizontalAlignment(2); break;
            case kTopId: SetVerticalAlignment(0); break;
            case kVCentreId: SetVerticalAlignment(1); break;
            default: SetVerticalAlignment(2); break;
            }
        });
    }
    showValues();
    return TRUE;
}

void EditCalendarCellTextDialog::SetHorizontalAlignment(int alignment)
{
    m_horizontal = alignment;
    showValues();
    // The click took the focus to the button; giving it back lets the user go on typing.
    if (QWidget* edit = GetDlgItem(kTextId))
        edit->setFocus();
}

void EditCalendarCellTextDialog::SetVerticalAlignment(int alignment)
{
    m_vertical = alignment;
    showValues();
    if (QWidget* edit = GetDlgItem(kTextId))
        edit->setFocus();
}

void EditCalendarCellTextDialog::showValues()
{
    // The setters may be called before the window exists; the numbers are kept and shown by
    // OnInitDialog.
    if (!GetDialogWindow())
        return;
    // Any number other than 1 or 2 counts as 0: a horizontal value of 7 presses the left button,
    // and OK then gives back 0.
    const int horizontalId = m_horizontal == 1 ? kHCentreId : m_horizontal == 2 ? kRightId : kLeftId;
    const int verticalId = m_vertical == 1 ? kVCentreId : m_vertical == 2 ? kBottomId : kTopId;
    for (const CalendarAlignButton& row : kCalendarAlignButtons) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(row.id)))
            button->setChecked(row.id == horizontalId || row.id == verticalId);
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kTextId))) {
        const Qt::Alignment align = m_horizontal == 1 ? Qt::AlignHCenter : m_horizontal == 2 ? Qt::AlignRight
                                                                                              : Qt::AlignLeft;
        // The current option is changed and put back, so its other settings, such as wrapping, are
        // kept. Only the horizontal alignment is visible in the edit box.
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(align);
        edit->document()->setDefaultTextOption(option);
    }
}

void EditCalendarCellTextDialog::readValues()
{
    const auto pressed = [this](int id) {
        const auto* button = qobject_cast<const QAbstractButton*>(GetDlgItem(id));
        return button && button->isChecked();
    };
    // Left and top need no test of their own: they are the result when neither of the other two is
    // pressed.
    m_horizontal = pressed(kHCentreId) ? 1 : pressed(kRightId) ? 2 : 0;
    m_vertical = pressed(kVCentreId) ? 1 : pressed(kBottomId) ? 2 : 0;
}

void EditCalendarCellTextDialog::OnOK()
{
    // The controls are read before the base call ends the dialog.
    readValues();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(GetDlgItem(kTextId)))
        m_result = edit->toPlainText();
    OCBaseDialog::OnOK();
}
