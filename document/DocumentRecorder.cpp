/*
 * Holds the one recorder pointer, null until set and never deleted here.
 */
#include "document/DocumentRecorder.h"

namespace {
IDocumentRecorder* s_documentRecorder = nullptr;
}

void SetDocumentRecorder(IDocumentRecorder* recorder) { s_documentRecorder = recorder; }

IDocumentRecorder* GetDocumentRecorder() { return s_documentRecorder; }
