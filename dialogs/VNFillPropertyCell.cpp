#include "dialogs/VNFillPropertyCell.h"

#include "dialogs/ColourFlyoutChoice.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/ThreeAndFourColourDlgs.h"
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
#include "platform/ui/FillCellButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <typeinfo>

namespace {

constexpr unsigned kFillCellNoneText = 127;
constexpr QSize kFillCellSwatchSize(40, 14);

QIcon FillCellIcon(const OrvexGDI::CFill& fill)
{
    QPixmap pixmap(kFillCellSwatchSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    if (!fill.IsNone())
        OrvexUiGdi::DrawFillInRect(painter, fill, QRect(QPoint(0, 0), kFillCellSwatchSize));
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, kFillCellSwatchSize.width() - 1, kFillCellSwatchSize.height() - 1);
    if (fill.IsNone())
        painter.drawLine(0, kFillCellSwatchSize.height() - 1, kFillCellSwatchSize.width() - 1, 0);
    return QIcon(pixmap);
}

// The editor of the gradient's own kind on a copy of it; its result, or null when it was cancelled.
std::unique_ptr<OrvexGDI::CFill> EditGradientOfItsKind(const OrvexGDI::CFillGradient& gradient,
                                                       const CVantilDoc* document, QWidget* parent)
{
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
    return cell;
}

std::unique_ptr<CVNFillPropertyCell> CVNFillPropertyCell::MakeTransparency(int id, const QString& label,
                                                                           const OrvexGDI::CFill* fill,
                                                                           const CVantilDoc* document)
{
    const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(fill);
    const OrvexGDI::CFillNone none;
    const OrvexGDI::CFill& shown = linear ? static_cast<const OrvexGDI::CFill&>(*linear) : none;
    std::unique_ptr<CVNFillPropertyCell> cell(new CVNFillPropertyCell(id, label, shown, Kind::Transparency));
    cell->m_document = document;
    return cell;
}

CVNFillPropertyCell::~CVNFillPropertyCell() = default;

bool CVNFillPropertyCell::Choose(const OrvexGDI::CFill& fill)
{
    if (m_kind == Kind::Viewer || (m_kind == Kind::Colour && !fill.IsSolid()))
        return false;
    // A gradient row keeps its kind: the editor of that kind is all it offers.
    if (m_kind == Kind::Gradient && (typeid(fill) != typeid(*m_fill)))
        return false;
    if (m_kind == Kind::Transparency && !fill.IsNone() && typeid(fill) != typeid(OrvexGDI::CFillLinear))
        return false;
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
    if (m_kind == Kind::Viewer || !m_swatch || !IsEnabled())
        return;
    if (m_kind == Kind::Gradient) {
        if (const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(m_fill.get()))
            if (const std::unique_ptr<OrvexGDI::CFill> edited = EditGradientOfItsKind(*gradient, m_document, m_swatch))
                Choose(*edited);
        return;
    }
    if (m_kind == Kind::Transparency) {
        const auto* held = dynamic_cast<const OrvexGDI::CFillLinear*>(m_fill.get());
        const OrvexGDI::CFillLinear fresh;
        CGradientTranspDlg dialog(m_document, held ? *held : fresh, m_swatch);
        if (dialog.DoModal() == IDOK)
            if (const std::unique_ptr<OrvexGDI::CFill> edited = dialog.GetResult())
                Choose(*edited);
        return;
    }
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

void CVNFillPropertyCell::showFill()
{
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
    m_swatch = new QToolButton(editor);
    m_swatch->setAutoRaise(true);
    m_swatch->setIconSize(kFillCellSwatchSize);
    m_swatch->setEnabled(m_kind != Kind::Viewer);
    QObject::connect(m_swatch, &QToolButton::clicked, m_swatch, [this] { ShowFlyout(); });
    layout->addWidget(m_swatch);
    if (m_kind == Kind::Fill || m_kind == Kind::Transparency) {
        auto* none = new QToolButton(editor);
        none->setText(LoadResString(kFillCellNoneText));
        none->setAutoRaise(true);
        QObject::connect(none, &QToolButton::clicked, none, [this] { Choose(OrvexGDI::CFillNone()); });
        layout->addWidget(none);
    }
    layout->addStretch(1);
    showFill();
    return editor;
}
