#pragma once
// PdfImportErrorHandler: counts the problems the PDF reader works around during an import, and on which pages
// they were, so that one message can tell the user at the end.
#include "platform/pdf/PdfErrorHandler.h"

#include <QString>

class PdfImportErrorHandler : public OrvexPdfImport::CErrorHandler {
public:
    // A new file: path kept for the messages, every count back to none.
    void Reset(const QString& path);
    // The page being imported (from 0); -1 between pages.
    void SetCurrentPage(int page);

    void OnError(int type) override;

    const QString& GetPath() const { return m_path; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetErrorCount() const { return m_errorCount; }
    int GetFirstErrorPage() const { return m_firstErrorPage; }
    int GetAffectedPages() const { return m_affectedPages; }
    bool IsNewerVersion() const { return m_newerVersion; }

private:
    QString m_path;
    int m_currentPage = -1;
    int m_errorCount = 0;
    bool m_pageCounted = false;
    int m_firstErrorPage = -1;
    int m_affectedPages = 0;
    bool m_newerVersion = false;
};
