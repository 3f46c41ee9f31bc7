#include "document/ProjectMessages.h"

#include "platform/common/OCFFSummaryInfo.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCModuleVersion.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"

#include <QFileInfo>

#include <algorithm>

// Each "%s" is replaced in turn, so that a name holding "%1" or "%s" stays as it is.
QString FormatMessageArgs(QString text, const QStringList& args)
{
    qsizetype from = 0;
    for (const QString& arg : args) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

QString ProjectMessageText(unsigned id)
{
    return LoadResString(id);
}

unsigned ChooseOpenFailureMessage(const QString& path, const QString& writerName, bool failedWhileReading)
{
    static const QString kDigits = QStringLiteral("1234567890");
    const bool writerHasVersion =
        std::any_of(writerName.begin(), writerName.end(), [](QChar c) { return kDigits.contains(c); });
    if (writerHasVersion)
        return 175;
    if (failedWhileReading)
        return 400;
    if (OCFileName(path).GetExt().compare(QStringLiteral("ai"), Qt::CaseInsensitive) == 0)
        return 50038;
    if (!QFileInfo::exists(path))
        return 1182;
    return 401;
}

void ReportOpenFailure(const QString& path, const OCFFSummaryInfo* summary, bool failedWhileReading)
{
    QString writer;
    if (summary && summary->GetAppName() != OCVersionString::Expand(OCModuleVersion::GetFullProductName("May 17 2016")))
        writer = summary->GetAppName();
    const unsigned id = ChooseOpenFailureMessage(path, writer, failedWhileReading);
    OCMessageBox(FormatMessageArgs(ProjectMessageText(id), {path, writer}), MB_OK | MB_ICONWARNING);
}
