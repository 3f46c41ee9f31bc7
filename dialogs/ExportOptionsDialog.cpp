#include "dialogs/ExportOptionsDialog.h"

#include "document/VantilDoc.h"
#include "exchange/FilterManager.h"
#include "exchange/VantilDataSource.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "document/Selection.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kExportDialogUnitsPerInch = 72000.0;

const char* const kExportAreaNames[] = {"Current page", "Selected area", "Selected objects", "All pages, one file each",
                                         "Every single page, one file each", "Pages of the current spread, one file each"};

} // namespace

CExportOptionsDialog::CExportOptionsDialog(UINT titleId, const ExportOptions& settings, QWidget* parent, int, CVantilDoc* document,
                                           bool, int spreadIndex, int, bool exportOverlay, bool)
    : OCBaseDialog(IDD, parent), m_titleId(titleId), m_settings(settings), m_document(document), m_spreadIndex(spreadIndex),
      m_exportOverlay(exportOverlay)
{
}

BOOL CExportOptionsDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    SetWindowText(LoadResString(m_titleId));
    const CVantilFilterManager& manager = GetFilterManager();
    m_formats.clear();
    if (auto* formats = qobject_cast<QComboBox*>(GetDlgItem(kFormatId))) {
        // An animation offers its animated formats first, then the pictures of one frame.
        std::vector<const OrvexGDI::Filter*> offered;
        if (m_document && m_document->IsAnimation()) {
            for (int i = 0; const OrvexGDI::Filter* filter = manager.ExportFilterFromIndex(i, true, true); ++i)
                offered.push_back(filter);
        }
        for (int i = 0; const OrvexGDI::Filter* filter = manager.ExportFilterFromIndex(i, true, false); ++i)
            offered.push_back(filter);
        for (const OrvexGDI::Filter* filter : offered) {
            m_formats.push_back(filter->GetGuid());
            formats->addItem(filter->GetDescription());
            if (filter->GetGuid() == m_settings.formatGuid)
                formats->setCurrentIndex(formats->count() - 1);
        }
    }
    CSelection* selection = m_document ? m_document->GetSelection() : nullptr;
    const bool hasSelection = selection && !selection->IsEmpty();
    m_areas.clear();
    if (auto* areas = qobject_cast<QComboBox*>(GetDlgItem(kAreaId))) {
        for (int area = 0; area < 6; ++area) {
            // The selection areas need selected objects; with an export overlay its area is what is exported.
            if ((area == 1 || area == 2) && !hasSelection)
                continue;
            if (m_exportOverlay && area != 1)
                continue;
            m_areas.push_back(area);
            areas->addItem(QString::fromLatin1(kExportAreaNames[area]));
        }
        const int wanted = m_exportOverlay ? 1 : m_settings.area;
        const auto at = std::find(m_areas.begin(), m_areas.end(), wanted);
        areas->setCurrentIndex(at == m_areas.end() ? 0 : int(at - m_areas.begin()));
    }
    SetDlgItemText(kDpiId, QString::number(m_settings.dpi));
    SetDlgItemText(kQualityId, QString::number(100 - m_settings.compression));
    CheckDlgButton(kTransparentId, m_settings.transparent ? 1 : 0);
    // The web page switches: the page for this export only, slices and maps as last chosen.
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    const auto stored = [registry](const char* name, int fallback) {
        return registry ? registry->GetBool(QStringLiteral("Preferences"), QString::fromLatin1(name), fallback != 0) : fallback != 0;
    };
    CheckDlgButton(kHtmlPageId, m_settings.m_htmlPage ? 1 : 0);
    CheckDlgButton(kImageSlicesId, stored("ImageSlices", m_settings.m_imageSlices) ? 1 : 0);
    CheckDlgButton(kImageMapsId, stored("ImageMaps", m_settings.m_imageMaps) ? 1 : 0);
    return TRUE;
}

void CExportOptionsDialog::OnOK()
{
    bool ok = false;
    const double dpi = GetDlgItemText(kDpiId).trimmed().toDouble(&ok);
    if (!ok || dpi < 1.0)
        return;
    const auto* formats = qobject_cast<QComboBox*>(GetDlgItem(kFormatId));
    const auto* areas = qobject_cast<QComboBox*>(GetDlgItem(kAreaId));
    const QUuid format = formats && formats->currentIndex() >= 0 ? m_formats.at(size_t(formats->currentIndex())) : m_settings.formatGuid;
    if (format != m_settings.formatGuid) {
        // A new format starts from what was last used with it.
        ExportOptions chosen = m_settings;
        GetFilterManager().LoadExportOptions(chosen, format);
        chosen.area = m_settings.area;
        m_settings = chosen;
    }
    m_settings.formatGuid = format;
    m_settings.dpi = dpi;
    m_settings.yDpi = -1.0;
    m_settings.area = areas && areas->currentIndex() >= 0 ? m_areas.at(size_t(areas->currentIndex())) : 0;
    m_settings.m_fromExportOverlay = m_exportOverlay ? 1 : 0;
    const int quality = GetDlgItemText(kQualityId).trimmed().toInt(&ok);
    if (ok)
        m_settings.SetCompression(100 - quality);
    m_settings.transparent = IsDlgButtonChecked(kTransparentId) != 0;
    m_settings.m_htmlPage = IsDlgButtonChecked(kHtmlPageId) != 0 ? 1 : 0;
    m_settings.m_imageSlices = IsDlgButtonChecked(kImageSlicesId) != 0 ? 1 : 0;
    m_settings.m_imageMaps = IsDlgButtonChecked(kImageMapsId) != 0 ? 1 : 0;
    if (OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)) {
        registry->Set(QStringLiteral("Preferences"), QStringLiteral("ImageSlices"), m_settings.m_imageSlices != 0);
        registry->Set(QStringLiteral("Preferences"), QStringLiteral("ImageMaps"), m_settings.m_imageMaps != 0);
    }
    OrvexGDI::ExportCaps caps;
    if (GetFilterManager().GetExportCaps(format, caps)) {
        if (!caps.SupportsTransparent())
            m_settings.transparent = false;
        if (!caps.SupportsOpaque())
            m_settings.transparent = true;
        m_settings.pixelFormat = Kernel::SupportedFormat::NearestSupportedFormat(m_settings.pixelFormat, caps.AllSupportedFormats());
    }
    GetFilterManager().SaveExportOptions(m_settings, format);

    // The size in pixels of what is exported, from its area.
    CVantilDataSource source(m_document, m_spreadIndex, m_settings);
    const CRect area = source.GetArea();
    m_settings.SetSize(CSize(LONG(std::lround(area.Width() * dpi / kExportDialogUnitsPerInch)),
                             LONG(std::lround(area.Height() * dpi / kExportDialogUnitsPerInch))));
    m_image = {};
    if (m_settings.area == 1 || m_settings.area == 2) {
        if (GetFilterManager().SupportsRenderTree(format, true))
            m_image.encoded = source.RenderToMemory(m_settings);
        else
            m_image.bitmap = source.RenderBitmap(m_settings);
    }
    EndDialog(kExport);
}

CPreviewImage CExportOptionsDialog::DetachExportImage()
{
    return std::exchange(m_image, CPreviewImage{});
}
