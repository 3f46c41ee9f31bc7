/*
 * Moves a link and its text between a property dialog's two boxes and the caller's strings. Init
 * fills the boxes; Read checks them and passes the link through Normalise. Both find the boxes by
 * template id, so the address box that Init puts in takes over the id of its placeholder. Read
 * sets the caller's strings only after the last check, so a refusal leaves both as they were.
 */
#include "dialogs/WebLinkFields.h"

#include "controls/UrlComboBox.h"
#include "objects/WebDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/Dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

constexpr unsigned kSchemeRefused = 8278;
constexpr unsigned kLinkTooLong = 8281;
constexpr unsigned kTextTooLong = 8282;

void Refuse(CDialog& dialog, int id, const QString& message)
{
    OCMessageBox(message, MB_OK | MB_ICONWARNING);
    if (QWidget* box = dialog.GetDlgItem(id))
        box->setFocus();
}

} // namespace

namespace WebLinkFields {

bool Normalise(const QString& typed, QString& kept)
{
    const QString url = typed.trimmed();
    const QString lower = url.toLower();
    if (url.isEmpty() || lower == QLatin1String("http://") || lower == QLatin1String("https://")) {
        kept.clear();
        return true;
    }
    // A scheme is letters (then letters, digits, "+", "-", ".") before a colon; "host:8080" names a port.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?![0-9])"));
    const QRegularExpressionMatch match = scheme.match(url);
    if (!match.hasMatch()) {
        kept = QStringLiteral("http://") + url;
        return true;
    }
    const QString name = match.captured(1).toLower();
    if (name != QLatin1String("http") && name != QLatin1String("https") && name != QLatin1String("mailto"))
        return false;
    kept = url;
    return true;
}

void Init(CDialog& dialog, const QString& url, const QString& text)
{
    if (auto* placeholder = qobject_cast<QComboBox*>(dialog.GetDlgItem(kUrlId))) {
        auto* box = new CUrlComboBox(placeholder->parentWidget());
        box->setGeometry(placeholder->geometry());
        box->setProperty("ctrlId", kUrlId);
        box->setObjectName(placeholder->objectName());
        box->setEditText(url);
        box->show();
        // deleteLater leaves the old box alive until the event loop runs, so it gives up its id
        // and name here; otherwise a lookup could still find it beside the new box.
        placeholder->setProperty("ctrlId", QVariant());
        placeholder->setObjectName(QString());
        placeholder->hide();
        placeholder->deleteLater();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(kTextId))) {
        // One character over the limit can be typed, so that Read sees the text is too long and
        // says so; a cut at the limit itself would drop the rest silently.
        edit->setMaxLength(CWebDo::kMaxAltLength + 1);
        edit->setText(text);
    }
}

bool Read(CDialog& dialog, QString& url, QString& text)
{
    QString typed;
    if (auto* box = qobject_cast<QComboBox*>(dialog.GetDlgItem(kUrlId)))
        typed = box->currentText();
    const QString typedText = dialog.GetDlgItemText(kTextId);
    if (typed.size() > CWebDo::kMaxUrlLength) {
        Refuse(dialog, kUrlId, LoadResString(kLinkTooLong).replace(QStringLiteral("%d"), QString::number(CWebDo::kMaxUrlLength)));
        return false;
    }
    if (typedText.size() > CWebDo::kMaxAltLength) {
        Refuse(dialog, kTextId, LoadResString(kTextTooLong).replace(QStringLiteral("%d"), QString::number(CWebDo::kMaxAltLength)));
        return false;
    }
    QString kept;
    if (!Normalise(typed, kept)) {
        Refuse(dialog, kUrlId, LoadResString(kSchemeRefused));
        return false;
    }
    url = kept;
    text = typedText;
    return true;
}

} // namespace WebLinkFields
