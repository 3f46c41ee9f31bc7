/*
 * Builds the align pane's controls, lays them out centred and turns a button press into a
 * CCmdAlign that the document runs. Selection notices, a new document and clicks on either check
 * box end in UpdateAlignControls, which asks ComputeAlignControlStates what to enable. A press
 * goes through OnAlignButton to submitAlign, where MakeAlignCommandArgs picks the kinds and
 * spacings. The controls exist only after OnCreate, so the methods that may be called earlier test
 * a control pointer first.
 */
#include "panes/AlignPane.h"

#include "commands/CmdAlign.h"
#include "document/DrawingScale.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "panes/AlignPaneRules.h"
#include "panes/DockPaneButton.h"
#include "panes/PaneSupport.h"
#include "platform/common/OCResString.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/OUIUnitSpinningEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Tooltip string of each button, in control-id order, and its picture in the strip.
constexpr UINT kAlignTooltips[8] = {1753, 1754, 1755, 1756, 1757, 1758, 1759, 1760};
// The last two are crossed: button 1832, at index 6, shows picture 7 and button 1833 shows picture
// 6.
constexpr int kAlignImages[8] = {0, 1, 2, 3, 4, 5, 7, 6};

bool isAlignSelectionHint(int hint)
{
    return hint == 0 || hint == 2 || hint == 3 || hint == 7 || hint == 13;
}

} // namespace

BEGIN_MESSAGE_MAP(AlignPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(kAlignTop, kAlignDistributeVertically, &AlignPane::OnAlignButton)
END_MESSAGE_MAP()

AlignPane::AlignPane() : VNDockPane(kPaneId, 1740u, CSize(250, 125), CSize(250, 125), CSize(250, 125)) {}

AlignPane::~AlignPane() = default;

int AlignPane::OnCreate(CREATESTRUCT*)
{
    SetAsFixedSize(true);
    QWidget* pane = GetWidget();
    m_includePage = new QCheckBox(LoadResString(192), pane);
    m_includePage->setAttribute(Qt::WA_TranslucentBackground);
    m_spaced = new QCheckBox(LoadResString(222), pane);
    QObject::connect(m_includePage, &QCheckBox::clicked, pane, [this] { UpdateAlignControls(); });
    QObject::connect(m_spaced, &QCheckBox::clicked, pane, [this] { UpdateAlignControls(); });
    m_spacing = std::make_unique<OUIUnitSpinningEdit>(-1);
    m_spacing->Create(WS_CHILD | WS_VISIBLE, CRect(), this, 1836);
    // The value and its range stay in internal units and only the display unit varies, so
    // submitAlign reads internal units whatever the field shows.
    m_spacing->SetUnit({OCUnit::kInternal, 1.0});
    // The limits are those of a 32-bit int, the type submitAlign casts the value to.
    m_spacing->SetRange(OCUnit(-2147483648.0, OCUnit::kInternal), OCUnit(2147483647.0, OCUnit::kInternal));
    m_spacing->SetDisplayUnit({OCUnit::kInches, 1.0});
    m_spacing->SetValue(OCUnit(0.0, OCUnit::kInternal));
    // The field has no label of its own, so it takes the check box's word as its accessible name,
    // without the ampersand that marks the mnemonic.
    m_spacing->SetAccessibleName(m_spaced->text().remove(QLatin1Char('&')));
    m_spacing->EnableWindow(FALSE);
    const QImage strip = LoadPaneStrip("Align");
    m_separator = MakePaneButton(pane, 0, strip, -1, 0, DockPaneButton::kSeparator);
    // Index i stands for control id kAlignTop + i; GetButton, OnSize and UpdateAlignControls rely
    // on this, with the distribute buttons at 6 and 7.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i] = MakePaneButton(pane, kAlignTop + static_cast<int>(i), strip, kAlignImages[i], kAlignTooltips[i]);
    return 0;
}

void AlignPane::OnSize(UINT, int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || !m_separator)
        return;
    // The row is six steps of 32 wide. With cx = 250, x0 is 29 and the six buttons start at 29, 61
    // and so on up to 189.
    const int x0 = static_cast<int>((cx - 192) * 0.5);
    for (int i = 0; i < 6; ++i)
        m_buttons[static_cast<size_t>(i)]->setGeometry(x0 + 32 * i, 12, 30, 30);
    m_separator->setGeometry(x0, 50, 192, 1);
    // "Spaced" reads whole even where its box and word are wider than 60 pixels; the spacing field gives way,
    // still ending before the distribute buttons.
    const int spacedW = std::clamp(m_spaced->sizeHint().width(), 60, 76);
    m_spaced->setGeometry(x0, 63, spacedW, 20);
    // Both widths add up to 126, which ends the field 2 pixels before the button at x0 + 128. A
    // hint of 70 leaves the field 56; one of 90 is cut to 76 and leaves it 50.
    m_spacing->MoveWindow(x0 + spacedW, 63, 126 - spacedW, 20);
    m_buttons[6]->setGeometry(x0 + 128, 59, 30, 30);
    m_buttons[7]->setGeometry(x0 + 160, 59, 30, 30);
    const int w = QFontMetrics(QApplication::font()).horizontalAdvance(LoadResString(192));
    m_includePage->setGeometry(x0, 84, w + 20, 20);
}

void AlignPane::OnUpdatePane(int hint, OCObject*)
{
    if (!IsPaneShowing() || !GetDocument() || !GetView())
        return;
    // DeferWhileScripted is asked last, so hints that don't matter to this pane never reach it.
    if ((isAlignSelectionHint(hint) || hint == kNewDocumentHint) && !DeferWhileScripted())
        UpdateAlignControls();
}

void AlignPane::OnDeferredRefresh()
{
    // Tested again, because the pane may have been hidden or have lost its document since the
    // notice was put off.
    if (IsPaneShowing() && GetDocument() && GetView())
        UpdateAlignControls();
}

void AlignPane::OnScaleChanged(const CDrawingScale& scale)
{
    if (!m_spacing)
        return;
    const CDrawingScale::Unit unit = scale.GetWorldUnit();
    m_spacing->SetDisplayUnit({unit.first, unit.second});
}

int AlignPane::selectedCount() const
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    // One locked object makes the whole selection count as 0, which disables every control of the
    // pane that depends on it.
    if (!selection || selection->HasLockedObject())
        return 0;
    return selection->GetCount();
}

void AlignPane::UpdateAlignControls()
{
    if (!m_includePage)
        return;
    // The check marks go in as they stand, even from a disabled box. They are not cleared when the
    // selection empties, so they count again with the next one.
    const AlignControlStates states =
        ComputeAlignControlStates(selectedCount(), m_includePage->isChecked(), m_spaced->isChecked());
    for (size_t i = 0; i < 6; ++i)
        m_buttons[i]->setEnabled(states.alignButtons);
    m_includePage->setEnabled(states.alignButtons);
    m_spaced->setEnabled(states.spaced);
    m_spacing->EnableWindow(states.spacingEdit);
    m_buttons[6]->setEnabled(states.distribute);
    m_buttons[7]->setEnabled(states.distribute);
}

DockPaneButton* AlignPane::GetButton(int id) const
{
    // Id 1832 gives index 6; id 1825 gives -1 and so null.
    const int index = id - kAlignTop;
    return index >= 0 && index < 8 ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

void AlignPane::OnAlignButton(UINT id)
{
    submitAlign(static_cast<int>(id));
}

void AlignPane::submitAlign(int buttonId)
{
    CVantilDoc* document = GetDocument();
    if (!document || !m_spacing)
        return;
    int spacing = 0;
    // Only the distribute buttons read the field. For the align buttons the spacing stays 0 and
    // text still being typed is left alone.
    if (buttonId == kAlignDistributeHorizontally || buttonId == kAlignDistributeVertically) {
        // The focus leaves the spacing field, whose typed text counts from now on.
        GetWidget()->setFocus();
        m_spacing->GetUnitCtrl().Commit();
        // Drops the fraction toward zero: 12.9 gives 12 and -12.9 gives -12.
        spacing = static_cast<int>(std::trunc(m_spacing->GetValue(OCUnit::kInternal)));
    }
    const bool shift = QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    AlignCommandArgs args;
    if (!MakeAlignCommandArgs(buttonId, document->GetSelection()->GetCount(), m_includePage->isChecked(),
                              m_spaced->isChecked(), spacing, shift, args))
        return;
    document->DoCommand(MakePtr<CCmdAlign>(args.horizontalKind, args.verticalKind, args.horizontalSpacing,
                                           args.verticalSpacing, args.pageRelative, args.wholeSpread));
}
