#pragma once
// The PDF settings sheet of Publish as PDF: which pages go into the file (all, the current one or a list such
// as "1-3, 6"), the resolution pictures and effects are rasterised at, and the choices of what else the file
// gets and what happens once it is written. It edits a PDFSettings in place on OK.
#include "platform/ui/Dialog.h"

#include <QString>

#include <optional>
#include <vector>

namespace OrvexGDI {
class PDFSettings;
}

class CPublishPdfSheet : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7183;
    static constexpr int kAllPagesId = 7184;
    static constexpr int kCurrentPageId = 7185;
    static constexpr int kPageListId = 7186;
    static constexpr int kPageListTextId = 7187;
    static constexpr int kResolutionId = 7188;
    static constexpr int kTextAsCurvesId = 7189;
    static constexpr int kPrintAllLayersId = 7190;
    static constexpr int kNotesId = 7191;
    static constexpr int kImposeId = 7192;
    static constexpr int kOpenAfterId = 7193;
    static constexpr int kReportId = 7194;

    // pageCount pages in the document, currentPage (from 1) the one the view shows.
    CPublishPdfSheet(OrvexGDI::PDFSettings& settings, int pageCount, int currentPage, QWidget* parent = nullptr);

    // The page numbers a list like "1-3, 6" names, in that order without repeats; nothing for text that names a
    // page outside 1..pageCount, a backwards range or anything else.
    static std::optional<std::vector<int>> ParsePageList(const QString& text, int pageCount);
    // A page list written back as text ("1-3, 6").
    static QString FormatPageList(const std::vector<int>& pages);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    OrvexGDI::PDFSettings& m_settings;
    int m_pageCount;
    int m_currentPage;
};
