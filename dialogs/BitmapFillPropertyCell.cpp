/*
 * Holds a picture fill for a property row, shows it as a swatch and lets the person replace,
 * recolour or clear it. A null m_fill means no picture. ShowFlyout runs the gallery; meanwhile
 * OnCellChosen and OnButton leave their outcome in the flyout's chosen fill, in m_failedPath or in
 * m_editAsked, and ShowFlyout acts on it after the flyout has closed. New fills pass through
 * Choose, which stores a copy, redraws the swatch and then reports the change.
 */
#include "dialogs/BitmapFillPropertyCell.h"

#include "controls/BitmapCategoryTable.h"
#include "dialogs/FillEditorDlgs.h"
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
constexpr unsigned kPictureCellEditText = 648;
constexpr unsigned kPictureCellFailedToLoad = 33293;
constexpr QSize kPictureCellSwatchSize(40, 14);
constexpr int kPictureFlyoutHeight = 250;
// A preset cell's data: its category and its item in the gallery table.
constexpr quintptr kPresetItemSpan = 0x10000;

// The picture as the fill draws it, recoloured when it asks for that; a crossed box for none.
QIcon PictureCellIcon(OrvexGDI::CFillBitmap* fill)
{
    QPixmap pixmap(kPictureCellSwatchSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const QRect box(QPoint(0, 0), kPictureCellSwatchSize);
    if (fill) {
        // The cache is refreshed before it is read; if there is still no cached bitmap, the fill's
        // plain picture is drawn.
        fill->UpdateCache();
        const CPtr<OrvexGDI::CLtBitmap>& drawn = fill->GetCachedBitmap() ? fill->GetCachedBitmap() : fill->GetBitmapForFill();
        const QImage image = drawn ? drawn->ToImage() : QImage();
        if (!image.isNull())
            painter.drawImage(box, image.scaled(kPictureCellSwatchSize, Qt::KeepAspectRatioByExpanding,
                                                Qt::SmoothTransformation));
    }
    painter.setPen(Qt::gray);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so 39 x 13 is
    // drawn to keep the right and bottom edges inside 40 x 14.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (!fill)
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
    // A file that loads as another kind of bitmap gives null here, and so counts as one that could
    // not be read.
    return CPtr<OrvexGDI::CLtBitmap>(dynamic_cast<OrvexGDI::CLtBitmap*>(picture.get()));
}

} // namespace

namespace {

// A picture fill of bitmap; null for none or a picture that holds nothing.
std::unique_ptr<OrvexGDI::CFillBitmap> PictureFillOf(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    if (!bitmap || !bitmap->IsValid())
        return nullptr;
    auto fill = std::make_unique<OrvexGDI::CFillBitmap>();
    fill->SetBitmapForFill(bitmap);
    return fill;
}

// Copies the whole fill and not just its bitmap, so its other settings come along, whereas the
// overload above starts from a new fill. A fill of another kind, such as CFillNone, gives null.
std::unique_ptr<OrvexGDI::CFillBitmap> PictureFillOf(const OrvexGDI::CFill& fill)
{
    const auto* picture = dynamic_cast<const OrvexGDI::CFillBitmap*>(&fill);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = picture ? picture->GetBitmapForFill() : nullptr;
    if (!bitmap || !bitmap->IsValid())
        return nullptr;
    return std::make_unique<OrvexGDI::CFillBitmap>(*picture);
}

} // namespace

CBitmapFillPropertyCell::CBitmapFillPropertyCell(int id, const QString& label, const CPtr<OrvexGDI::CLtBitmap>& bitmap)
    : CPropertyCell(id, label), m_fill(PictureFillOf(bitmap))
{
}

// The document is kept as a pointer and handed to the colour editor later, so it must still exist
// when that opens.
CBitmapFillPropertyCell::CBitmapFillPropertyCell(int id, const QString& label, const OrvexGDI::CFill& fill,
                                                 int option, const CVantilDoc* document)
    : CPropertyCell(id, label), m_fill(PictureFillOf(fill)), m_option(option), m_document(document)
{
}

CBitmapFillPropertyCell::~CBitmapFillPropertyCell() = default;

CPtr<OrvexGDI::CLtBitmap> CBitmapFillPropertyCell::GetBitmap() const
{
    return m_fill ? m_fill->GetBitmapForFill() : nullptr;
}

// The fill is stored first because showBitmap draws from m_fill. A null or invalid bitmap clears
// the row, and choosing the same picture again still reports a change.
void CBitmapFillPropertyCell::Choose(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    m_fill = PictureFillOf(bitmap);
    showBitmap();
    changed();
}

void CBitmapFillPropertyCell::Choose(const OrvexGDI::CFill& fill)
{
    m_fill = PictureFillOf(fill);
    showBitmap();
    changed();
}

QString CBitmapFillPropertyCell::GetText() const
{
    const CPtr<OrvexGDI::CLtBitmap> bitmap = GetBitmap();
    if (!bitmap)
        return LoadResString(kPictureCellNoneText);
    return QStringLiteral("%1 x %2").arg(bitmap->GetWidth()).arg(bitmap->GetHeight());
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

// The suffix names the format here, so "sky.map.jpg" is read as "jpg", while the other cell lets
// the content decide.
CPtr<OrvexGDI::CLtBitmap> CReflectionMapPropertyCell::LoadOriginal(const QString& path) const
{
    return LoadPresetPicture(path, true);
}

void CBitmapFillPropertyCell::ShowFlyout()
{
    if (!m_swatch || !IsEnabled())
        return;
    CFillFlyout flyout(*this, LoadResString(IsEditMode() ? kPictureCellEditText : kPictureCellNoneText));
    // Without a picture there are no colours to edit.
    flyout.SetButtonEnabled(!IsEditMode() || m_fill);
    const int width = GetFlyoutWidth();
    flyout.SetCreateDim(CRect(0, 0, width, kPictureFlyoutHeight));
    // Right-aligned with the row, just below it.
    const QWidget* row = m_swatch->parentWidget() ? m_swatch->parentWidget() : m_swatch.data();
    // With a row 300 wide and a flyout of 200 the left edge lies at 100 in the row; a flyout wider
    // than the row sticks out on the left. The top overlaps the row's last pixel line.
    const QPoint at = row->mapToGlobal(QPoint(row->width() - width, row->height() - 1));
    // Both outcomes are reset before tracking, so a result of an earlier flyout cannot be taken
    // for this one's.
    m_failedPath.clear();
    m_editAsked = false;
    flyout.TrackFlyout(CPoint(at.x(), at.y()), nullptr);
    if (std::exchange(m_editAsked, false)) {
        editColours();
        return;
    }
    if (!m_failedPath.isEmpty()) {
        // Told once the flyout has gone; the row keeps what it held.
        const QString path = std::exchange(m_failedPath, QString());
        OCMessageBox(LoadResString(kPictureCellFailedToLoad).replace(QStringLiteral("%1"), path), MB_OK);
        return;
    }
    // The chosen fill belongs to the flyout, which ends with this method; Choose keeps its own
    // copy. A CFillNone arrives here too and clears the row.
    const OrvexGDI::CFill* chosen = flyout.GetLBPressed() ? nullptr : flyout.GetChosenFill();
    if (chosen)
        Choose(*chosen);
}

void CBitmapFillPropertyCell::editColours()
{
    if (!m_fill || !m_swatch)
        return;
    // The editor works on a copy, so the row's own fill stays whole until OK.
    const OrvexGDI::CFillBitmap shown(*m_fill);
    CGradientFillDlg dialog(m_document, shown, m_swatch);
    if (dialog.DoModal() != IDOK)
        return;
    if (const std::unique_ptr<OrvexGDI::CFill> edited = dialog.GetResult())
        Choose(*edited);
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
            // Skipped items still count in i, so the remaining cells keep the table's own
            // numbering.
            if (!thumbnail)
                continue;
            auto cell = std::make_unique<OrvexUiGdi::CFillCell>(*thumbnail, false);
            cell->SetText(table.GetItemTitle(c, i));
            // Category 2, item 5 becomes 2 * 65536 + 5 = 131077, which OnCellChosen divides back
            // into 2 and 5. An item number must stay below 65536, or it would run into the next
            // category.
            cell->SetData(quintptr(c) * kPresetItemSpan + quintptr(i));
            grid.AddCell(std::move(cell), category);
        }
    }
}

// The fill passed in holds just the thumbnail. The cell's data leads to the original file, and
// that picture is what the flyout gets as its choice.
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
    // The title stands in for an empty path, since ShowFlyout recognises a failure by this text
    // not being empty.
    m_failedPath = path.isEmpty() ? GetTable().GetItemTitle(c, i) : path;
    flyout.EndFlyout(false);
}

void CBitmapFillPropertyCell::OnButton(CFillFlyout& flyout)
{
    if (!IsEditMode()) {
        flyout.Choose(OrvexGDI::CFillNone());
        return;
    }
    // The editor opens once the flyout has gone.
    m_editAsked = true;
    flyout.EndFlyout(false);
}

void CBitmapFillPropertyCell::showBitmap()
{
    // A picture may be chosen before the row has an editor; createEditor calls this at its end, so
    // the swatch then shows it.
    if (!m_swatch)
        return;
    m_swatch->setIcon(PictureCellIcon(m_fill.get()));
    m_swatch->setToolTip(GetText());
}

// The editor is returned without a parent, so the caller has to take it over; the layout and both
// buttons belong to it.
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
    // nullptr can only mean the bitmap overload, as a reference to a fill cannot be null; it
    // leaves the row without a picture.
    QObject::connect(none, &QToolButton::clicked, none, [this] { Choose(nullptr); });
    layout->addWidget(none);
    layout->addStretch(1);
    showBitmap();
    return editor;
}
