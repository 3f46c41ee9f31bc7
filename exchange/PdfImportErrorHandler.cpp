/*
 * Tallies reader errors for one file: Reset starts it, and SetCurrentPage must precede a page's
 * errors so that OnError can credit them to it.
 */
#include "exchange/PdfImportErrorHandler.h"

void PdfImportErrorHandler::Reset(const QString& path)
{
    *this = PdfImportErrorHandler();
    m_path = path;
}

void PdfImportErrorHandler::SetCurrentPage(int page)
{
    if (page != m_currentPage)
        m_pageCounted = false;
    m_currentPage = page;
}

void PdfImportErrorHandler::OnError(int type)
{
    ++m_errorCount;
    if (m_firstErrorPage == -1)
        m_firstErrorPage = m_currentPage;
    // Three errors in a row on page 2 raise the error count by 3 but this by 1.
    if (!m_pageCounted && m_currentPage >= 0) {
        ++m_affectedPages;
        m_pageCounted = true;
    }
    if (type == OrvexPdfImport::ErrorNewerVersion || type == OrvexPdfImport::ErrorNewerFeature)
        m_newerVersion = true;
    OnErrorDefault(type);
}
