#include "platform/ui/OCQtMessageResponder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace {

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton second;
};

ButtonSet buttonsFor(unsigned type)
{
    switch (type & 0xF) {
    case MB_OKCANCEL: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case MB_ABORTRETRYIGNORE:
        return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort, QMessageBox::Retry};
    case MB_YESNOCANCEL:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No};
    case MB_YESNO: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case MB_RETRYCANCEL: return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
    }
}

QMessageBox::Icon iconFor(unsigned type)
{
    switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int answerFor(int button)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

// The window the box stands over: the nearest shown one from the active window up. A window already closed may
// still be the active one while it waits to be deleted (a progress window that deletes itself on close), and a box
// it parented would go with it.
QWidget* boxOwner()
{
    QWidget* owner = QApplication::activeWindow();
    while (owner && !owner->isVisible())
        owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    return owner;
}

// A message box takes the width its layout asks for, whatever its minimum says: a spacer across the bottom of
// its grid holds it wide enough for its title.
void KeepTitleReadable(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(TitleReadableWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

int TitleReadableWidth(const QString& title)
{
    QFont font = QApplication::font();
    const int buttonRoom = QFontMetrics(font).height() + 10;
    // Title bars set their text in bold; the window's icon and three buttons stand beside it.
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 4 * buttonRoom + 2 * buttonRoom / 2;
}

int OCQtMessageResponder::Respond(const OCModalRequest& request)
{
    const ButtonSet set = buttonsFor(request.type);
    QPointer<QMessageBox> box = new QMessageBox(iconFor(request.type), request.caption, request.text, set.buttons, boxOwner());
    box->setDefaultButton((request.type & MB_DEFBUTTON2) ? set.second : set.first);
    KeepTitleReadable(*box);
    const int button = box->exec();
    // Deleted while it was open (its window went): nothing was chosen.
    if (!box)
        return IDCANCEL;
    const int answer = answerFor(button);
    delete box.data();
    return answer;
}

void OCInstallQtMessageResponder()
{
    if (!OCIsResponderInstalled())
        OCSetResponder(std::make_unique<OCQtMessageResponder>());
}
