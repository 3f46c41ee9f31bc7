/*
 * Turns clicks on a property row into a new fill, under rules that depend on the row's Kind.
 * createEditor builds the swatch button, whose click runs ShowFlyout: colour and fill rows get the
 * colour flyout, gradient and transparency rows the preset flyout, which works through Populate,
 * OnCellChosen and OnButton. What is picked comes back through Choose, which tests it against the
 * row's kind, stores a clone, redraws the swatch and reports the change. The row owns its fill but
 * merely borrows the document.
 */
#include "dialogs/VNFillPropertyCell.h"

#include "attributes/FillTable.h"
#include "attributes/TransTable.h"
#include "dialogs/ColourFlyoutChoice.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/ThreeAndFourColourDlgs.h"
#include "document/AppFillTables.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/FillCellButton.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <typeinfo>

namespace {

constexpr unsigned kFillCellNoneText = 127;
constexpr unsigned kFillCellEditText = 648;
constexpr unsigned kFillCellNoTransparencyText = 2810;
constexpr QSize kFillCellSwatchSize(40, 14);
constexpr int kPresetFlyoutWidth = 185;
constexpr int kPresetFlyoutHeight = 250;
constexpr int kPresetCellSize = 22;
constexpr int kPresetCellStyle = 3;
constexpr int kPresetCategoryStyle = 1;

// The gradient galleries a gradient row offers, in the order they are shown, by the bit of their kind.
struct GradientPresets {
    int bit;
    int fillType;
    unsigned title;
    const char* table;
};
// Display order differs from bit order: three-colour (0x20) comes before four-colour (0x10), so
// look entries up by bit or type, not by index.
constexpr GradientPresets kGradientPresets[] = {
    {0x1, OrvexGDI::CFill::TypeLinear, 136, "LinearFills"},
    {0x2, OrvexGDI::CFill::TypeRadial, 137, "RadialFills"},
    {0x4, OrvexGDI::CFill::TypeEllipse, 138, "EllipseFills"},
    {0x8, OrvexGDI::CFill::TypeSquare, 932, "SquareFills"},
    {0x20, OrvexGDI::CFill::TypeThreeColour, 936, "ThreeColourFills"},
    {0x10, OrvexGDI::CFill::TypeFourColour, 931, "FourColourFills"},
    {0x40, OrvexGDI::CFill::TypeConical, 139, "ConicalFills"},
    {0x80, OrvexGDI::CFill::TypeFractal, 153, "FractalFills"},
};

// The categories of the transparency presets, in the order they are shown, by the kind they hold.
struct TransparencyPresets {
    int fillType;
    unsigned title;
};
// The linear entry must stay first: Populate stops after one category for a linear-only row.
constexpr TransparencyPresets kTransparencyPresets[] = {
    {OrvexGDI::CFill::TypeLinear, 136}, {OrvexGDI::CFill::TypeRadial, 137},     {OrvexGDI::CFill::TypeEllipse, 138},
    {OrvexGDI::CFill::TypeConical, 139}, {OrvexGDI::CFill::TypeFractal, 140},   {OrvexGDI::CFill::TypeSquare, 932},
    {OrvexGDI::CFill::TypeFourColour, 937}, {OrvexGDI::CFill::TypeThreeColour, 938},
};

int fillKindOf(const OrvexGDI::CFill& fill)
{
    // The remainder drops the transparency offset, so a transparency and a fill of the same shape
    // give the same kind and can be looked up alike.
    return fill.GetFillType() % OrvexGDI::CFill::kTransparencyOffset;
}

int gradientMaskOf(const OrvexGDI::CFill& fill)
{
    for (const GradientPresets& presets : kGradientPresets)
        if (presets.fillType == fillKindOf(fill))
            return presets.bit;
    // A kind without an entry in the table gives 0, which matches no gallery in Populate.
    return 0;
}

OrvexUiGdi::CGridCategoryInfo* addPresetCategory(OrvexUiGdi::CGridCategoryCtrl& grid, const QString& title)
{
    auto category = std::make_unique<OrvexUiGdi::CGridCategoryInfo>();
    category->SetTitle(title);
    category->SetOpen(true);
    category->SetCategoryStyle(kPresetCategoryStyle);
    category->SetCellStyle(kPresetCellStyle);
    category->SetCellWidth(kPresetCellSize);
    category->SetCellHeight(kPresetCellSize);
    // The grid takes ownership; the returned pointer is what addPresetCell needs to file cells
    // under this category.
    return grid.AddCategory(std::move(category));
}

void addPresetCell(OrvexUiGdi::CGridCategoryCtrl& grid, OrvexUiGdi::CGridCategoryInfo* category,
                   const OrvexGDI::CFill& fill, const QString& name)
{
    auto cell = std::make_unique<OrvexUiGdi::CFillCell>(fill, false);
    cell->SetText(name);
    grid.AddCell(std::move(cell), category);
}

QIcon FillCellIcon(const OrvexGDI::CFill& fill)
{
    QPixmap pixmap(kFillCellSwatchSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    if (!fill.IsNone())
        OrvexUiGdi::DrawFillInRect(painter, fill, QRect(QPoint(0, 0), kFillCellSwatchSize));
    painter.setPen(Qt::gray);
    // drawRect with a one-pixel pen covers one pixel more than the size given, so 39 by 13 puts
    // the outline on the last column and row of the 40 by 14 swatch.
    painter.drawRect(0, 0, kFillCellSwatchSize.width() - 1, kFillCellSwatchSize.height() - 1);
    if (fill.IsNone())
        painter.drawLine(0, kFillCellSwatchSize.height() - 1, kFillCellSwatchSize.width() - 1, 0);
    return QIcon(pixmap);
}

// The editor of the gradient's own kind on a copy of it; its result, or null when it was cancelled.
std::unique_ptr<OrvexGDI::CFill> EditGradientOfItsKind(const OrvexGDI::CFillGradient& gradient,
                                                       const CVantilDoc* document, QWidget* parent)
{
    // The special kinds are tested first because they are gradients too; what matches neither test
    // gets the general gradient editor.
    if (const auto* plasma = dynamic_cast<const OrvexGDI::CFillFractal*>(&gradient)) {
        CPlasmaFillDlg dialog(document, *plasma, parent);
        return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
    }
    if (dynamic_cast<const OrvexGDI::CFillThreeColour*>(&gradient) ||
        dynamic_cast<const OrvexGDI::CFillFourColour*>(&gradient)) {
        CThreeAndFourColourFillDlg dialog(gradient, parent, document);
        return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
    }
    CGradientFillDlg dialog(document, gradient, parent);
    return dialog.DoModal() == IDOK ? dialog.GetResult() : nullptr;
}

} // namespace

// The public constructor and the three Make functions all end here, so a row works on its own
// clone from the start.
CVNFillPropertyCell::CVNFillPropertyCell(int id, const QString& label, const OrvexGDI::CFill& fill, Kind kind)
    : CPropertyCell(id, label), m_kind(kind), m_fill(fill.Clone())
{
}

CVNFillPropertyCell::CVNFillPropertyCell(int id, const QString& label, const OrvexGDI::CFill& fill,
                                         const CVantilDoc* document, bool offerNone)
    : CVNFillPropertyCell(id, label, fill, offerNone ? Kind::Fill : Kind::Colour)
{
    m_document = document;
    // A colour row always shows a colour.
    if (m_kind == Kind::Colour && !m_fill->IsSolid())
        m_fill = std::make_unique<OrvexGDI::CFillSolid>();
}

std::unique_ptr<CVNFillPropertyCell> CVNFillPropertyCell::MakeViewer(int id, const QString& label,
                                                                     const OrvexGDI::CFill& fill)
{
    return std::unique_ptr<CVNFillPropertyCell>(new CVNFillPropertyCell(id, label, fill, Kind::Viewer));
}

std::unique_ptr<CVNFillPropertyCell> CVNFillPropertyCell::MakeGradient(int id, const QString& label,
                                                                       const OrvexGDI::CFill& fill,
                                                                       const CVantilDoc* document)
{
    const bool gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(&fill) != nullptr;
    std::unique_ptr<CVNFillPropertyCell> cell(new CVNFillPropertyCell(id, label, fill, gradient ? Kind::Gradient : Kind::Viewer));
    cell->m_document = document;
    cell->m_categoryMask = gradientMaskOf(fill);
    return cell;
}

std::unique_ptr<CVNFillPropertyCell> CVNFillPropertyCell::MakeTransparency(int id, const QString& label,
                                                                           const OrvexGDI::CFill* fill,
                                                                           const CVantilDoc* document, bool linearOnly)
{
    // These defaults live only for this call, which is enough because the constructor clones what
    // it is shown.
    const OrvexGDI::CFillNone noRamp;
    const OrvexGDI::CTransparencyNone opaque;
    const OrvexGDI::CFill* shown = linearOnly ? static_cast<const OrvexGDI::CFill*>(&noRamp) : &opaque;
    // A null or unsuitable fill leaves the default in place. On a linear-only row a CFillNone
    // fails the cast too, but the default there is also none, so the row ends up the same.
    if (fill && (linearOnly ? dynamic_cast<const OrvexGDI::CFillLinear*>(fill) != nullptr
                            : fill->IsTransparency() || fill->IsNone()))
        shown = fill;
    std::unique_ptr<CVNFillPropertyCell> cell(new CVNFillPropertyCell(id, label, *shown, Kind::Transparency));
    cell->m_document = document;
    cell->m_linearOnly = linearOnly;
    return cell;
}

CVNFillPropertyCell::~CVNFillPropertyCell() = default;

// After construction m_fill changes nowhere else, so a flyout, editor or button must come through
// here for its choice to count. A refusal returns false before anything is touched.
bool CVNFillPropertyCell::Choose(const OrvexGDI::CFill& fill)
{
    if (m_kind == Kind::Viewer || (m_kind == Kind::Colour && !fill.IsSolid()))
        return false;
    // A gradient row keeps its kind: the editor of that kind is all it offers.
    if (m_kind == Kind::Gradient && (typeid(fill) != typeid(*m_fill)))
        return false;
    // None passes for both sorts of transparency row. Beyond that a linear-only row wants a
    // CFillLinear, the other sort a fill that reports itself as a transparency.
    if (m_kind == Kind::Transparency && !fill.IsNone()
        && (m_linearOnly ? dynamic_cast<const OrvexGDI::CFillLinear*>(&fill) == nullptr : !fill.IsTransparency()))
        return false;
    // The clone is made before the old fill is released, so passing the row's own fill works. The
    // swatch is redrawn before changed(), so a listener finds the row already up to date.
    m_fill = fill.Clone();
    showFill();
    changed();
    return true;
}

QString CVNFillPropertyCell::GetText() const
{
    if (m_fill->IsNone())
        return LoadResString(kFillCellNoneText);
    if (const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(m_fill.get()))
        return solid->GetColour().GetDisplayName();
    return {};
}

void CVNFillPropertyCell::ShowFlyout()
{
    // m_swatch is null before createEditor has run and again once its button is destroyed, and the
    // flyout needs it as an anchor.
    if (m_kind == Kind::Viewer || !m_swatch || !IsEnabled())
        return;
    if (m_kind == Kind::Gradient || m_kind == Kind::Transparency) {
        showPresets();
        return;
    }
    // A fill row may hold none; the flyout then opens on the colour of a default CFillSolid.
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(m_fill.get());
    const OrvexGDI::CFillSolid black;
    // A finished turn of the wheel is the row's value at once: the flyout stays open for more, and closing it
    // by a click outside keeps what the wheel gave.
    const auto wheel = [this](const OrvexGDI::CColour& colour) { Choose(OrvexGDI::CFillSolid(colour)); };
    const std::unique_ptr<OrvexGDI::CColour> chosen =
        ChooseColourInFlyout(*m_swatch, solid ? solid->GetColour() : black.GetColour(), m_document, nullptr, wheel);
    if (chosen)
        Choose(OrvexGDI::CFillSolid(*chosen));
}

void CVNFillPropertyCell::showPresets()
{
    const bool gradient = m_kind == Kind::Gradient;
    // The skin has no picture of its own for "No Transparency": the button says it in words.
    CFillFlyout flyout(*this, LoadResString(gradient ? kFillCellEditText : kFillCellNoTransparencyText));
    flyout.SetCreateDim(CRect(0, 0, kPresetFlyoutWidth, kPresetFlyoutHeight));
    // Right-aligned with the row, just below it.
    const QWidget* row = m_swatch->parentWidget() ? m_swatch->parentWidget() : m_swatch.data();
    // With a row 300 wide the flyout starts at x 115 (300 less 185) and so ends at the row's right
    // edge; height less one makes it overlap the row's bottom pixel.
    const QPoint at = row->mapToGlobal(QPoint(row->width() - kPresetFlyoutWidth, row->height() - 1));
    m_editAsked = false;
    flyout.TrackFlyout(CPoint(at.x(), at.y()), nullptr);
    if (!flyout.GetLBPressed() && flyout.GetChosenFill())
        Choose(*flyout.GetChosenFill());
    // The swatch is tested again because the editor widget may have been destroyed while the
    // flyout ran or when Choose reported the change.
    if (!m_editAsked || !m_swatch)
        return;
    m_editAsked = false;
    // The editor starts from the held gradient and hands back a separate fill; a cancel gives null
    // and changes nothing. Choose still applies its class test to the result.
    if (const auto* held = dynamic_cast<const OrvexGDI::CFillGradient*>(m_fill.get()))
        if (const std::unique_ptr<OrvexGDI::CFill> edited = EditGradientOfItsKind(*held, m_document, m_swatch))
            Choose(*edited);
}

void CVNFillPropertyCell::Populate(OrvexUiGdi::CGridCategoryCtrl& grid)
{
    if (m_kind == Kind::Gradient) {
        for (const GradientPresets& presets : kGradientPresets) {
            // The mask carries one bit at most, so a gradient row shows a single gallery.
            if (!(m_categoryMask & presets.bit))
                continue;
            OrvexUiGdi::CGridCategoryInfo* category = addPresetCategory(grid, LoadResString(presets.title));
            CFillTable* table = AppFillTables::Instance().FindGradientTable(QString::fromLatin1(presets.table));
            for (int i = 0; table && i < table->GetCount(); ++i)
                if (const OrvexGDI::CFill* fill = table->GetFill(i))
                    addPresetCell(grid, category, *fill, table->GetFillName(i));
        }
        return;
    }
    // The transparency presets share one table, so the categories are made first, in display
    // order, and each preset is then filed by its kind. A preset whose kind has no category is
    // left out, such as a radial one on a linear-only row.
    std::vector<std::pair<int, OrvexUiGdi::CGridCategoryInfo*>> categories;
    for (const TransparencyPresets& presets : kTransparencyPresets) {
        categories.emplace_back(presets.fillType, addPresetCategory(grid, LoadResString(presets.title)));
        if (m_linearOnly)
            break;
    }
    CTransTable* table = GetDefaultTransTable();
    for (int i = 0; table && i < table->GetCount(); ++i) {
        const OrvexGDI::CFill* fill = table->GetFill(i);
        if (!fill)
            continue;
        for (const auto& [fillType, category] : categories)
            if (fillType == fillKindOf(*fill))
                addPresetCell(grid, category, *fill, table->GetFillName(i));
    }
}

void CVNFillPropertyCell::OnCellChosen(CFillFlyout& flyout, const OrvexGDI::CFill& fill)
{
    // This just records the pick; showPresets hands it to Choose after TrackFlyout returns.
    flyout.Choose(fill);
}

void CVNFillPropertyCell::OnButton(CFillFlyout& flyout)
{
    if (m_kind == Kind::Transparency) {
        // The button counts as picking none, in the type that suits the row: CFillNone where a
        // linear ramp is kept, CTransparencyNone otherwise. The None button in createEditor makes
        // the same distinction.
        if (m_linearOnly)
            flyout.Choose(OrvexGDI::CFillNone());
        else
            flyout.Choose(OrvexGDI::CTransparencyNone());
        return;
    }
    // The editor opens once the flyout has gone.
    m_editAsked = true;
    flyout.EndFlyout(false);
}

void CVNFillPropertyCell::showFill()
{
    // Choose may run before the editor exists; createEditor calls this again for the new swatch.
    if (!m_swatch)
        return;
    m_swatch->setIcon(FillCellIcon(*m_fill));
    m_swatch->setToolTip(GetText());
}

QWidget* CVNFillPropertyCell::createEditor()
{
    auto* editor = new QWidget;
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The editor widget owns the button and m_swatch merely watches it, turning null when the
    // button is deleted.
    m_swatch = new QToolButton(editor);
    m_swatch->setAutoRaise(true);
    m_swatch->setIconSize(kFillCellSwatchSize);
    m_swatch->setEnabled(m_kind != Kind::Viewer);
    // The button is the context object, so the connection ends with it. The lambda holds this, so
    // the cell must live as long as the button can be clicked.
    QObject::connect(m_swatch, &QToolButton::clicked, m_swatch, [this] { ShowFlyout(); });
    layout->addWidget(m_swatch);
    // A colour row must keep a colour and a gradient row its kind, so neither gets a button that
    // clears the fill.
    if (m_kind == Kind::Fill || m_kind == Kind::Transparency) {
        auto* none = new QToolButton(editor);
        none->setText(LoadResString(kFillCellNoneText));
        none->setAutoRaise(true);
        QObject::connect(none, &QToolButton::clicked, none, [this] {
            if (m_kind == Kind::Transparency && !m_linearOnly)
                Choose(OrvexGDI::CTransparencyNone());
            else
                Choose(OrvexGDI::CFillNone());
        });
        layout->addWidget(none);
    }
    layout->addStretch(1);
    showFill();
    return editor;
}
