#pragma once
// Reading a project file's summary (thumbnail, summary fields, page model and print settings) without opening
// the project, for the open dialogs and the lists of recent projects. Never shows a message.
#include <QString>

class DocumentSummary;
class QImage;
class OCClassPropertySession;
class OCCompressionArchive;

// Fills summary from the project file at path: the thumbnail from "preview.png" (else "preview.jpg"; none is
// no failure), the fields from "summary", then the page model and print settings. False when the file is no
// readable project archive or the page model or print settings could not be read; what was read is kept.
bool ReadProjectSummary(const QString& path, DocumentSummary& summary);
// The same for callers that only show the thumbnail: it is decoded straight into thumbnail (premultiplied ARGB,
// null when there is none) and the summary keeps no picture.
bool ReadProjectSummary(const QString& path, DocumentSummary& summary, QImage& thumbnail);
// The page model ("document" / "DocModel") and print settings ("printinfo" / "PrintInfo") of an open project
// archive into summary; false when either is missing or unreadable.
bool ReadSummaryPageModel(OCCompressionArchive& archive, OCClassPropertySession& session, DocumentSummary& summary);
