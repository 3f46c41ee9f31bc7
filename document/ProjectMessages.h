#pragma once
// Texts of the save and open messages, with their version macros expanded, and the report of a failed open.
#include <QString>
#include <QStringList>

class CProjectFileError;
class OCFFSummaryInfo;
namespace OrvexGDI {
enum class PictureProblem;
}

// The string-table text of id; the program's own wording when the table does not hold it yet.
QString ProjectMessageText(unsigned id);
// A table text with each "%s" replaced by the next argument; a replaced argument is never scanned again.
QString FormatMessageArgs(QString text, const QStringList& args);

// Which message a failed open shows (175, 400, 401, 1182 or 50038): writerName is the summary's application
// name when it names another program version, else empty.
unsigned ChooseOpenFailureMessage(const QString& path, const QString& writerName, bool failedWhileReading);
// Shows why path could not be opened, with a warning icon. A failure that knows its reason (a folder, a part
// that nests too deeply) says it in place of the guess that the file is not compatible.
void ReportOpenFailure(const QString& path, const OCFFSummaryInfo* summary, bool failedWhileReading,
                       const CProjectFileError* failure = nullptr);
// What the user is told of why a file gives no picture ("the file is empty"), without a full stop; empty for
// none and for a picture too large, of which the filter manager tells itself.
QString PictureProblemText(OrvexGDI::PictureProblem problem);
