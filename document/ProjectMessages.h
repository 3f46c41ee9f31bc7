#pragma once
// Texts of the save and open messages, with their version macros expanded, and the report of a failed open.
#include <QString>
#include <QStringList>

class OCFFSummaryInfo;

// The string-table text of id; the program's own wording when the table does not hold it yet.
QString ProjectMessageText(unsigned id);
// A table text with each "%s" replaced by the next argument; a replaced argument is never scanned again.
QString FormatMessageArgs(QString text, const QStringList& args);

// Which message a failed open shows (175, 400, 401, 1182 or 50038): writerName is the summary's application
// name when it names another program version, else empty.
unsigned ChooseOpenFailureMessage(const QString& path, const QString& writerName, bool failedWhileReading);
// Shows why path could not be opened, with a warning icon.
void ReportOpenFailure(const QString& path, const OCFFSummaryInfo* summary, bool failedWhileReading);
