/*
 * Turns the current selection into button and slider states, and turns clicks into commands. An
 * update hint, a deferred refresh or the pane being shown leads to UpdateArrangeControls, which
 * gathers facts in readSelection, lets ComputeArrangeControlStates judge them and puts the result
 * on the controls. The same pass stores m_modes, which says whether group, combine and crop do or
 * undo; the tooltips and click handlers read it afterwards. Flip, rotate and the depth slider
 * submit commands to the document, while the other buttons send a command id to the view.
 */
#include "panes/ArrangePane.h"

#include "commands/CmdDepth.h"
#include "commands/CmdFlip.h"
#include "commands/CmdRotate.h"
#include "commandtargets/GroupCt.h"
#include "controls/CommandIds.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "panes/DockPaneButton.h"
#include "panes/ObjectOrderSlider.h"
#include "panes/PaneSupport.h"
#include "platform/common/OCResString.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QRect>
#include <QSlider>

namespace {

// A row's position is also its index in m_buttons. OnSize and UpdateArrangeControls count on the
// four depth buttons coming first, and OnSize on the two flips following them.
struct ArrangeButtonInfo {
    int id;
    // Index into the picture strip, not the row number: convert to curves is row 8 but uses
    // picture 13.
    int image;
    // 0 where the text depends on a mode or a menu choice; refreshTooltips sets those.
    UINT tooltip;
    int style;
};
// In member order.
constexpr ArrangeButtonInfo kArrangeButtons[14] = {
    {ArrangePane::kBringToFront, 0, 32793, 0}, {ArrangePane::kForwardOne, 1, 32795, 0},
    {ArrangePane::kBackOne, 2, 32796, 0},      {ArrangePane::kSendToBack, 3, 32794, 0},
    {ArrangePane::kFlipHorizontal, 4, 2746, 0}, {ArrangePane::kFlipVertical, 5, 2747, 0},
    {ArrangePane::kRotate, 6, 0, FlexiDlgButton::kSplit}, {ArrangePane::kGroup, 7, 0, 0},
    {ArrangePane::kConvertToCurves, 13, 2836, 0}, {ArrangePane::kCombine, 8, 0, 0},
    {ArrangePane::kCropClip, 9, 0, FlexiDlgButton::kSplit}, {ArrangePane::kAdd, 10, 2752, 0},
    {ArrangePane::kSubtract, 11, 2753, 0},     {ArrangePane::kIntersect, 12, 2754, 0},
};

// The depth commands of the view's depth command target, in button order.
constexpr UINT kArrangeDepthCommands[4] = {32793, 32795, 32796, 32794};

// command identifies the menu entry, tooltip is a string id and targetCommand goes to the view.
// The numbers overlap: 2764 is the command of entry 2 and the tooltip of entry 3, so picking 2764
// sends 1991, not 1992.
struct ArrangeCropChoice {
    UINT command;
    UINT tooltip;
    UINT targetCommand;
};
constexpr ArrangeCropChoice kArrangeCropChoices[4] = {
    {2766, 2761, 1989}, {2765, 2762, 1990}, {2764, 2763, 1991}, {2767, 2764, 1992}};
constexpr UINT kArrangeUncropTooltip = 2767;

bool isArrangeSelectionHint(int hint)
{
    return hint == 0 || hint == 2 || hint == 3 || hint == 7 || hint == 13;
}

// Whether convert to curves applies: the first picture frame says no, the first object that is no curve yes.
bool arrangeConvertible(const CSelection& selection)
{
    // The order of the objects matters. A curve followed by a picture frame gives false at the
    // frame, even if other objects come later; a curve followed by some other object gives true
    // there, and a later frame is not looked at. Curves alone fall through to false.
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (dynamic_cast<CPortholeDo*>(object.get()))
            return false;
        if (!dynamic_cast<CPolyCurveDo*>(object.get()))
            return true;
    }
    return false;
}

bool arrangeAllClosedFilled(const CSelection& selection)
{
    // An empty selection would give true, but readSelection returns before asking, and the rules
    // also demand more than one object.
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!dynamic_cast<CFilledDo*>(object.get()) || !object->IsClosed())
            return false;
    }
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(ArrangePane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(ArrangePane::kBringToFront, ArrangePane::kSendToBack, &ArrangePane::OnDepthButton)
    ON_COMMAND(ArrangePane::kFlipHorizontal, &ArrangePane::OnFlipHorizontal)
    ON_COMMAND(ArrangePane::kFlipVertical, &ArrangePane::OnFlipVertical)
    ON_COMMAND(ArrangePane::kRotate, &ArrangePane::OnRotateButton)
    ON_COMMAND(ArrangePane::kGroup, &ArrangePane::OnGroupButton)
    ON_COMMAND(ArrangePane::kConvertToCurves, &ArrangePane::OnConvertToCurves)
    ON_COMMAND(ArrangePane::kCombine, &ArrangePane::OnCombineButton)
    ON_COMMAND(ArrangePane::kCropClip, &ArrangePane::OnCropButton)
    ON_COMMAND_RANGE(ArrangePane::kAdd, ArrangePane::kIntersect, &ArrangePane::OnBooleanButton)
    ON_COMMAND(ArrangePane::kDepthSlider, &ArrangePane::OnDepthSlider)
END_MESSAGE_MAP()

ArrangePane::ArrangePane() : VNDockPane(kPaneId, 33489u, CSize(250, 108), CSize(250, 108), CSize(250, 108)) {}

ArrangePane::~ArrangePane()
{
    // The slider's window goes while its C++ object is still whole; the unique_ptr deletes the
    // object only after this body. The pointer is null if OnCreate never ran.
    if (m_slider)
        m_slider->DestroyWindow();
}

int ArrangePane::OnCreate(CREATESTRUCT*)
{
    SetAsFixedSize(true);
    QWidget* pane = GetWidget();
    m_slider = std::make_unique<CObjectOrderSlider>();
    m_slider->Create(WS_CHILD | WS_VISIBLE, CRect(), this, kDepthSlider);
    m_slider->SetValues(0, 0, 0);
    auto* label = new QLabel(LoadResString(2999), pane);
    m_label = label;
    // The slider has no text of its own, so it borrows the label's without the colon: "Name:"
    // becomes "Name".
    if (QSlider* slider = m_slider->GetSlider())
        slider->setAccessibleName(label->text().remove(QLatin1Char(':')).trimmed());
    const QImage strip = LoadPaneStrip("Arrange");
    m_separator = MakePaneButton(pane, 0, strip, -1, 0, DockPaneButton::kSeparator);
    // The layout gives the rule no place in this pane: it stays empty rather than a stray stroke in the corner.
    m_separator->setGeometry(QRect());
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ArrangeButtonInfo& info = kArrangeButtons[i];
        m_buttons[i] = MakePaneButton(pane, info.id, strip, info.image, info.tooltip, info.style);
    }
    // Must follow the loop: it checks only that the rotate button exists, then also uses the
    // group, combine and crop buttons.
    refreshTooltips();
    return 0;
}

void ArrangePane::OnSize(UINT, int cx, int cy)
{
    // A size can arrive before OnCreate has made the controls, and a collapsed pane has no room to
    // lay out.
    if (cx <= 0 || cy <= 0 || !m_slider)
        return;
    const int w = QFontMetrics(QApplication::font()).horizontalAdvance(LoadResString(2999));
    // The slider starts 8 pixels after the label and ends 12 before the right edge, since (w + 20)
    // + (cx - w - 32) is cx - 12.
    m_slider->MoveWindow(w + 20, 12, cx - w - 32, 14);
    m_label->setGeometry(12, 11, w, 15);
    // Each row is six buttons of 30 and a split button of 40, 220 in all, and is centred. At the
    // pane's width of 250, x0 is 15 and the rows end at 235.
    const int x0 = static_cast<int>((cx - 220) * 0.5);
    for (int i = 0; i < 6; ++i)
        m_buttons[static_cast<size_t>(i)]->setGeometry(x0 + 30 * i, 32, 30, 30);
    GetButton(kRotate)->setGeometry(x0 + 180, 32, 40, 30);
    const int second[6] = {kGroup, kConvertToCurves, kAdd, kSubtract, kIntersect, kCombine};
    for (int i = 0; i < 6; ++i)
        GetButton(second[i])->setGeometry(x0 + 30 * i, 66, 30, 30);
    GetButton(kCropClip)->setGeometry(x0 + 180, 66, 40, 30);
}

DockPaneButton* ArrangePane::GetButton(int id) const
{
    // Gives null for an unknown id, and for every id until OnCreate has filled m_buttons.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (kArrangeButtons[i].id == id)
            return m_buttons[i];
    }
    return nullptr;
}

void ArrangePane::OnUpdatePane(int hint, OCObject*)
{
    // Hints that come while the pane is hidden are dropped, not stored; OnPaneShown makes up for
    // them with a full refresh.
    if (!IsPaneShowing() || !GetDocument() || !GetView())
        return;
    // DeferWhileScripted is asked last, so a hint that does not concern this pane never requests a
    // deferred refresh.
    if ((isArrangeSelectionHint(hint) || hint == kNewDocumentHint) && !DeferWhileScripted())
        UpdateArrangeControls();
}

void ArrangePane::OnDeferredRefresh()
{
    // Tested again because the pane may have been hidden, or lost its document or view, since the
    // refresh was put off.
    if (IsPaneShowing() && GetDocument() && GetView())
        UpdateArrangeControls();
}

void ArrangePane::OnPaneShown()
{
    UpdateArrangeControls();
}

ArrangeSelectionFacts ArrangePane::readSelection() const
{
    ArrangeSelectionFacts facts;
    // Not checked for null here: UpdateArrangeControls, the caller, has already done so.
    CVantilDoc* document = GetDocument();
    CSelection* selection = document->GetSelection();
    facts.count = selection->GetCount();
    if (facts.count == 0)
        return facts;
    facts.webObject = selection->HasWebObject(true, true);
    facts.guideOverlay = selection->HasGuideOverlay();
    facts.locked = selection->HasLockedObject();
    facts.stencil = selection->HasStencil();
    facts.stateObject = selection->HasStateObject();
    facts.keyframedInAnimation = document->IsKeyframeAnimation() && selection->HasKeyframedObject();
    facts.keyCamera = selection->HasKeyCamera();
    // Indexed by depth kind, not by button; the rules translate with kArrangeDepthKinds.
    for (int kind = 0; kind < 4; ++kind)
        facts.canDepth[kind] = CanChangeSelectionDepth(kind, *selection);
    // The slider describes one object among its siblings, so z order and sibling count are read
    // only for a single selection. An object inside a container counts that container's objects,
    // otherwise its layer's. If neither can be found, siblings keeps its default.
    if (facts.count == 1) {
        const CPtr<CBaseDo>& object = selection->GetObjects().front();
        facts.zOrder = object->GetZOrder();
        if (const CPtr<CBaseDo> parent = object->GetParent()) {
            if (auto* container = dynamic_cast<CContainerDo*>(parent.get()))
                facts.siblings = static_cast<int>(container->GetObjects().size());
        } else if (CLayer* layer = object->GetLayerLink()) {
            facts.siblings = layer->GetObjectCount();
        }
    }
    facts.kind = static_cast<int>(CGroupCt::ClassifySelection(selection));
    facts.canGroup = selection->CanGroupObjects();
    facts.allClosedFilled = arrangeAllClosedFilled(*selection);
    facts.convertible = arrangeConvertible(*selection);
    return facts;
}

void ArrangePane::UpdateArrangeControls()
{
    if (!GetDocument() || !m_slider)
        return;
    // The old modes go in so that a selection that does not settle a mode leaves that button's
    // meaning as it was.
    const ArrangeControlStates states = ComputeArrangeControlStates(readSelection(), m_modes);
    // Stored before refreshTooltips, which picks its texts from m_modes.
    m_modes = states.modes;
    for (int i = 0; i < 4; ++i)
        m_buttons[static_cast<size_t>(i)]->setEnabled(states.depth[i]);
    GetButton(kFlipHorizontal)->setEnabled(states.flip);
    GetButton(kFlipVertical)->setEnabled(states.flip);
    GetButton(kRotate)->setEnabled(states.rotate);
    GetButton(kGroup)->setEnabled(states.group);
    GetButton(kCombine)->setEnabled(states.combine);
    GetButton(kCropClip)->setEnabled(states.crop);
    GetButton(kConvertToCurves)->setEnabled(states.convert);
    for (const int id : {kAdd, kSubtract, kIntersect})
        GetButton(id)->setEnabled(states.boolean);
    switch (states.slider) {
    case ArrangeControlStates::Slider::Intermediate:
        m_slider->SetIntermediate(true);
        m_slider->EnableWindow(FALSE);
        break;
    case ArrangeControlStates::Slider::Range:
        m_slider->SetIntermediate(false);
        m_slider->EnableWindow(TRUE);
        m_slider->SetValues(0, states.sliderMaximum, states.sliderPosition);
        break;
    // Neither value nor enabled state is touched, so the slider keeps showing what it last had.
    case ArrangeControlStates::Slider::Unchanged:
        break;
    }
    refreshTooltips();
}

void ArrangePane::refreshTooltips()
{
    // No buttons exist before OnCreate.
    if (!GetButton(kRotate))
        return;
    const QString rotate = PaneTooltip(2748) + QLatin1Char(' ') + LoadResString(kArrangeRotateChoices[m_rotateChoice].nameId);
    GetButton(kRotate)->SetTooltips(rotate, rotate);
    // The text names what the next click does, so it uses the same flag that OnGroupButton tests.
    GetButton(kGroup)->SetTooltips(PaneTooltip(m_modes.group ? 2749 : 2765));
    GetButton(kCombine)->SetTooltips(PaneTooltip(m_modes.combine ? 2750 : 2766));
    const QString crop = PaneTooltip(m_modes.crop ? kArrangeCropChoices[m_cropChoice].tooltip : kArrangeUncropTooltip);
    GetButton(kCropClip)->SetTooltips(crop, crop);
}

void ArrangePane::runTarget(UINT command)
{
    SendViewCommand(GetView(), command);
}

void ArrangePane::OnDepthButton(UINT id)
{
    // The control ids are consecutive: kBackOne, 2744, gives index 2 and sends 32796.
    const int index = static_cast<int>(id) - kBringToFront;
    if (index >= 0 && index < 4)
        runTarget(kArrangeDepthCommands[index]);
}

void ArrangePane::OnFlipHorizontal()
{
    if (CVantilDoc* document = GetDocument())
        document->DoCommand(MakePtr<CCmdFlip>(0));
}

void ArrangePane::OnFlipVertical()
{
    if (CVantilDoc* document = GetDocument())
        document->DoCommand(MakePtr<CCmdFlip>(1));
}

void ArrangePane::rotateByChoice()
{
    if (CVantilDoc* document = GetDocument())
        document->DoCommand(MakePtr<CCmdRotate>(OCAngle(kArrangeRotateChoices[m_rotateChoice].angle), 0));
}

void ArrangePane::OnRotateButton()
{
    DockPaneButton* button = GetButton(kRotate);
    // A click on the button's face repeats the current choice; only the arrow opens the menu.
    if (!button->WasMenuPressed()) {
        rotateByChoice();
        return;
    }
    QMenu menu;
    for (int i = 0; i < 9; ++i) {
        QAction* item = menu.addAction(LoadResString(kArrangeRotateChoices[i].nameId));
        item->setCheckable(true);
        item->setChecked(i == m_rotateChoice);
        item->setData(kArrangeRotateChoices[i].command);
    }
    // exec returns null when the menu is dismissed, and then nothing rotates and the choice stays.
    if (QAction* chosen = menu.exec(button->mapToGlobal(button->rect().bottomLeft())))
        ChooseRotation(chosen->data().toUInt());
}

void ArrangePane::ChooseRotation(UINT command)
{
    const int choice = ArrangeRotateChoiceOf(static_cast<int>(command));
    if (choice < 0)
        return;
    // Set before rotateByChoice, which reads it. The tooltip needs its own refresh here because
    // rotating does not run UpdateArrangeControls directly.
    m_rotateChoice = choice;
    rotateByChoice();
    refreshTooltips();
}

void ArrangePane::OnGroupButton()
{
    runTarget(m_modes.group ? ID_ARRANGE_GROUP : ID_ARRANGE_GROUP + 1);
    // Grouping changes what the button should offer next, so the modes are worked out again at
    // once instead of waiting for a hint.
    UpdateArrangeControls();
}

void ArrangePane::OnConvertToCurves()
{
    runTarget(32845);
}

void ArrangePane::OnCombineButton()
{
    runTarget(m_modes.combine ? ID_ARRANGE_COMBINE : ID_ARRANGE_COMBINE + 1);
    UpdateArrangeControls();
}

void ArrangePane::OnCropButton()
{
    DockPaneButton* button = GetButton(kCropClip);
    if (!button->WasMenuPressed()) {
        applyCrop();
        return;
    }
    QMenu menu;
    for (int i = 0; i < 4; ++i) {
        if (i == 2)
            menu.addSeparator();
        QAction* item = menu.addAction(PaneTooltip(kArrangeCropChoices[i].tooltip));
        item->setCheckable(true);
        item->setChecked(i == m_cropChoice);
        // While the button stands for uncrop, the entries can be seen but not picked; a click on
        // the face still uncrops.
        item->setEnabled(m_modes.crop);
        item->setData(kArrangeCropChoices[i].command);
    }
    if (QAction* chosen = menu.exec(button->mapToGlobal(button->rect().bottomLeft())))
        ChooseCrop(chosen->data().toUInt());
}

void ArrangePane::ChooseCrop(UINT command)
{
    for (int i = 0; i < 4; ++i) {
        if (kArrangeCropChoices[i].command == command) {
            // The choice is kept even in uncrop mode, where applyCrop sends kCmdUncrop instead of
            // the entry's command. UpdateArrangeControls then refreshes the tooltip.
            m_cropChoice = i;
            applyCrop();
            return;
        }
    }
}

void ArrangePane::applyCrop()
{
    runTarget(m_modes.crop ? kArrangeCropChoices[m_cropChoice].targetCommand : kCmdUncrop);
    UpdateArrangeControls();
}

void ArrangePane::OnBooleanButton(UINT id)
{
    // Relies on the view's three commands following the button order: kSubtract, 2754, sends
    // ID_ARRANGE_JOIN_ADD + 1.
    runTarget(ID_ARRANGE_JOIN_ADD + (id - kAdd));
}

void ArrangePane::OnDepthSlider()
{
    CVantilDoc* document = GetDocument();
    // The slider's range was built from one object's siblings, so its position means nothing for
    // any other count.
    if (!document || !m_slider || document->GetSelection()->GetCount() != 1)
        return;
    // The position is a z order as it stands, on the same zero-based scale that
    // UpdateArrangeControls gave to SetValues.
    document->DoCommand(MakePtr<CCmdDepth>(m_slider->GetPosition()));
}
