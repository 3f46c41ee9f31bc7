/*
 * Carries a PDFSettings into the sheet's controls and back, both in DoDataExchange, where the
 * direction flag picks the half that runs. FormatPageList and ParsePageList convert between the
 * page vector and its text, and an empty vector stands for all pages. The settings are held by
 * reference, so they must outlive the sheet.
 */
#include "dialogs/PublishPdfSheet.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/gdi/PDFSettings.h"
#include "platform/ui/DataExchange.h"

#include <QComboBox>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kPdfSheetLowestResolution = 72;
const int kPdfSheetOfferedResolutions[] = {72, 96, 150, 200, 300, 600, 1200, 2400};

int PdfSheetCheck(bool on)
{
    return on ? 1 : 0;
}

} // namespace

CPublishPdfSheet::CPublishPdfSheet(OrvexGDI::PDFSettings& settings, int pageCount, int currentPage, QWidget* parent)
    : OCBaseDialog(IDD, parent)
    , m_settings(settings)
    , m_pageCount(std::max(0, pageCount))
    , m_currentPage(currentPage)
{
}

std::optional<std::vector<int>> CPublishPdfSheet::ParsePageList(const QString& text, int pageCount)
{
    // At most nine digits are accepted, so toInt cannot overflow: 999999999 still fits an int.
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d{1,9})\\s*(?:-\\s*(\\d{1,9})\\s*)?$"));
    std::vector<int> pages;
    // Empty parts are kept by the split, so an empty text, a doubled comma or a trailing one fails
    // the match and refuses the whole list.
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString& part : parts) {
        const QRegularExpressionMatch match = item.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        const int first = match.captured(1).toInt();
        const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
        if (first < 1 || last < first || last > pageCount)
            return std::nullopt;
        // The range was checked against pageCount first, which bounds this loop. "1-3, 2, 6" gives
        // 1, 2, 3, 6, as the second 2 is already there.
        for (int page = first; page <= last; ++page)
            if (std::find(pages.begin(), pages.end(), page) == pages.end())
                pages.push_back(page);
    }
    return pages;
}

QString CPublishPdfSheet::FormatPageList(const std::vector<int>& pages)
{
    QStringList parts;
    for (size_t i = 0; i < pages.size();) {
        // Pages 1, 2, 3, 6 give a run from index 0 to 2, written "1-3", then "6" alone. Only
        // rising runs are joined, so 3, 2, 1 keeps its order as "3, 2, 1".
        size_t end = i;
        while (end + 1 < pages.size() && pages[end + 1] == pages[end] + 1)
            ++end;
        parts << (end == i ? QString::number(pages[i]) : QStringLiteral("%1-%2").arg(pages[i]).arg(pages[end]));
        i = end + 1;
    }
    return parts.join(QStringLiteral(", "));
}

BOOL CPublishPdfSheet::OnInitDialog()
{
    // The choices are added before the base class initialises the dialog.
    if (auto* resolutions = qobject_cast<QComboBox*>(GetDlgItem(kResolutionId)))
        for (const int dpi : kPdfSheetOfferedResolutions)
            resolutions->addItem(QString::number(dpi));
    return OCBaseDialog::OnInitDialog();
}

void CPublishPdfSheet::DoDataExchange(CDataExchange* dx)
{
    OCBaseDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate) {
        const std::vector<int>& pages = m_settings.pages;
        // Exactly one of the three buttons ends up checked. A stored list of just page 3 shows as
        // the current page if the view is on 3, and as a list otherwise.
        const bool current = pages.size() == 1 && pages.front() == m_currentPage;
        CheckDlgButton(kAllPagesId, pages.empty() ? 1 : 0);
        CheckDlgButton(kCurrentPageId, current ? 1 : 0);
        CheckDlgButton(kPageListId, !pages.empty() && !current ? 1 : 0);
        QString list = pages.empty() ? QStringLiteral("1-%1").arg(std::max(1, m_pageCount)) : FormatPageList(pages);
        DDX_Text(dx, kPageListTextId, list);
        QString resolution = QString::number(m_settings.resolution);
        DDX_Text(dx, kResolutionId, resolution);
        // Values and ids are paired by position, so both arrays must keep the same order; the
        // saving half below relies on that order too.
        int checks[] = {PdfSheetCheck(m_settings.textAsCurves), PdfSheetCheck(m_settings.printAllLayers),
                        PdfSheetCheck(m_settings.notes), PdfSheetCheck(m_settings.imposeAsPrintSetup),
                        PdfSheetCheck(m_settings.openAfter), PdfSheetCheck(m_settings.reportAfterSuccess)};
        const int ids[] = {kTextAsCurvesId, kPrintAllLayersId, kNotesId, kImposeId, kOpenAfterId, kReportId};
        for (size_t i = 0; i < std::size(ids); ++i)
            DDX_Check(dx, ids[i], checks[i]);
        return;
    }

    // Everything is read and checked before the settings change, so that a refused value changes nothing.
    std::vector<int> pages;
    if (IsDlgButtonChecked(kCurrentPageId)) {
        // A current page outside the document is pulled in: with 5 pages, 9 becomes 5 and 0
        // becomes 1.
        pages = {std::clamp(m_currentPage, 1, std::max(1, m_pageCount))};
    } else if (IsDlgButtonChecked(kPageListId)) {
        QString list;
        DDX_Text(dx, kPageListTextId, list);
        const std::optional<std::vector<int>> parsed = ParsePageList(list, m_pageCount);
        if (!parsed || parsed->empty()) {
            dx->PrepareCtrl(kPageListTextId);
            OCMessageBox(QStringLiteral("Enter pages between 1 and %1, for example 1-3, 6.").arg(m_pageCount),
                         MB_OK | MB_ICONWARNING);
            dx->Fail();
        }
        // Reading the optional here relies on Fail having left the function for a refused list.
        pages = *parsed;
    }
    QString resolutionText;
    dx->PrepareCtrl(kResolutionId);
    DDX_Text(dx, kResolutionId, resolutionText);
    bool number = false;
    // The whole trimmed text must be a number, so "300 dpi" is refused.
    const int resolution = resolutionText.trimmed().toInt(&number);
    const int highest = OrvexGDI::PDFSettings::GetMinResolution();
    if (!number || resolution < kPdfSheetLowestResolution || resolution > highest) {
        OCMessageBox(QStringLiteral("Enter a resolution between %1 and %2 dpi.").arg(kPdfSheetLowestResolution).arg(highest),
                     MB_OK | MB_ICONWARNING);
        dx->Fail();
    }
    int checks[6] = {};
    const int ids[] = {kTextAsCurvesId, kPrintAllLayersId, kNotesId, kImposeId, kOpenAfterId, kReportId};
    for (size_t i = 0; i < std::size(ids); ++i)
        DDX_Check(dx, ids[i], checks[i]);

    m_settings.pages = pages;
    m_settings.resolution = resolution;
    m_settings.textAsCurves = checks[0] == 1;
    m_settings.printAllLayers = checks[1] == 1;
    m_settings.notes = checks[2] == 1;
    m_settings.imposeAsPrintSetup = checks[3] == 1;
    m_settings.openAfter = checks[4] == 1;
    m_settings.reportAfterSuccess = checks[5] == 1;
}
