/*
 * Picks the string-table message for a project that did not open, fills in its arguments and shows
 * it in a warning box. ReportOpenFailure passes what is known of the failure to
 * ChooseOpenFailureMessage, which returns only an id, then formats that id's text. A reason
 * carried by the failure replaces just the general answer, 401. PictureProblemText stands apart
 * and only maps a picture problem to its text.
 */
#include "document/ProjectMessages.h"

#include "document/ProjectFile.h"
#include "platform/common/OCFFSummaryInfo.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCModuleVersion.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/FilterManager.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr unsigned kNotCompatibleMessage = 401;
constexpr unsigned kCannotOpenMessage = 61920;

} // namespace

// Each "%s" is replaced in turn, so that a name holding "%1" or "%s" stays as it is.
QString FormatMessageArgs(QString text, const QStringList& args)
{
    qsizetype from = 0;
    for (const QString& arg : args) {
        // For "%s: %s" with "a%s" and "b", the first pass gives "a%s: %s" and moves from to 3, so
        // the second lands behind the colon: "a%s: b". Surplus arguments are dropped, and a "%s"
        // without an argument stays.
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

// The order of the tests is the rule: a writer name with a digit wins over everything else, and a
// missing file ending in "ai" gives 50038, not 1182.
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

void ReportOpenFailure(const QString& path, const OCFFSummaryInfo* summary, bool failedWhileReading,
                       const CProjectFileError* failure)
{
    QString writer;
    // The writer stays empty when the summary names this program itself, so that name's own digits
    // cannot select 175.
    if (summary && summary->GetAppName() != OCVersionString::Expand(OCModuleVersion::GetFullProductName("May 17 2016")))
        writer = summary->GetAppName();
    const unsigned id = ChooseOpenFailureMessage(path, writer, failedWhileReading);
    if (id == kNotCompatibleMessage && failure && !failure->GetReason().isEmpty()) {
        const QString text = FormatMessageArgs(ProjectMessageText(kCannotOpenMessage), {path});
        OCMessageBox(text + QStringLiteral("\n\n") + failure->GetReason(), MB_OK | MB_ICONWARNING);
        return;
    }
    OCMessageBox(FormatMessageArgs(ProjectMessageText(id), {path, writer}), MB_OK | MB_ICONWARNING);
}

QString PictureProblemText(OrvexGDI::PictureProblem problem)
{
    using OrvexGDI::PictureProblem;
    switch (problem) {
    case PictureProblem::Empty:
        return ProjectMessageText(61913);
    case PictureProblem::CutShort:
        return ProjectMessageText(61914);
    case PictureProblem::Damaged:
        return ProjectMessageText(61915);
    case PictureProblem::NotAPicture:
        return ProjectMessageText(61916);
    case PictureProblem::Unreadable:
        return ProjectMessageText(61917);
    // Listed instead of a default label, so that a compiler which checks enum switches can point
    // out a newly added value.
    case PictureProblem::None:
    case PictureProblem::TooLarge:
        break;
    }
    return QString();
}
