#pragma once
// The page walk and the page boxes of a PDF on Poppler's content interface. This header carries no Poppler
// type: the one source file behind it is the only place that uses Poppler's private interface.
#include "platform/common/OCBoundedChild.h"
#include "platform/pdf/PdfDocument.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace OrvexPdfImport {
class CErrorHandler;
class CVisitor;
}

namespace OrvexPdfImport::detail {

// Poppler's global state, shared with its C++ interface, made once for the process and kept to its end.
void EnsurePopplerReady();

// While one lives, Poppler's problem reports on this thread go to handler (null: only to the log).
class ErrorRouting {
public:
    explicit ErrorRouting(CErrorHandler* handler);
    ~ErrorRouting();
    ErrorRouting(const ErrorRouting&) = delete;
    ErrorRouting& operator=(const ErrorRouting&) = delete;

private:
    CErrorHandler* m_previous;
};

// A parsed PDF over bytes that it shares.
class PopplerFile {
public:
    // None when the bytes are no PDF, are damaged beyond repair, or the password does not open them.
    static std::unique_ptr<PopplerFile> Open(std::shared_ptr<const QByteArray> bytes, const QByteArray& password);
    ~PopplerFile();

    int PageCount() const;
    std::optional<CPageBox> PageBox(int page) const;
    int OutputIntentChannels() const;
    int Version() const;

    struct WalkOptions {
        int textFidelity = 0;
        bool clipToPage = true;
        CWalkLimits limits;
    };
    CPdfDocument::WalkResult Walk(int page, CVisitor& visitor, const WalkOptions& options, CErrorHandler* errors);

private:
    // Reads the page as the walk would, drawing nothing, in a child process within the limits' bounds for a
    // page's reading; the visitor may cancel it.
    OCBoundedChild::Outcome ReadContent(int page, const CWalkLimits& limits, CVisitor& visitor);

    struct Impl;
    explicit PopplerFile(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Splits a PDF font name ("ABCDEF+Minion-BoldItalic", "Arial,Bold") into family, weight and slant.
void ParseFontName(const QString& name, QString& family, int& weight, bool& italic);

} // namespace OrvexPdfImport::detail
