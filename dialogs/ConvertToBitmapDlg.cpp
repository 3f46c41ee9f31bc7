/*
 * Lets the person set depth, size and resolution for a bitmap, and writes them to the export
 * options on OK. Width, height and resolution are tied together by the selection's extent, at
 * 72000 units an inch: changing one recalculates the other two, which keeps the proportions. The
 * handlers work on members and refresh the fields with UpdateData(FALSE); the options are written
 * only in OnOK.
 */
#include "dialogs/ConvertToBitmapDlg.h"

#include "dialogs/UnitFieldSpin.h"
#include "exchange/ExportOptions.h"
#include "platform/ui/DataExchange.h"

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using BitmapFormat = Kernel::SupportedFormat;
constexpr int kBitmapNumberUnit = 12;
constexpr double kBitmapUnitsPerInch = 72000.0;
constexpr double kBitmapMaxField = std::numeric_limits<int>::max();

int bitmapRounded(double value)
{
    // The clamp comes first because the cast could not represent a value beyond the range of int.
    return int(std::lround(std::clamp(value, -kBitmapMaxField, kBitmapMaxField)));
}

} // namespace

CConvertToBitmapDlg::CConvertToBitmapDlg(ExportOptions& options, const CRect& bounds, QWidget* parent)
    : OCBaseDialog(IDD, parent), m_options(options)
{
    m_pixelType = options.pixelFormat;
    m_resolution = std::round(options.dpi);
    m_palette = options.palette;
    m_dither = options.dither;
    m_transparencyDither = options.transparencyDither;
    m_extentWidth = bounds.Width();
    m_extentHeight = bounds.Height();
    // The opening size is rounded up so that a part pixel is still covered, while pixelsFor rounds
    // to the nearest. An extent of 72100 at 96 dpi is 96.13 pixels: 97 here, 96 there.
    m_width = int(std::ceil(std::clamp(m_extentWidth * m_resolution / kBitmapUnitsPerInch, 0.0, kBitmapMaxField)));
    m_height = int(std::ceil(std::clamp(m_extentHeight * m_resolution / kBitmapUnitsPerInch, 0.0, kBitmapMaxField)));
    m_transparent = options.transparent;
}

CConvertToBitmapDlg::~CConvertToBitmapDlg() = default;

int CConvertToBitmapDlg::pixelsFor(int extent) const
{
    return bitmapRounded(extent * m_resolution / kBitmapUnitsPerInch);
}

void CConvertToBitmapDlg::DoDataExchange(CDataExchange* dx)
{
    int depth = BitmapFormat::BitsPerPixel(m_pixelType) == 24 ? 1 : 0;
    DDX_Radio(dx, kDepth32, depth);
    if (dx->m_bSaveAndValidate) {
        // The radio group decides only the depth; the channel order is carried over, so BGR24
        // becomes BGRA32 and not RGBA32.
        const int order = BitmapFormat::IsBGR(m_pixelType) ? 1 : 0;
        if (depth == 1)
            m_pixelType = order ? BitmapFormat::BGR24 : BitmapFormat::RGB24;
        else
            m_pixelType = order ? BitmapFormat::BGRA32 : BitmapFormat::RGBA32;
    }
    DDX_EditUnit(m_widthEdit, dx, kWidth, m_width, kBitmapNumberUnit);
    DDV_EditUnit(m_widthEdit, dx, m_width, 1, kBitmapMaxField);
    DDX_EditUnit(m_heightEdit, dx, kHeight, m_height, kBitmapNumberUnit);
    DDV_EditUnit(m_heightEdit, dx, m_height, 1, kBitmapMaxField);
    DDX_EditUnit(m_resolutionEdit, dx, kResolution, m_resolution, kBitmapNumberUnit);
    DDV_EditUnit(m_resolutionEdit, dx, m_resolution, 1, kBitmapMaxField);
}

void CConvertToBitmapDlg::deriveThirtyTwoBits()
{
    m_pixelType = BitmapFormat::IsBGR(m_pixelType) ? BitmapFormat::BGRA32 : BitmapFormat::RGBA32;
    const bool transparent = BitmapFormat::HasAlpha(m_pixelType);
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    if (GetDialogWindow())
        UpdateData(FALSE);
}

BOOL CConvertToBitmapDlg::OnInitDialog()
{
    AttachUnitFieldSpin(*this, m_widthEdit, kWidth, kBitmapNumberUnit);
    AttachUnitFieldSpin(*this, m_heightEdit, kHeight, kBitmapNumberUnit);
    AttachUnitFieldSpin(*this, m_resolutionEdit, kResolution, kBitmapNumberUnit);
    deriveThirtyTwoBits();
    OCBaseDialog::OnInitDialog();
    // The handlers are set after the base class's OnInitDialog, so filling the fields there cannot
    // start a recalculation.
    m_widthEdit.SetNotifyHandler([this](int code) {
        if (code == CEditUnit::kNotifyFinal)
            OnWidthChanged();
    });
    m_heightEdit.SetNotifyHandler([this](int code) {
        if (code == CEditUnit::kNotifyFinal)
            OnHeightChanged();
    });
    m_resolutionEdit.SetNotifyHandler([this](int code) {
        if (code == CEditUnit::kNotifyFinal)
            OnResolutionChanged();
    });
    for (const int id : {kDepth32, kDepth24}) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, [this] { OnBitDepth(); });
    }
    return TRUE;
}

void CConvertToBitmapDlg::OnBitDepth()
{
    if (!UpdateData(TRUE))
        return;
    deriveThirtyTwoBits();
}

void CConvertToBitmapDlg::OnResolutionChanged()
{
    const double before = m_resolution;
    // An unchanged value must not recalculate, or the rounded-up opening size would be replaced
    // without an edit.
    if (!UpdateData(TRUE) || m_resolution == before)
        return;
    m_width = pixelsFor(m_extentWidth);
    m_height = pixelsFor(m_extentHeight);
    UpdateData(FALSE);
}

void CConvertToBitmapDlg::OnWidthChanged()
{
    // Without this comparison, merely leaving the field could shift the resolution: 97 pixels over
    // an extent of 72100 work out at 96.87 dpi, not the 96 it opened with.
    const int before = m_width;
    if (!UpdateData(TRUE) || m_width == before || m_extentWidth == 0)
        return;
    // A selection without width keeps its resolution.
    m_resolution = m_width * kBitmapUnitsPerInch / m_extentWidth;
    // pixelsFor reads m_resolution, so that has to be set first. For an extent of 144000 by 72000,
    // a width of 300 gives 150 dpi and then a height of 150.
    m_height = pixelsFor(m_extentHeight);
    UpdateData(FALSE);
}

void CConvertToBitmapDlg::OnHeightChanged()
{
    const int before = m_height;
    // The extent is the divisor below, so a selection without height keeps its resolution and
    // width.
    if (!UpdateData(TRUE) || m_height == before || m_extentHeight == 0)
        return;
    m_resolution = m_height * kBitmapUnitsPerInch / m_extentHeight;
    m_width = pixelsFor(m_extentWidth);
    UpdateData(FALSE);
}

void CConvertToBitmapDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_options.pixelFormat = m_pixelType;
    // Only the resolution is rounded; the size stays as shown. 96.87 dpi is stored as 97 beside an
    // unchanged width of 97 pixels.
    m_options.dpi = std::round(m_resolution);
    m_options.yDpi = -1.0;
    m_options.size = CSize(m_width, m_height);
    m_options.palette = m_palette;
    m_options.dither = m_dither;
    m_options.transparencyDither = m_transparencyDither;
    m_options.transparent = m_transparent;
    m_options.interlaced = false;
    m_options.SetCompression(0);
    EndDialog(IDOK);
}
