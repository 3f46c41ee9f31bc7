/*
 * Offers the solid fills of a document as colour cells and keeps the picked colour in m_colour.
 * SetOwner stores the starting colour and initialises the base; AddCells supplies the cells, and a
 * cell selection or the colour selector replaces the colour and then notifies the owner. The
 * document has to be set before the cells are added, or the table part stays empty.
 */
#include "dialogs/FillSwatchFlyout.h"

#include "attributes/FillTableBase.h"
#include "dialogs/ColourPickerDlg.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"

#include <QPushButton>

namespace {

constexpr unsigned kMoreColoursText = 1610;   // "More Colours..."

} // namespace

FillSwatchFlyout::FillSwatchFlyout(bool, bool includeNone)
    : CFillSwatchFlyoutBase(true, true, includeNone, true), m_includeNone(includeNone)
{
    SetCreateDim(CRect(0, 0, 300, 100));
}

FillSwatchFlyout::~FillSwatchFlyout() = default;

// The colour is stored first because the fill that marks the current cell is built from it. With
// no colour, Init receives null. That fill lives only until this method returns.
void FillSwatchFlyout::SetOwner(CWnd* owner, std::unique_ptr<OrvexGDI::CColour> colour)
{
    m_colour = std::move(colour);
    std::unique_ptr<OrvexGDI::CFill> current;
    if (m_colour)
        current = std::make_unique<OrvexGDI::CFillSolid>(*m_colour);
    Init(0, GetCreateDim(), owner, kSwatchId, current.get());
}

void FillSwatchFlyout::SetColour(COLORREF rgb) { m_colour = std::make_unique<OrvexGDI::CRGBColour>(rgb, QString(), 0, 255); }

void FillSwatchFlyout::AdoptColour(std::unique_ptr<OrvexGDI::CColour> colour) { m_colour = std::move(colour); }

// Returns the next free cell index. With first 0, the no-colour cell wanted and a table of solid,
// gradient, solid, it fills cells 0 to 2 and returns 3; their ids are -1, 0 and 2, since ids are
// table positions and skip the gradient.
int FillSwatchFlyout::AddCells(int first)
{
    OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    if (!swatch)
        return first;
    int next = first;
    if (m_includeNone)
        swatch->SetCell(next++, std::make_unique<OrvexUiGdi::CFillSwatchCell>(-1, OrvexGDI::CFillNone(), QString(), QString()));
    IFillTable* table = m_document ? m_document->GetFillTable() : nullptr;
    const int count = table ? table->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const OrvexGDI::CFill* fill = table->GetFill(i);
        if (!fill || !fill->IsSolid())
            continue;
        swatch->SetCell(next++, std::make_unique<OrvexUiGdi::CFillSwatchCell>(i, *fill, table->GetFillName(i), QString()));
    }
    return next;
}

void FillSwatchFlyout::OnSelectionChanged()
{
    const OrvexUiGdi::CFillSwatch* swatch = GetSwatch();
    const OrvexUiGdi::CFillSwatchCell* cell = swatch ? swatch->GetSelectedCell() : nullptr;
    // The no-colour cell holds a CFillNone, so the cast gives null and the held colour is cleared;
    // the owner is still notified.
    const auto* solid = cell ? dynamic_cast<const OrvexGDI::CFillSolid*>(&cell->GetFill()) : nullptr;
    m_colour = solid ? solid->GetColour().Clone() : nullptr;
    NotifyOwner();
}

void FillSwatchFlyout::EditFill()
{
    CColourPickerDlg dialog(m_colour ? m_colour->Clone() : nullptr, GetParentWidget());
    if (dialog.DoModal() != IDOK || !dialog.GetColour())
        return;
    m_colour = dialog.GetColour()->Clone();
    NotifyOwner();
    EndFlyout(true);
}

std::unique_ptr<OrvexUiGdi::CFillSwatch> FillSwatchFlyout::CreateSwatch()
{
    std::unique_ptr<OrvexUiGdi::CFillSwatch> swatch = CFillSwatchFlyoutBase::CreateSwatch();
    if (swatch)
        swatch->SetCellSize(kColourCellSize);
    return swatch;
}

BOOL FillSwatchFlyout::Flyout(CPoint point, CWnd* parent)
{
    if (!CFillSwatchFlyoutBase::Flyout(point, parent))
        return FALSE;
    // More Colours needs no chosen swatch: it starts from the colour held.
    if (QPushButton* more = GetEditButton()) {
        more->setText(LoadResString(kMoreColoursText));
        more->setProperty("ctrlId", kMoreColoursId);
        // Existing click handlers are dropped first, so reopening the flyout cannot stack them and
        // one click runs EditFill once.
        QObject::disconnect(more, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(more, &QPushButton::clicked, more, [this] { EditFill(); });
    }
    return TRUE;
}
