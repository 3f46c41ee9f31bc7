/*
 * Fills a swatch grid from the palette chosen in a drop-down list and turns a click on a swatch
 * into a colour change. A list change or a direct call goes through SelectPalette to showPalette,
 * which empties the grid and refills it with addCells. Each swatch carries an index into
 * m_cellColours, so grid and vector must be cleared and filled together. A click comes back
 * through the grid's notify handler to ClickCell. The source of the document's palette is shared
 * by all instances.
 */
#include "controls/ColourPaletteCtrl.h"

#include "document/AppFillTables.h"
#include "attributes/FillTable.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"

#include "platform/ui/GridCategoryCtrl.h"

#include <QComboBox>
#include <QPainter>

#include <utility>

namespace {

constexpr unsigned kDescription = 613;
constexpr unsigned kDocumentEntry = 1820;
constexpr int kListLeft = 35;
constexpr int kListRight = 155;
constexpr int kGridTop = 25;
constexpr int kCellSize = 16;
constexpr int kMaxVisibleItems = 4;   // about 80 pixels of drop-down

// A function-local static, so the source is constructed on first use and can be installed before
// any control exists.
CColourPaletteCtrl::DocumentPaletteSource& documentPaletteSource()
{
    static CColourPaletteCtrl::DocumentPaletteSource source;
    return source;
}

// One colour of the palette in the swatch grid; its data is its index among the palette's cells.
class PaletteSwatchCell : public OrvexUiGdi::CGridCategoryCell {
public:
    PaletteSwatchCell(const CColour& colour, int index) : m_colour(colour.Clone()) { SetData(quintptr(index)); }
    void Draw(QPainter& painter, const QRect& rect, int state) override
    {
        const QRect swatch(rect.left() + 1, rect.top() + 1, kCellSize, kCellSize);
        OrvexUiGdi::PaintColourSample(painter, swatch.adjusted(1, 1, -1, -1), *m_colour);
        painter.setPen((state & (kStateSelected | kStateHot)) ? QColor(0, 0, 0) : QColor(96, 96, 96));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    QString GetToolTip() const override { return m_colour->GetDisplayName(); }

private:
    std::unique_ptr<CColour> m_colour;
};

} // namespace

CColourPaletteCtrl::CColourPaletteCtrl(QWidget* parent) : ColourControl(parent)
{
    m_list = new QComboBox(this);
    SetDlgCtrlID(m_list, kListId);
    m_list->setMaxVisibleItems(kMaxVisibleItems);
    m_list->addItem(LoadResString(kDocumentEntry));
    const AppFillTables& tables = AppFillTables::Instance();
    for (std::size_t i = 0; i < tables.GetTableCount(); ++i)
        m_list->addItem(tables.GetTable(i)->GetName());

    m_grid = new OrvexUiGdi::CGridCategoryCtrl(this);
    SetDlgCtrlID(m_grid, kGridId);
    m_grid->GetRoot().SetCellWidth(kCellSize + 2);
    m_grid->GetRoot().SetCellHeight(kCellSize + 2);
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell* cell, QPoint) -> long {
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyCellClicked && cell)
            ClickCell(int(cell->GetData()));
        return 0;
    });

    // Connected after the list is filled: the first addItem already makes entry 0 current, unheard
    // here, so the call below is needed to show it.
    QObject::connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) { SelectPalette(index); });
    SelectPalette(0);
}

CColourPaletteCtrl::~CColourPaletteCtrl() = default;

QString CColourPaletteCtrl::GetDescription() const
{
    return LoadResString(kDescription);
}

CColourPaletteCtrl::DocumentPaletteSource CColourPaletteCtrl::SetDocumentPaletteSource(DocumentPaletteSource source)
{
    // Returns the previous source so that a caller can put it back; a palette already on show is
    // not reloaded.
    return std::exchange(documentPaletteSource(), std::move(source));
}

void CColourPaletteCtrl::SetColour(std::unique_ptr<CColour> colour)
{
    SetNewColour(std::move(colour));
}

int CColourPaletteCtrl::GetCellCount() const
{
    return int(m_cellColours.size());
}

void CColourPaletteCtrl::ClickCell(int index)
{
    if (!OC_VERIFY(index >= 0 && index < GetCellCount()))
        return;
    // A copy goes out and the original stays, so the same swatch can be clicked again.
    ChangeColour(m_cellColours[std::size_t(index)]->Clone());
}

void CColourPaletteCtrl::SelectPalette(int index)
{
    if (index != m_list->currentIndex()) {
        // The list's own change signal comes back here with the same index.
        m_list->setCurrentIndex(index);
        return;
    }
    if (index == 0) {
        // No active document: nothing to show.
        const DocumentPaletteSource& source = documentPaletteSource();
        showPalette(source ? source() : nullptr);
        return;
    }
    // Entry 0 is the document, so entry 3 shows table 2.
    showPalette(AppFillTables::Instance().GetTable(std::size_t(index - 1)));
}

void CColourPaletteCtrl::OnDraw(QPainter& painter)
{
    painter.fillRect(rect(), palette().button());
}

void CColourPaletteCtrl::resizeEvent(QResizeEvent*)
{
    m_list->setGeometry(kListLeft, 0, kListRight - kListLeft, m_list->sizeHint().height());
    m_grid->setGeometry(0, kGridTop, width(), std::max(0, height() - kGridTop));
}

void CColourPaletteCtrl::showPalette(CFillTableBase* palette)
{
    m_grid->Clear();
    m_cellColours.clear();
    // No palette is no fault: the document entry has none while no project is active.
    if (palette)
        addCells(*palette);
    m_grid->RecalcScrollbar();
}

void CColourPaletteCtrl::addCells(CFillTableBase& palette)
{
    for (int i = 0; i < palette.GetCount(); ++i) {
        // A null or non-solid fill fails the cast and gets no cell, so an index counts cells, not
        // fills: solid, gradient, solid give cells 0 and 1.
        const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(palette.GetFill(i));
        if (!solid)
            continue;
        std::unique_ptr<CColour> colour = solid->GetColour().Clone();
        // Named before the cell clones the colour, so the swatch's copy has the name too.
        if (colour->GetName().isEmpty())
            colour->SetName(palette.GetFillName(i));
        // GetCellCount() is still the size before push_back, which is the index this colour is
        // about to get; swapping the two steps would shift every index by one.
        m_grid->InsertRow(std::make_unique<PaletteSwatchCell>(*colour, GetCellCount()));
        m_cellColours.push_back(std::move(colour));
    }
    // Subcategories follow the palette's own fills, depth first, and continue the same numbering.
    for (int i = 0; i < palette.GetSubCategoryCount(); ++i) {
        if (CFillTableBase* sub = palette.GetSubCategory(i))
            addCells(*sub);
    }
}
