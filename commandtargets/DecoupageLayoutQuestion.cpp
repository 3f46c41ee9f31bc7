/*
 * Asks one question in two ways and returns the same Answer from both. Ask looks at the installed
 * message responder: when it is the Qt one, AskWithDialog builds and runs a real dialog; otherwise
 * the question goes out as an OCModalRequest and the integer that comes back is split into a
 * button and the check box state. Both paths share the instruction text and the note shown when
 * appending is not possible.
 */
#include "commandtargets/DecoupageLayoutQuestion.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/ui/OCQtMessageResponder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace DecoupageLayoutQuestion {

namespace {

constexpr unsigned kInstructionText = 12317;
constexpr unsigned kNewText = 12318;
constexpr unsigned kAppendText = 12319;
constexpr unsigned kIncludeBaseText = 12320;
constexpr unsigned kNoAppendText = 12321;

QString LayoutInstruction(const QString& objectName)
{
    QString text = LoadResString(kInstructionText);
    text.replace(QStringLiteral("%=ObjectName%"), objectName);
    return OCVersionString::Expand(text);
}

// A command link from a "Title\nExplanation" string.
QCommandLinkButton* MakeLayoutLink(unsigned textId, QWidget* parent)
{
    const QStringList parts = LoadResString(textId).split(QLatin1Char('\n'));
    // value() gives an empty string for an index past the end, so a text without a line break
    // makes a link with a title and no explanation.
    return new QCommandLinkButton(parts.value(0), parts.value(1), parent);
}

Answer AskWithDialog(const QString& objectName, bool canAppend, bool includeBase)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(OCVersionString::Expand(QStringLiteral("%=ProductName%")));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(LayoutInstruction(objectName), &dialog));
    // Only a link's click overwrites this, so the Cancel button, Escape and closing the window all
    // come back as IDCANCEL.
    int pressed = IDCANCEL;
    auto addLink = [&](unsigned textId, int button) {
        QCommandLinkButton* link = MakeLayoutLink(textId, &dialog);
        // The button id is captured by value because it is a parameter that is gone once addLink
        // returns; dialog and pressed outlive exec() and can be held by reference.
        QObject::connect(link, &QCommandLinkButton::clicked, &dialog, [&dialog, &pressed, button] {
            pressed = button;
            dialog.accept();
        });
        layout->addWidget(link);
    };
    addLink(kNewText, kNew);
    if (canAppend)
        addLink(kAppendText, kAppend);
    auto* box = new QCheckBox(LoadResString(kIncludeBaseText), &dialog);
    box->setChecked(includeBase);
    layout->addWidget(box);
    if (!canAppend)
        layout->addWidget(new QLabel(LoadResString(kNoAppendText), &dialog));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
    return {pressed, box->isChecked()};
}

} // namespace

Answer Ask(const QString& objectName, bool canAppend, bool includeBase)
{
    if (dynamic_cast<OCQtMessageResponder*>(&OCGetResponder()))
        return AskWithDialog(objectName, canAppend, includeBase);
    OCModalRequest request;
    request.kind = QStringLiteral("dialog");
    request.id = kDialogId;
    request.text = LayoutInstruction(objectName);
    if (!canAppend)
        request.text += QLatin1Char('\n') + LoadResString(kNoAppendText);
    request.caption = OCVersionString::Expand(QStringLiteral("%=ProductName%"));
    request.type = MB_OKCANCEL;
    const int answer = OCGetResponder().Respond(request);
    // The box travels as one bit above the button ids. For example 66537 is 0x10000 + 1001:
    // masking leaves kAppend and the box counts as checked. With canAppend false the same answer
    // becomes kNew, still with the base included.
    const int button = answer & ~kIncludeBaseChecked;
    // An answer no button gives (the default OK of an unattended run included) counts as New.
    const bool known = button == kNew || button == IDCANCEL || (button == kAppend && canAppend);
    return {known ? button : kNew, (answer & kIncludeBaseChecked) != 0};
}

} // namespace DecoupageLayoutQuestion
