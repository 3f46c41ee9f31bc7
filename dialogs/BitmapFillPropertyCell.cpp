#include "dialogs/BitmapFillPropertyCell.h"

#include "controls/BitmapCategoryTable.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <utility>

namespace {

constexpr unsigned kPictureCellNoneText = 127;
constexpr unsigned kPictureCellFailedToLoad = 33293;
constexpr QSize kPictureCellSwatchSize(40, 14);
constexpr int kPictureFlyoutHeight = 250;
// A preset cell's data: its category and its item in the gallery table.
constexpr quintptr kPresetItemSpan = 0x10000;

QIcon PictureCellIcon(const OrvexGDI::CLtBitmap* bitmap)
{
    QPixmap pixmap(kPictureCellSwatchSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const QRect box(QPoint(0, 0), kPictureCellSwatchSize);
    if (bitmap) {
        const QImage image = bitmap->ToImage();
        if (!image.isNull())
            painter.drawImage(box, image.scaled(kPictureCellSwatchSize, Qt::KeepAspectRatioByExpanding,
                                                Qt::SmoothTransformation));
    }
    painter.setPen(Qt::gray);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (!bitmap)
        painter.drawLine(box.bottomLeft(), box.topRight());
    return QIcon(pixmap);
}

// The picture at path, its format read from its content or named by its extension; null when it cannot be read.
CPtr<OrvexGDI::CLtBitmap> LoadPresetPicture(const QString& path, bool formatByExtension)
{
    OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
    if (path.isEmpty() || !filters)
        return nullptr;
    const QUuid format = formatByExtension ? filters->GetGuidFromExtn(QFileInfo(path).suffix()) : QUuid();
    const CPtr<OrvexGDI::CBitmap> picture = filters->Load(path, -1, formatByExtension ? &format : nullptr, true);
    return CPtr<OrvexGDI::CLtBitmap>(dynamic_cast<OrvexGDI::CLtBitmap*>(picture.get()));
}

} // namespace

CBitmapFillPropertyCell::CBitmapFillPropertyCell(int id, const QString& label, const CPtr<OrvexGDI::CLtBitmap>& bitmap)
    : CPropertyCell(id, label), m_bitmap(bitmap && bitmap->IsValid() ? bitmap : nullptr)
{
}

CBitmapFillPropertyCell::~CBitmapFillPropertyCell() = default;

void CBitmapFillPropertyCell::Choose(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    m_bitmap = bitmap && bitmap->IsValid() ? bitmap : nullptr;
    showBitmap();
    changed();
}

QString CBitmapFillPropertyCell::GetText() const
{
    if (!m_bitmap)
        return LoadResString(kPictureCellNoneText);
    return QStringLiteral("%1 x %2").arg(m_bitmap->GetWidth()).arg(m_bitmap->GetHeight());
}

CBitmapCategoryTable& CBitmapFillPropertyCell::GetTable() const
{
    return GetBitmapCategoryTable();
}

CPtr<OrvexGDI::CLtBitmap> CBitmapFillPropertyCell::LoadOriginal(const QString& path) const
{
    return LoadPresetPicture(path, false);
}

CBitmapCategoryTable& CReflectionMapPropertyCell::GetTable() const
{
    return GetReflectionMapCategoryTable();
}

CPtr<OrvexGDI::CLtBitmap> CReflectionMapPropertyCell::LoadOriginal(const QString& path) const
{
    return LoadPresetPicture(path, true);
}

void CBitmapFillPropertyCell::ShowFlyout()
{
    if (!m_swatch || !IsEnabled())
        return;
    CFillFlyout flyout(*this, LoadResString(kPictureCellNoneText));
    const int width = GetFlyoutWidth();
    flyout.SetCreateDim(CRect(0, 0, width, kPictureFlyoutHeight));
    // Right-aligned with the row, just below it.
    const QWidget* row = m_swatch->parentWidget() ? m_swatch->parentWidget() : m_swatch.data();
    const QPoint at = row->mapToGlobal(QPoint(row->width() - width, row->height() - 1));
    m_failedPath.clear();
    flyout.TrackFlyout(CPoint(at.x(), at.y()), nullptr);
    if (!m_failedPath.isEmpty()) {
        // Told once the flyout has gone; the row keeps what it held.
        const QString path = std::exchange(m_failedPath, QString());
        OCMessageBox(LoadResString(kPictureCellFailedToLoad).replace(QStringLiteral("%1"), path), MB_OK);
        return;
    }
    const OrvexGDI::CFill* chosen = flyout.GetLBPressed() ? nullptr : flyout.GetChosenFill();
    if (!chosen)
        return;
    const auto* picture = dynamic_cast<const OrvexGDI::CFillBitmap*>(chosen);
    Choose(picture ? picture->GetBitmapForFill() : nullptr);
}

void CBitmapFillPropertyCell::Populate(OrvexUiGdi::CGridCategoryCtrl& grid)
{
    CBitmapCategoryTable& table = GetTable();
    const int side = GetPresetCellSide();
    for (int c = 0; c < table.GetCategoryCount(); ++c) {
        auto info = std::make_unique<OrvexUiGdi::CGridCategoryInfo>();
        // A lone "&" in a folder's name would read as a mnemonic.
        info->SetTitle(table.GetCategoryName(c).replace(QLatin1Char('&'), QStringLiteral("&&")));
        info->SetOpen(true);
        info->SetCellStyle(GetPresetCellStyle());
        info->SetCellWidth(side);
        info->SetCellHeight(side);
        OrvexUiGdi::CGridCategoryInfo* category = grid.AddCategory(std::move(info));
        for (int i = 0; i < table.GetItemCount(c); ++i) {
            const std::unique_ptr<OrvexGDI::CFillBitmap> thumbnail = table.CreateFillBitmap(c, i);
            if (!thumbnail)
                continue;
            auto cell = std::make_unique<OrvexUiGdi::CFillCell>(*thumbnail, false);
            cell->SetText(table.GetItemTitle(c, i));
            cell->SetData(quintptr(c) * kPresetItemSpan + quintptr(i));
            grid.AddCell(std::move(cell), category);
        }
    }
}

void CBitmapFillPropertyCell::OnCellChosen(CFillFlyout& flyout, const OrvexGDI::CFill& fill)
{
    const OrvexUiGdi::CFillCell* cell = flyout.GetClickedCell();
    if (!cell || !dynamic_cast<const OrvexGDI::CFillBitmap*>(&fill))
        return;
    const int c = int(cell->GetData() / kPresetItemSpan);
    const int i = int(cell->GetData() % kPresetItemSpan);
    const QString path = GetTable().GetOriginalPath(c, i);
    if (const CPtr<OrvexGDI::CLtBitmap> original = LoadOriginal(path)) {
        OrvexGDI::CFillBitmap picture;
        picture.SetBitmapForFill(original);
        flyout.Choose(picture);
        return;
    }
    m_failedPath = path.isEmpty() ? GetTable().GetItemTitle(c, i) : path;
    flyout.EndFlyout(false);
}

void CBitmapFillPropertyCell::OnButton(CFillFlyout& flyout)
{
    flyout.Choose(OrvexGDI::CFillNone());
}

void CBitmapFillPropertyCell::showBitmap()
{
    if (!m_swatch)
        return;
    m_swatch->setIcon(PictureCellIcon(m_bitmap.get()));
    m_swatch->setToolTip(GetText());
}

QWidget* CBitmapFillPropertyCell::createEditor()
{
    auto* editor = new QWidget;
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_swatch = new QToolButton(editor);
    m_swatch->setObjectName(QStringLiteral("pictureSwatch"));
    m_swatch->setAutoRaise(true);
    m_swatch->setIconSize(kPictureCellSwatchSize);
    QObject::connect(m_swatch, &QToolButton::clicked, m_swatch, [this] { ShowFlyout(); });
    layout->addWidget(m_swatch);
    auto* none = new QToolButton(editor);
    none->setObjectName(QStringLiteral("pictureNone"));
    none->setText(LoadResString(kPictureCellNoneText));
    none->setAutoRaise(true);
    QObject::connect(none, &QToolButton::clicked, none, [this] { Choose(nullptr); });
    layout->addWidget(none);
    layout->addStretch(1);
    showBitmap();
    return editor;
}
