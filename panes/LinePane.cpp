/*
 * Shows the line of the selected objects, or of the document's defaults when nothing is selected,
 * and turns the pane's controls into edits of it. Hints lead through OnUpdatePane to
 * RefreshFromSelection, which picks a style and has ShowLineStyle set the controls from it. In the
 * other direction a control's handler fills a style with the one value that changed and sends it
 * to the view with a mask, after which the pane reads the result back. Dragging the weight or
 * offset slider changes the objects directly: their old values are saved first and put back before
 * the real command is sent or when the drag is abandoned. Two flags keep these paths apart:
 * m_showing mutes the weight slider while code sets it, and m_redrawing mutes the hints that a
 * live change broadcasts.
 */
#include "panes/LinePane.h"

#include "commands/AttributeWalk.h"
#include "controls/AttributeNotify.h"
#include "controls/VantilDashEdit.h"
#include "dialogs/LinePaneFillSwatchFlyout.h"
#include "document/BroadcastCodes.h"
#include "document/CommandRouting.h"
#include "document/DrawingScale.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/StrokeBrushManager_App.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/FilledDo.h"
#include "objects/PortholeDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/DockPaneButton.h"
#include "panes/LineStylePreview.h"
#include "panes/PaneSupport.h"
#include "platform/ui/ComboWidth.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCUnit.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/OUIUnitSlidingSpinningEdit.h"
#include "platform/ui/OUIUnitSpinningEdit.h"
#include "render/ViewRedrawHint.h"
#include "tools/BaseMt.h"
#include "tools/PaintbrushMt.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace {

// The names a screen reader announces for the line end lists, which show only pictures.
constexpr UINT kIdsLineStartName = 62033;
constexpr UINT kIdsLineEndName = 62034;


constexpr UINT kLinePaneTitle = 33298;
// Widths and offsets are held in internal units, 1000 to the point, so a line of half a point has
// the width 500.
constexpr double kUnitsPerPoint = 1000.0;
constexpr int kPreviewLineWidth = 3;
// Gives the order of the entries in both line end lists. The type itself is stored as item data,
// so look an entry up with findData and not by its index. None has to stay first, because
// ShowLineStyle falls back to entry 0 for a type the list lacks.
constexpr int kEndItems[] = {LineEnd::None,       LineEnd::Arrow, LineEnd::NarrowArrow, LineEnd::BarbedArrow,
                             LineEnd::Tail,       LineEnd::Dot,   LineEnd::Box,         LineEnd::Diamond,
                             LineEnd::Bar};
constexpr UINT kCustomDashText = 1127;
// The dash field: as many boxes of its size as its width holds.
constexpr int kDashFieldWidth = 120;
constexpr int kDashBoxSize = 12;
constexpr double kLayoutFontPoints = 8.0;

// The id is the button's control id, and image is its place in the picture strip. The tables below
// run in step with the button arrays: buildButtons reads entry i for button i, so a table must
// have at least as many entries as its array.
struct ButtonInfo {
    int id;
    int image;
};
// In the order the style buttons stand, no line first.
constexpr ButtonInfo kStyleButtons[] = {{LinePane::kNoLine, 0},       {LinePane::kSolidLine, 1},
                                        {LinePane::kDashedLine, 2},   {LinePane::kDoubleLine, 3},
                                        {LinePane::kCalligraphicLine, 4}, {LinePane::kBrushStroke, 5},
                                        {LinePane::kEdgeEffect, 6}};
// Round, extended, flat, projecting: the order they stand in, with the cap each sets.
constexpr struct {
    int id;
    int image;
    // The value OnCap hands to SetCap and ShowLineStyle compares with GetCap to check the button.
    // It follows neither the button's position nor its image, so keep the three numbers of an
    // entry together when reordering.
    int cap;
} kCapButtons[] = {{LinePane::kCapRound, 2, 2}, {LinePane::kCapExtended, 0, 1}, {LinePane::kCapFlat, 1, 0},
                   {LinePane::kCapProjecting, 6, 3}};
// Bevelled, sharp, round, with the join each sets.
constexpr struct {
    int id;
    int image;
    // Used with SetJoin and GetJoin in the same way as the caps above; the bevel button stands
    // first but sets join 2.
    int join;
} kJoinButtons[] = {{LinePane::kJoinBevel, 3, 2}, {LinePane::kJoinSharp, 4, 0}, {LinePane::kJoinRound, 5, 1}};

// Tells which hints end a live drag, because the selection, its objects or the view may no longer
// be those whose values were saved. OnUpdatePane asks this before it looks at the pane's
// visibility, so a hidden pane puts its previewed values back too.
bool endsLinePreview(int hint)
{
    return hint == Broadcast::FullReset || hint == Broadcast::SelectionChanging || hint == Broadcast::SelectionChanged
           || hint == Broadcast::ObjectsRemoving || hint == Broadcast::ObjectsRemoved
           || hint == Broadcast::DocModelReplaced || hint == Broadcast::ViewActivated
           || hint == Broadcast::DocumentClosing;
}

// Tells which hints can change what the pane has to show. ObjectsEdited is among them but does not
// end a preview, so the two lists are not interchangeable.
bool isLineSelectionHint(int hint)
{
    return hint == Broadcast::FullReset || hint == Broadcast::SelectionChanged || hint == Broadcast::ObjectsEdited
           || hint == Broadcast::ViewActivated || hint == Broadcast::PaletteChanged
           || hint == Broadcast::DocumentOpened || hint == VNDockPane::kNewDocumentHint;
}

// Reads a width from a version setting. A setting that is no whole number, or is zero or negative,
// yields the fallback: "70" gives 70, while "wide" or "-3" gives the fallback.
int versionWidth(const char* macro, int fallback)
{
    bool ok = false;
    const int width = OCVersionString(QString::fromLatin1(macro)).trimmed().toInt(&ok);
    return ok && width > 0 ? width : fallback;
}

// The first picture frame of the selection, else its first filled object, containers entered depth first.
CBaseDo* firstLineObject(const CSelection& selection)
{
    CBaseDo* filled = nullptr;
    CBaseDo* frame = nullptr;
    // A std::function rather than auto, since the lambda has to call itself for the children of a
    // container.
    std::function<void(const CPtr<CBaseDo>&)> visit = [&](const CPtr<CBaseDo>& object) {
        if (frame || !object)
            return;
        if (auto* porthole = dynamic_cast<CPortholeDo*>(object.get())) {
            frame = porthole;
            return;
        }
        // The first filled object is only remembered and the walk goes on, because a picture frame
        // found later still wins. For a group of a rectangle followed by a frame the result is the
        // frame; without the frame it is the rectangle.
        if (auto* own = dynamic_cast<CFilledDo*>(object.get()); own && !filled)
            filled = own;
        if (const CPtr<CContainerDo> container = object->AsContainer())
            for (int i = 0; i < container->GetCount(); ++i)
                visit(container->GetChild(i));
    };
    for (const CPtr<CBaseDo>& object : selection.GetObjects())
        visit(object);
    return frame ? frame : filled;
}

std::unique_ptr<OrvexGDI::CLineStyleDashed> dashedWith(const std::vector<double>& segments)
{
    auto dashed = std::make_unique<OrvexGDI::CLineStyleDashed>();
    dashed->SetSegmentSpacing(segments);
    return dashed;
}

// Runs a callback on a double click in the widget it is installed on. The parent owns the filter,
// so it lives as long as the field it watches.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> onDoubleClick)
        : QObject(parent), m_onDoubleClick(std::move(onDoubleClick))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_onDoubleClick();
            // Returning true keeps the double click from the watched widget, so the dash field
            // does not also toggle a box for it. The first click of the pair has already reached
            // the field as an ordinary press.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onDoubleClick;
};

} // namespace

// One command range brings the buttons to OnButton, so a new button's id must lie between
// kJoinSharp and kCapProjecting to be heard there. The offset field has two stages: the beginning
// and the steps of a slide go to the live preview, the end of a slide and a committed value go to
// the commit.
BEGIN_MESSAGE_MAP(LinePane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_COMMAND_RANGE(LinePane::kJoinSharp, LinePane::kCapProjecting, &LinePane::OnButton)
    ON_NOTIFY_RANGE(OUIUnitSpinningEdit::kNotifyCommitted, LinePane::kAngleField, LinePane::kAngleField,
                    &LinePane::OnFieldCommitted)
    ON_NOTIFY_RANGE(OUIUnitSpinningEdit::kNotifyCommitted, LinePane::kMitreField, LinePane::kMitreField,
                    &LinePane::OnFieldCommitted)
    ON_NOTIFY(OUIUnitSpinningEdit::kNotifySliding, LinePane::kOffsetField, &LinePane::OnOffsetNotify)
    ON_NOTIFY(OUIUnitSpinningEdit::kNotifySlideBegin, LinePane::kOffsetField, &LinePane::OnOffsetNotify)
    ON_NOTIFY(OUIUnitSpinningEdit::kNotifySlideEnd, LinePane::kOffsetField, &LinePane::OnOffsetCommit)
    ON_NOTIFY(OUIUnitSpinningEdit::kNotifyCommitted, LinePane::kOffsetField, &LinePane::OnOffsetCommit)
END_MESSAGE_MAP()

LinePane::LinePane() : VNDockPane(kPaneId, kLinePaneTitle, CSize(235, 247), CSize(235, 247), CSize(235, 247)) {}

// The focus connection's lambda holds this pane, so it is cut before the pane goes. When OnDestroy
// has already run, the saved lists are empty and the second CancelPreviews changes nothing.
LinePane::~LinePane()
{
    QObject::disconnect(m_focusWatch);
    CancelPreviews();
}

// ---- Windows ----

int LinePane::OnCreate(CREATESTRUCT*)
{
    // The order of the steps below matters: the font is set before the labels exist because layout
    // measures their texts, the screen reader names are read from finished labels, and the signals
    // are connected once all controls exist. Other methods test m_weightSlider to learn whether
    // the children have been built.
    SetAsFixedSize(true);
    // The pane's fixed layout is drawn for an 8-point interface font; a larger desktop font would cut its labels.
    QFont font = GetWidget()->font();
    // A font sized in pixels reports a point size of -1 and is left alone here.
    if (font.pointSizeF() > kLayoutFontPoints) {
        font.setPointSizeF(kLayoutFontPoints);
        GetWidget()->setFont(font);
    }
    buildButtons();
    buildCombos();
    buildFields();
    nameFieldsForScreenReaders();
    // The main window's style sheet gives every child the desktop's font again unless the child has its own.
    for (QWidget* child : GetWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(GetWidget()->font());
    connectChildren();
    m_weightSlider->setRange(0, SliderLastPosition(weightRuns()));
    // The children are placed now too: a tab made while its window already has its size hears of no resize.
    if (const QWidget* pane = GetWidget(); pane->width() > 0 && pane->height() > 0)
        layout(pane->width(), pane->height());
    return 0;
}

void LinePane::buildButtons()
{
    QWidget* pane = GetWidget();
    const QImage styles = LoadPaneStrip("Line/Styles");
    const QImage joinsAndCaps = LoadPaneStrip("Line/Joins & Caps");
    for (size_t i = 0; i < m_styleButtons.size(); ++i) {
        m_styleButtons[i] = MakePaneButton(pane, kStyleButtons[i].id, styles, kStyleButtons[i].image,
                                           static_cast<UINT>(kStyleButtons[i].id));
        m_styleButtons[i]->setCheckable(true);
    }
    for (size_t i = 0; i < m_capButtons.size(); ++i) {
        m_capButtons[i] = MakePaneButton(pane, kCapButtons[i].id, joinsAndCaps, kCapButtons[i].image,
                                         static_cast<UINT>(kCapButtons[i].id));
        m_capButtons[i]->setCheckable(true);
    }
    for (size_t i = 0; i < m_joinButtons.size(); ++i) {
        m_joinButtons[i] = MakePaneButton(pane, kJoinButtons[i].id, joinsAndCaps, kJoinButtons[i].image,
                                          static_cast<UINT>(kJoinButtons[i].id));
        m_joinButtons[i]->setCheckable(true);
    }
    m_separator = MakePaneButton(pane, 0, styles, -1, 0, DockPaneButton::kSeparator);
    // Labels made invisible belong to kinds of line with controls of their own, such as the nib
    // angle or the flow; ShowLineStyle shows them when such a line is displayed.
    const auto label = [pane](UINT text, bool visible) {
        auto* made = new QLabel(LoadResString(text), pane);
        made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        made->setVisible(visible);
        return made;
    };
    m_capLabel = label(144, true);
    m_joinLabel = label(142, true);
    m_mitreLabel = label(146, true);
    m_dashLabel = label(145, true);
    m_angleLabel = label(147, false);
    m_flowLabel = label(2704, false);
    m_flowLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_offsetLabel = label(2867, true);
    const auto box = [pane](UINT text, bool visible) {
        auto* made = new QCheckBox(LoadResString(text), pane);
        made->setVisible(visible);
        return made;
    };
    m_scaleBox = box(134, true);
    m_behindBox = box(135, true);
    m_innerEdgeBox = box(1116, false);
    m_brushPreview = new QLabel(pane);
    m_brushPreview->hide();
}

void LinePane::buildCombos()
{
    QWidget* pane = GetWidget();
    m_weightSlider = new QSlider(Qt::Horizontal, pane);
    m_weightSlider->setObjectName(QStringLiteral("lineWeightSlider"));
    // Without keyboard focus the slider can be dragged while the weight box is being edited, and
    // pressing it does not fire that box's editingFinished.
    m_weightSlider->setFocusPolicy(Qt::NoFocus);
    m_weightCombo = new QComboBox(pane);
    m_weightCombo->setObjectName(QStringLiteral("lineWeightCombo"));
    m_weightCombo->setEditable(true);
    // A typed weight must not become a list entry: the entries carry their weight as item data,
    // which a typed text would lack.
    m_weightCombo->setInsertPolicy(QComboBox::NoInsert);
    // Completing typed text from the list would turn a typed "6" into "64 pt".
    m_weightCombo->setCompleter(nullptr);
    fillWeightPresets();

    const QSize iconSize(80, 12);
    m_dashCombo = new QComboBox(pane);
    m_dashCombo->setObjectName(QStringLiteral("dashPatternList"));
    m_dashCombo->setIconSize(iconSize);
    // Entries stand in the order of DashPresets(), so an entry's index is also the preset's index.
    // The handlers rely on this, and on the entry added after the loop being the last one.
    for (const std::vector<double>& pattern : DashPresets())
        m_dashCombo->addItem(QIcon(QPixmap::fromImage(RenderLineStylePreview(*dashedWith(pattern), iconSize, 2.0))),
                             QString());
    // The last entry stands for a pattern of the person's own, set in the dash field's boxes.
    m_dashCombo->addItem(LoadResString(kCustomDashText));
    m_doubleCombo = new QComboBox(pane);
    m_doubleCombo->setObjectName(QStringLiteral("doubleLineList"));
    m_doubleCombo->setIconSize(iconSize);
    // The patterns start at 1, one ahead of the list index, so the number is stored as item data.
    // Zero is left out because it means a line that is not doubled.
    for (int pattern = 1; pattern <= OrvexGDI::CLineStyle::kMaxDoubleLine; ++pattern) {
        OrvexGDI::CLineStyleSolid solid;
        solid.SetDoubleLine(pattern);
        m_doubleCombo->addItem(QIcon(QPixmap::fromImage(RenderLineStylePreview(solid, iconSize, 8.0))), QString(),
                               pattern);
    }
    const QSize endSize(40, 12);
    for (const bool start : {true, false}) {
        auto* combo = new QComboBox(pane);
        combo->setObjectName(start ? QStringLiteral("lineStartList") : QStringLiteral("lineEndList"));
        combo->setIconSize(endSize);
        for (const int type : kEndItems)
            combo->addItem(QIcon(QPixmap::fromImage(RenderLineEndPreview(type, start, endSize))), QString(), type);
        (start ? m_startCombo : m_endCombo) = combo;
    }
    // The pattern's boxes: each a dash or a gap one dash unit long.
    m_dashField = new CVantilDashEdit(kDashFieldWidth, kDashBoxSize, pane);
    m_dashField->setObjectName(QStringLiteral("dashPatternField"));
    // A double click in the dash field makes the line solid again.
    m_dashField->installEventFilter(new DoubleClickFilter(m_dashField, [this] { OnStyleButton(kSolidLine); }));
}

// Creates the four number fields. The angle and flow fields lack WS_VISIBLE because they belong to
// calligraphic lines and brush strokes; ShowLineStyle brings them up. The rectangles are empty
// here, since layout places the fields.
void LinePane::buildFields()
{
    const DWORD style = WS_CHILD | WS_VISIBLE;
    m_mitre = std::make_unique<OUIUnitSpinningEdit>(-1);
    m_mitre->Create(style, CRect(), this, kMitreField);
    m_mitre->SetUnit({OCUnit::kDecimal, 1.0});
    m_mitre->SetRange(OCUnit(0.0, OCUnit::kDecimal), OCUnit(OrvexGDI::CLineStyle::kMaxMitre, OCUnit::kDecimal));
    m_mitre->SetPrecision(0, 0);
    m_angle = std::make_unique<OUIUnitSpinningEdit>(-1);
    m_angle->Create(WS_CHILD, CRect(), this, kAngleField);
    m_angle->SetUnit({OCUnit::kDegrees, 1.0});
    m_angle->SetRange(OCUnit(0.0, OCUnit::kDegrees), OCUnit(179.0, OCUnit::kDegrees));
    m_angle->SetPrecision(0, 2);
    m_flow = std::make_unique<OUIUnitSlidingSpinningEdit>(-1);
    m_flow->Create(WS_CHILD, CRect(), this, kFlowField);
    m_flow->SetUnit({OCUnit::kPercent, 1.0});
    m_flow->SetRange(OCUnit(0.0, OCUnit::kPercent), OCUnit(100.0, OCUnit::kPercent));
    m_offset = std::make_unique<OUIUnitSlidingSpinningEdit>(0);
    m_offset->Create(style, CRect(), this, kOffsetField);
    m_offset->SetUnit({OCUnit::kPoints, 1.0});
    m_offset->SetRange(OCUnit(-128.0, OCUnit::kPoints), OCUnit(128.0, OCUnit::kPoints));
    m_offset->SetPrecision(0, 2);
    m_offset->SetValue(OCUnit(0.0, OCUnit::kPoints));
    for (const double sticky : {0.0})
        m_offset->AddStickyValue(sticky, 0.5);
    // Fine steps around no offset, coarse ones towards the ends.
    m_offset->SetSliderPositions([](int position) { return SliderValueAt(OffsetSliderRuns(), position); },
                                 [](double value) { return SliderPositionOf(OffsetSliderRuns(), value); },
                                 SliderLastPosition(OffsetSliderRuns()));
}

void LinePane::connectChildren()
{
    QWidget* pane = GetWidget();
    // valueChanged also fires when code moves the slider, and m_showing filters that out. A change
    // while the slider is not held, as from the wheel, is sent as an edit at once; a change during
    // a drag only previews.
    QObject::connect(m_weightSlider, &QSlider::valueChanged, pane, [this](int) {
        if (!m_showing)
            OnWeightSlider(!m_weightSlider->isSliderDown());
    });
    // Ends a drag. Pressing and releasing without moving leaves no preview and the same position,
    // so no edit is sent and no needless undo step appears.
    QObject::connect(m_weightSlider, &QSlider::sliderReleased, pane, [this] {
        if (IsPreviewing() || m_weightSlider->value() != SliderPositionOf(weightRuns(), m_shownWeight))
            OnWeightSlider(true);
    });
    QObject::connect(m_weightCombo, &QComboBox::activated, pane, [this](int index) {
        OnLineWeight(m_weightCombo->itemData(index).toDouble());
    });
    QObject::connect(m_weightCombo->lineEdit(), &QLineEdit::editingFinished, pane, [this] {
        // A text without its own unit is read in the pane's current weight unit. What cannot be
        // parsed, or is not finite, is replaced by the weight last shown.
        OCUnit typed;
        if (!typed.ParseUnits(m_weightCombo->currentText().trimmed(), m_weightUnit)
            || !std::isfinite(typed.GetValue())) {
            showWeight(m_shownWeight);
            return;
        }
        // A negative entry counts as 0. Since editingFinished also comes when the box merely loses
        // focus, a weight equal to the shown one is dropped here instead of being sent as an edit.
        const double weight = std::max(0.0, typed.GetValue(OCUnit::kInternal));
        if (std::fabs(weight - m_shownWeight) > 1e-6)
            OnLineWeight(weight);
    });
    QObject::connect(m_dashCombo, &QComboBox::activated, pane, [this](int index) {
        // The last entry, for an own pattern, has an index equal to the number of presets and so
        // sends nothing; its pattern comes from the boxes of the dash field.
        const auto& presets = DashPresets();
        if (index >= 0 && index < static_cast<int>(presets.size()))
            SendLineStyleEdit(*dashedWith(presets[static_cast<size_t>(index)]), LineChange::Kind);
    });
    QObject::connect(m_doubleCombo, &QComboBox::activated, pane, [this](int index) {
        // Starts from the shown weight but from no less than one point: a shown weight of 250, or
        // the -1 that stands for differing weights, becomes 1000.
        OrvexGDI::CLineStyleSolid solid(std::max(m_shownWeight, kUnitsPerPoint));
        solid.SetDoubleLine(m_doubleCombo->itemData(index).toInt());
        SendLineStyleEdit(solid, LineChange::Kind);
    });
    for (const bool start : {true, false}) {
        QComboBox* combo = GetEndCombo(start);
        QObject::connect(combo, &QComboBox::activated, pane, [this, combo, start](int index) {
            OrvexGDI::CLineStyleSolid ends;
            const int type = combo->itemData(index).toInt();
            // Both ends are given the type, and the LineChange passed below says which of the two
            // is meant.
            ends.SetStartLineEnd(type);
            ends.SetFinishLineEnd(type);
            SendLineStyleEdit(ends, start ? LineChange::StartEnd : LineChange::FinishEnd);
        });
    }
    m_dashField->SetNotifyHandler([this](int) { OnDashPattern(); });
    QObject::connect(m_scaleBox, &QCheckBox::clicked, pane, [this] { sendNotify(kLineNotifyScaleWithObject); });
    QObject::connect(m_behindBox, &QCheckBox::clicked, pane, [this] { sendNotify(kLineNotifyBehindFill); });
    QObject::connect(m_innerEdgeBox, &QCheckBox::clicked, pane, [this] { sendNotify(kLineNotifySwitchEdgeSide); });
    m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, pane,
                                    [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

void LinePane::OnSize(UINT, int cx, int cy)
{
    if (cx < 1 || cy < 1 || !m_weightSlider)
        return;
    layout(cx, cy);
}

// Places the children from the pane's width; the vertical positions are fixed. At a width of 235,
// L is 12, R is 223 and the middle t is 117. The start list then covers 12 to 69, the middle lists
// 73 to 162 and the end list 166 to 223, which leaves gaps of 4.
void LinePane::layout(int cx, int)
{
    // Each label is as wide as the version's setting, or as its text needs in its own font when that is more.
    const auto fit = [](const char* macro, int fallback, const QLabel& label) {
        return std::max(versionWidth(macro, fallback), label.fontMetrics().horizontalAdvance(label.text()) + 4);
    };
    const auto fitBox = [](const char* macro, int fallback, const QCheckBox& box) {
        return std::max(versionWidth(macro, fallback), box.sizeHint().width());
    };
    const int capW = fit("%=LinePaneCAPLabelWidth%", 25, *m_capLabel);
    const int joinW = fit("%=LinePaneJoinLabelWidth%", 25, *m_joinLabel);
    const int innerW = fitBox("%=LinePaneInnerEdgeLabelWidth%", 80, *m_innerEdgeBox);
    const int behindW = fitBox("%=LinePaneBehindLabelWidth%", 50, *m_behindBox);
    const int scaleW = fitBox("%=LinePaneScaleLabelWidth%", 51, *m_scaleBox);
    const int dashW = fit("%=LinePaneDashLabelWidth%", 64, *m_dashLabel);
    const int offsetW = fit("%=LinePaneOffsetLabelWidth%", 64, *m_offsetLabel);
    const int L = 12;
    const int R = cx - 12;
    const int t = (L + R) / 2;
    for (size_t i = 0; i < m_styleButtons.size(); ++i)
        m_styleButtons[i]->setGeometry(cx - 172 + 24 * static_cast<int>(i), 5, 24, 24);
    const QRect oldBackground = m_background;
    m_background = QRect(QPoint(4, 34), QPoint(cx - 4 - 1, 204 - 1));
    const int weightW = ComboWidthForTexts(*m_weightCombo, 55);
    m_weightSlider->setGeometry(2, 214, cx - weightW - 6, 20);
    m_weightCombo->setGeometry(cx - weightW - 4, 212, weightW, 22);
    m_startCombo->setGeometry(L, 43, 57, 22);
    m_endCombo->setGeometry(R - 57, 43, 57, 22);
    m_dashCombo->setGeometry(L + 61, 43, R - L - 122, 22);
    m_doubleCombo->setGeometry(L + 61, 43, R - L - 122, 22);
    // The same rectangle as the two lists above. OnPaint draws a sample here for kinds that show
    // neither list, so the three must be moved together.
    m_previewRect = QRect(L + 61, 43, R - L - 122, 22);
    // "Flow" can need more than its 22 pixels: the label widens leftwards and the brush preview gives way.
    const int flowW = std::max(22, m_flowLabel->fontMetrics().horizontalAdvance(m_flowLabel->text()) + 2);
    m_flow->MoveWindow(R - 66, 44, 66, 21);
    m_flowLabel->setGeometry(R - 69 - flowW, 47, flowW, 16);
    m_brushPreview->setGeometry(L, 41, R - L - 73 - flowW, 27);
    m_separator->setGeometry(L, 71, R - L, 1);
    m_capLabel->setGeometry(t - 8, 87, capW, 16);
    for (size_t i = 0; i < m_capButtons.size(); ++i)
        m_capButtons[i]->setGeometry(t + capW - 8 + 20 * static_cast<int>(i), 83, 20, 20);
    // The join buttons stand left of the middle. The caps to its right share their place with the
    // inner edge box and the angle field, which works because ShowLineStyle shows one of the three
    // at a time.
    for (size_t i = 0; i < m_joinButtons.size(); ++i)
        m_joinButtons[i]->setGeometry(t - 76 + 20 * static_cast<int>(i), 83, 20, 20);
    m_joinLabel->setGeometry(t - joinW - 80, 87, joinW, 16);
    m_innerEdgeBox->setGeometry(t + 6, 86, innerW, 16);
    m_angle->MoveWindow(t + 14, 84, 58, 20);
    m_angleLabel->setGeometry(L, 86, t - L + 6, 16);
    m_mitre->MoveWindow(t - 42, 116, 36, 20);
    m_mitreLabel->setGeometry(L, 118, t - L - 46, 16);
    // The positions of these two boxes depend on the kind of line as well as on the size, which is
    // why ShowLineStyle calls layout when the calligraphic button changes.
    const bool calligraphic = IsButtonPressed(kCalligraphicLine);
    const int scaleLeft = calligraphic ? t - 56 : t + 2;
    m_scaleBox->setGeometry(scaleLeft, 118, scaleW, 16);
    // A box wider than its setting moves left to stay inside the frame, as far as the scale box lets it.
    const int behindLeft = calligraphic ? t + 6 : std::max(scaleLeft + scaleW, std::min(t + 57, cx - 5 - behindW));
    m_behindBox->setGeometry(behindLeft, 118, behindW, 16);
    // The label and its field stand centred inside the frame; a label wider than its 64 pixels takes from the field.
    const int dashFieldW = std::min(150, R - L - dashW - 4);
    m_dashLabel->setGeometry(t - (dashW + dashFieldW + 4) / 2, 149, dashW, 18);
    m_dashField->setGeometry(t + (dashW + dashFieldW + 4) / 2 - dashFieldW, 145, dashFieldW, 20);
    m_offsetLabel->setGeometry(t - (offsetW + 104) / 2, 179, offsetW, 18);
    m_offset->MoveWindow(t + (offsetW + 104) / 2 - 100, 176, 93, 20);
    // The frame is painted by the pane itself, so both its old and its new place need repainting;
    // otherwise parts of the old frame could stay behind.
    if (oldBackground != m_background)
        GetWidget()->update(oldBackground.united(m_background));
}

void LinePane::OnPaint()
{
    QPainter* painter = GetPaintPainter();
    if (!painter || m_background.isEmpty())
        return;
    const QPalette palette = QApplication::palette();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(m_background).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // The kinds with no list of their own show a line of their kind where the lists stand.
    std::unique_ptr<OrvexGDI::CLineStyle> preview;
    // Dashed and double lines have a list over this rectangle, and brush strokes have their own
    // preview label, so for them no sample is made and painting ends after the frame. The style
    // made for no line is not drawn; it only carries the method on to the greyed box.
    if (IsButtonPressed(kSolidLine))
        preview = std::make_unique<OrvexGDI::CLineStyleSolid>(200.0);
    else if (IsButtonPressed(kCalligraphicLine))
        preview = std::make_unique<OrvexGDI::CLineStyleCalligraphic>(200.0);
    else if (IsButtonPressed(kNoLine))
        preview = std::make_unique<OrvexGDI::CLineStyleSolid>(200.0);
    if (!preview)
        return;
    // No line stands there greyed, as a list that offers nothing.
    const bool noLine = IsButtonPressed(kNoLine);
    painter->setPen(palette.color(noLine ? QPalette::Disabled : QPalette::Active, QPalette::Mid));
    painter->setBrush(palette.color(noLine ? QPalette::Disabled : QPalette::Active, QPalette::Base));
    painter->drawRect(QRectF(m_previewRect).adjusted(0.5, 0.5, -0.5, -0.5));
    if (noLine)
        return;
    const QImage line = RenderLineStylePreview(*preview, m_previewRect.size() - QSize(4, 4), kPreviewLineWidth);
    painter->drawImage(m_previewRect.topLeft() + QPoint(2, 2), line);
}

void LinePane::OnDestroy()
{
    QObject::disconnect(m_focusWatch);
    CancelPreviews();
}

// ---- Document and hints ----

void LinePane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // Previews must be ended before the base class switches over: putting values back goes through
    // GetDocument() and GetView(), which have to be the old ones still.
    if (document != GetDocument() || view != GetView())
        CancelPreviews();
    VNDockPane::SetDocumentView(document, view);
}

void LinePane::OnUpdatePane(int hint, OCObject*)
{
    // changeLive broadcasts redraw hints while it works on the objects. Without this test they
    // could come back here and end the preview that is just being drawn.
    if (m_redrawing)
        return;
    if (endsLinePreview(hint))
        CancelPreviews();
    QWidget* pane = GetWidget();
    // DeferWhileScripted stands last, so it is asked only for a hint that would really refresh a
    // visible pane.
    if (!pane || !pane->isVisible() || !isLineSelectionHint(hint) || DeferWhileScripted())
        return;
    RefreshFromSelection();
}

void LinePane::OnDeferredRefresh()
{
    if (QWidget* pane = GetWidget(); pane && pane->isVisible())
        RefreshFromSelection();
}

// Switches the unit in which weights are shown. The weights themselves stay in internal units, so
// the shown weight is kept and merely written anew. The presets and the slider's range are rebuilt
// before it is shown, because both may depend on the unit.
void LinePane::OnScaleChanged(const CDrawingScale& scale)
{
    const OCUnit::UnitId unit{scale.GetUnit().first, scale.GetUnit().second};
    if (unit == m_weightUnit || !m_weightSlider || !OCUnit::IsLengthType(unit.type))
        return;
    m_weightUnit = unit;
    fillWeightPresets();
    m_weightSlider->setRange(0, SliderLastPosition(weightRuns()));
    showWeight(m_shownWeight);
    // Texts in the new unit can be wider than the box.
    layout(GetWidget()->width(), GetWidget()->height());
}

void LinePane::fillWeightPresets()
{
    // Clearing and filling an editable list changes its current entry and text, which must not be
    // taken for input. The item data keeps the weight in internal units, so choosing an entry does
    // not depend on its rounded text.
    const QSignalBlocker block(m_weightCombo);
    m_weightCombo->clear();
    for (const double weight : LineWeightPresets(IsPixelWeights()))
        m_weightCombo->addItem(weightText(weight), weight);
}

// The slider's range, the value at a position and the position of a value have to be worked out
// from the same runs; taking them from here keeps the three in step.
const std::vector<SliderRun>& LinePane::weightRuns() const
{
    return WeightSliderRuns(IsPixelWeights());
}

QString LinePane::weightText(double weight) const
{
    // A negative weight stands for selected objects whose weights differ, and leaves the box
    // empty.
    if (weight < 0.0)
        return QString();
    // Points keep a decimal so that "0.5 pt" and "1.0 pt" line up; other units show what they need.
    const bool points = m_weightUnit.type == OCUnit::kPoints;
    return OCUnit(weight, OCUnit::kInternal).Format(m_weightUnit, points ? 1 : 0, points ? 2 : 3);
}

// ---- What the pane shows ----

bool LinePane::hasSelection() const
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    return selection && !selection->IsEmpty();
}

// Chooses the style to show. With nothing selected it is a default: the brush stroke's while the
// paintbrush is the active tool, else the ordinary line's. A single object, which may be a group,
// shows the line firstLineObject finds, and one without a line leaves the controls as they are.
// Several objects are compared below.
void LinePane::RefreshFromSelection()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    if (!view || !document || !m_weightSlider)
        return;
    const CObjectDefaults* defaults = document->GetObjectDefaults();
    if (!OC_VERIFY(defaults))
        return;
    const CSelection* selection = document->GetSelection();
    if (!selection || selection->IsEmpty()) {
        const bool brush = dynamic_cast<const CPaintbrushMt*>(AsBaseMt(view->GetMouseTool())) != nullptr;
        ShowLineStyle(brush ? defaults->GetLineStyleStroke() : defaults->GetLineStyle(0));
        return;
    }
    if (selection->GetObjects().size() == 1) {
        if (CBaseDo* object = firstLineObject(*selection); object && object->GetLineStyle())
            ShowLineStyle(object->GetLineStyle());
        return;
    }
    const auto* first = dynamic_cast<const CFilledDo*>(selection->GetObjects().front().get());
    if (first) {
        // Compares the first object's line with that of the other filled objects, passing over
        // objects of other kinds. The count is needed because allEqual is also true when there was
        // nothing to compare.
        bool allEqual = true;
        int compared = 0;
        for (size_t i = 1; i < selection->GetObjects().size(); ++i) {
            const auto* other = dynamic_cast<const CFilledDo*>(selection->GetObjects()[i].get());
            if (!other)
                continue;
            ++compared;
            const OrvexGDI::CLineStyle* a = first->GetLineStyle();
            const OrvexGDI::CLineStyle* b = other->GetLineStyle();
            if (!a || !b || !(*a == *b)) {
                allEqual = false;
                break;
            }
        }
        if (allEqual && compared > 0) {
            ShowLineStyle(first->GetLineStyle());
            return;
        }
        // The lines differ or there was nothing to compare with: the controls take the first
        // object's line, and showCommonWeight then replaces the weight and clears the two pattern
        // lists. It has to run second, or ShowLineStyle would overwrite its result.
        if (first->GetLineStyle())
            ShowLineStyle(first->GetLineStyle());
    }
    showCommonWeight();
}

// Shows the weight shared by the filled objects of the selection, which the caller has checked is
// not empty. Widths of 500 and 500 show 500; widths of 500 and 1000 give -1, that is an empty box
// and the slider at its start. Containers are not entered here.
void LinePane::showCommonWeight()
{
    double common = -1.0;
    bool found = false;
    for (const CPtr<CBaseDo>& object : GetDocument()->GetSelection()->GetObjects()) {
        const auto* filled = dynamic_cast<const CFilledDo*>(object.get());
        const OrvexGDI::CLineStyle* line = filled ? filled->GetLineStyle() : nullptr;
        if (!line)
            continue;
        if (!found) {
            common = line->GetWidth();
            found = true;
        } else if (std::fabs(line->GetWidth() - common) > 1e-6) {
            common = -1.0;
            break;
        }
    }
    const QSignalBlocker dash(m_dashCombo);
    const QSignalBlocker twin(m_doubleCombo);
    m_dashCombo->setCurrentIndex(-1);
    m_doubleCombo->setCurrentIndex(-1);
    showWeight(common);
}

void LinePane::showWeight(double weight)
{
    m_shownWeight = weight;
    const QSignalBlocker combo(m_weightCombo);
    // The entry is cleared before the text is set, because changing the current entry of an
    // editable list also rewrites its text.
    m_weightCombo->setCurrentIndex(-1);
    m_weightCombo->setEditText(weightText(weight));
    const bool wasShowing = std::exchange(m_showing, true);
    // While the person holds the slider it is not moved from under the pointer. The previous
    // m_showing is put back afterwards rather than false, since ShowLineStyle calls this with the
    // flag already set.
    if (!m_weightSlider->isSliderDown())
        m_weightSlider->setValue(SliderPositionOf(weightRuns(), std::max(weight, 0.0)));
    m_showing = wasShowing;
}

int LinePane::GetPressedStyle() const
{
    for (const DockPaneButton* button : m_styleButtons)
        if (button && button->isChecked())
            return ::GetDlgCtrlID(button);
    return 0;
}

bool LinePane::IsButtonPressed(int id) const
{
    const DockPaneButton* button = GetButton(id);
    return button && button->isChecked();
}

DockPaneButton* LinePane::GetButton(int id) const
{
    for (DockPaneButton* button : m_styleButtons)
        if (button && ::GetDlgCtrlID(button) == id)
            return button;
    for (DockPaneButton* button : m_capButtons)
        if (button && ::GetDlgCtrlID(button) == id)
            return button;
    for (DockPaneButton* button : m_joinButtons)
        if (button && ::GetDlgCtrlID(button) == id)
            return button;
    return nullptr;
}

QCheckBox* LinePane::GetBox(int id) const
{
    switch (id) {
    case kScaleBox: return m_scaleBox;
    case kBehindBox: return m_behindBox;
    case kInnerEdgeBox: return m_innerEdgeBox;
    default: return nullptr;
    }
}

// Checks the button with this id and unchecks the other style buttons; 0 matches none of them and
// so clears the row.
void LinePane::pressStyle(int id)
{
    for (DockPaneButton* button : m_styleButtons)
        button->setChecked(::GetDlgCtrlID(button) == id);
}

// Sets the controls from a style, where null counts as no line. The pressed style button serves as
// state: it is set early, and later steps, layout and OnPaint ask IsButtonPressed for the kind.
// Afterwards the kind is compared with the one before, so that enabling, repainting and laying out
// happen only when needed.
void LinePane::ShowLineStyle(const OrvexGDI::CLineStyle* style)
{
    if (!m_weightSlider)
        return;
    const bool wasShowing = std::exchange(m_showing, true);
    const bool noLineBefore = IsButtonPressed(kNoLine);
    const bool calligraphicBefore = IsButtonPressed(kCalligraphicLine);
    const bool solidBefore = IsButtonPressed(kSolidLine);
    pressStyle(0);
    {
        const QSignalBlocker offset(m_offset->GetWidget());
        if (!style || style->IsNone()) {
            showWeight(0.0);
            pressStyle(kNoLine);
            m_offset->SetValue(OCUnit(0.0, OCUnit::kPoints));
        } else {
            showWeight(style->GetWidth());
            m_offset->SetValue(OCUnit(style->GetOffset(), OCUnit::kInternal));
        }
    }
    const auto selectEnd = [](QComboBox* combo, int type) {
        const QSignalBlocker block(combo);
        // findData gives -1 for a type the list does not hold; the first entry, no line end, is
        // shown then.
        combo->setCurrentIndex(std::max(0, combo->findData(type)));
    };
    selectEnd(m_startCombo, style ? style->GetStartLineEnd() : 0);
    selectEnd(m_endCombo, style ? style->GetFinishLineEnd() : 0);
    if (style) {
        const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(style);
        const bool isStroke = stroke != nullptr;
        bool innerEdge = false;
        if (isStroke) {
            pressStyle(style->IsEdge() ? kEdgeEffect : kBrushStroke);
            m_flow->SetValue(OCUnit(stroke->GetFlow() * 100.0, OCUnit::kPercent));
            m_brushPreview->setPixmap(QPixmap::fromImage(RenderLineStylePreview(*style, m_brushPreview->size(), 8.0)));
            innerEdge = style->IsAlignInner();
        }
        m_flow->ShowWindow(isStroke ? SW_SHOW : SW_HIDE);
        m_brushPreview->setVisible(isStroke);
        m_flowLabel->setVisible(isStroke);
        const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(style);
        if (!isStroke) {
            // The double line is tested before the dashes, so a dashed style that is also doubled
            // is shown as double. Calligraphic lines press no button here; that follows further
            // down.
            if (style->GetDoubleLine() != 0) {
                pressStyle(kDoubleLine);
                const QSignalBlocker block(m_doubleCombo);
                m_doubleCombo->setCurrentIndex(m_doubleCombo->findData(style->GetDoubleLine()));
            } else if (dashed) {
                pressStyle(kDashedLine);
                const QSignalBlocker block(m_dashCombo);
                const int preset = FindDashPreset(dashed->GetSegmentSpacing());
                // A pattern that matches no preset selects the last entry, which stands for an own
                // pattern.
                m_dashCombo->setCurrentIndex(preset >= 0 ? preset : m_dashCombo->count() - 1);
            } else if (!style->IsNone() && !dynamic_cast<const OrvexGDI::CLineStyleCalligraphic*>(style)) {
                pressStyle(kSolidLine);
            }
        }
        {
            const QSignalBlocker scale(m_scaleBox);
            const QSignalBlocker behind(m_behindBox);
            const QSignalBlocker inner(m_innerEdgeBox);
            m_scaleBox->setChecked(style->IsScaleWithObject());
            m_behindBox->setChecked(style->IsBehindFill());
            m_innerEdgeBox->setChecked(innerEdge);
        }
        for (size_t i = 0; i < m_joinButtons.size(); ++i)
            m_joinButtons[i]->setChecked(kJoinButtons[i].join == style->GetJoin());
        for (size_t i = 0; i < m_capButtons.size(); ++i)
            m_capButtons[i]->setChecked(kCapButtons[i].cap == style->GetCap());
        m_mitre->SetValue(OCUnit(style->GetMitre(), OCUnit::kDecimal));
        const auto* calligraphic = dynamic_cast<const OrvexGDI::CLineStyleCalligraphic*>(style);
        if (calligraphic) {
            pressStyle(kCalligraphicLine);
            m_capLabel->hide();
            for (DockPaneButton* button : m_capButtons)
                button->hide();
            m_innerEdgeBox->hide();
            for (DockPaneButton* button : m_joinButtons)
                button->hide();
            m_joinLabel->hide();
            m_mitre->ShowWindow(SW_HIDE);
            m_mitreLabel->hide();
            m_angle->ShowWindow(SW_SHOW);
            m_angleLabel->show();
            m_dashCombo->hide();
            m_doubleCombo->hide();
            m_startCombo->show();
            m_endCombo->show();
            // The nib angle is stored in hundredths of a degree: 4500 is shown as 45. OnNibAngle
            // multiplies by 100 on the way back.
            m_angle->SetValue(OCUnit(calligraphic->GetNibAngle() / 100.0, OCUnit::kDegrees));
        } else {
            m_angle->ShowWindow(SW_HIDE);
            m_angleLabel->hide();
            m_mitre->ShowWindow(SW_SHOW);
            m_mitreLabel->show();
            m_dashCombo->setVisible(dashed != nullptr);
            m_doubleCombo->setVisible(IsButtonPressed(kDoubleLine));
            m_dashField->show();
            m_dashLabel->show();
            m_dashField->UpdateFromLine(*style);
            m_startCombo->setVisible(!isStroke);
            m_endCombo->setVisible(!isStroke);
            // A brush stroke along one edge has no use for caps here: the cap buttons give way to
            // the box that chooses the inner edge.
            const bool oneSided = isStroke && style->IsEdge();
            m_capLabel->setVisible(!oneSided);
            for (DockPaneButton* button : m_capButtons)
                button->setVisible(!oneSided);
            m_innerEdgeBox->setVisible(oneSided);
            for (DockPaneButton* button : m_joinButtons)
                button->show();
            m_joinLabel->show();
        }
        // Flow can be edited only for spray brushes. This is set on each display of a style, which
        // is why setLineControlsEnabled leaves the flow field out.
        const bool spray = stroke && stroke->GetStroke().IsSpray();
        m_flowLabel->setEnabled(!IsButtonPressed(kNoLine) && spray);
        m_flow->EnableWindow(!IsButtonPressed(kNoLine) && spray);
    }
    const bool noLine = IsButtonPressed(kNoLine);
    // A null style skipped the whole block above, so its controls are disabled even if no line was
    // already showing.
    if (noLine != noLineBefore || !style)
        setLineControlsEnabled(!noLine);
    if (noLine != noLineBefore || IsButtonPressed(kCalligraphicLine) != calligraphicBefore
        || IsButtonPressed(kSolidLine) != solidBefore)
        GetWidget()->update(m_previewRect);
    if (noLine != noLineBefore || IsButtonPressed(kCalligraphicLine) != calligraphicBefore) {
        CRect client;
        GetClientRect(&client);
        layout(client.Width(), client.Height());
    }
    m_showing = wasShowing;
}

// Enables or greys what makes no sense without a line. The style buttons, the weight slider and
// the weight box are not touched, so a line can still be given to an object that has none.
void LinePane::setLineControlsEnabled(bool enabled)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{m_startCombo, m_endCombo, m_dashCombo, m_doubleCombo,
                                                          m_scaleBox, m_behindBox, m_innerEdgeBox, m_mitreLabel,
                                                          m_dashField, m_dashLabel, m_capLabel, m_joinLabel,
                                                          m_angleLabel, m_brushPreview})
        widget->setEnabled(enabled);
    for (DockPaneButton* button : m_joinButtons)
        button->setEnabled(enabled);
    for (DockPaneButton* button : m_capButtons)
        button->setEnabled(enabled);
    m_mitre->EnableWindow(enabled);
    m_angle->EnableWindow(enabled);
    m_offset->EnableWindow(enabled);
}

// ---- Edits ----

bool LinePane::chainDefault() const
{
    // Tells whether the document's default line is a chain style; LinePaneMask takes this into
    // account when it chooses what an edit changes.
    const CVantilDoc* document = GetDocument();
    const CObjectDefaults* defaults = document ? document->GetObjectDefaults() : nullptr;
    return defaults && dynamic_cast<const OrvexGDI::CLineStyleChain*>(defaults->GetLineStyle(0)) != nullptr;
}

// Sends a style to the view with a mask of the attributes that count. Previews are cancelled
// first, so that the command finds the objects with their original values. The record only points
// to the caller's style, which must therefore live until the call returns.
void LinePane::sendStyle(const OrvexGDI::CLineStyle& style, int mask)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    CancelPreviews();
    CLineNotifyStyle record;
    record.style = &style;
    record.mask = static_cast<unsigned>(mask);
    SendCmdNotify(view, kAttributeNotifyId, kLineNotifyApplyStyle, record.hdr);
}

// Used by the check boxes. The message carries just a code and not the box's state; afterEdit then
// reads the boxes back from what the objects or defaults really hold.
void LinePane::sendNotify(UINT code)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    CancelPreviews();
    NMHDR header{};
    SendCmdNotify(view, kAttributeNotifyId, code, header);
    afterEdit();
}

void LinePane::afterEdit()
{
    // With nothing selected the defaults changed and no selection hint comes; a change the target refused
    // leaves the buttons as they were shown.
    RefreshFromSelection();
    focusView();
}

// The way most edits leave the pane. The mask made from change picks the attributes to apply, so
// callers can pass an otherwise plain style with a single value set, and its other attributes do
// not reach the objects.
void LinePane::SendLineStyleEdit(const OrvexGDI::CLineStyle& style, LineChange change)
{
    sendStyle(style, LinePaneMask(change, chainDefault()));
    afterEdit();
}

void LinePane::OnButton(UINT id)
{
    for (size_t i = 0; i < m_joinButtons.size(); ++i)
        if (kJoinButtons[i].id == static_cast<int>(id))
            return OnJoin(kJoinButtons[i].join);
    for (size_t i = 0; i < m_capButtons.size(); ++i)
        if (kCapButtons[i].id == static_cast<int>(id))
            return OnCap(kCapButtons[i].cap);
    // Treats the ids from kNoLine to kEdgeEffect as one unbroken run. Joins and caps have been
    // returned above, so their ids are not taken for styles.
    if (id >= kNoLine && id <= kEdgeEffect)
        OnStyleButton(id);
}

void LinePane::OnStyleButton(UINT id)
{
    switch (id) {
    case kNoLine: SendLineStyleEdit(OrvexGDI::CLineStyleNone(), LineChange::Kind); break;
    case kSolidLine: {
        OrvexGDI::CLineStyleSolid solid;
        // A new solid line must have a width to be seen, so a width of 0 becomes 1000, one point.
        if (solid.GetWidth() == 0.0)
            solid.SetWidth(kUnitsPerPoint);
        SendLineStyleEdit(solid, LineChange::Kind);
        break;
    }
    case kDashedLine: {
        // Takes the pattern last shown in the list. No entry (-1) becomes the first preset, and so
        // does the last entry, which has no preset behind it and would index past the end of
        // DashPresets().
        int entry = std::max(0, m_dashCombo->currentIndex());
        if (entry >= m_dashCombo->count() - 1)
            entry = 0;
        SendLineStyleEdit(*dashedWith(DashPresets()[static_cast<size_t>(entry)]), LineChange::Kind);
        break;
    }
    case kDoubleLine: {
        OrvexGDI::CLineStyleSolid solid;
        solid.SetDoubleLine(3);
        SendLineStyleEdit(solid, LineChange::Kind);
        break;
    }
    case kCalligraphicLine: SendLineStyleEdit(OrvexGDI::CLineStyleCalligraphic(0.0), LineChange::Kind); break;
    case kBrushStroke:
    case kEdgeEffect: {
        const CVantilDoc* document = GetDocument();
        const CObjectDefaults* defaults = document ? document->GetObjectDefaults() : nullptr;
        if (!defaults)
            break;
        // Loading the brush library gives the default stroke and edge their brushes when they have none.
        StrokeBrushManager_App::Instance();
        // The edge effect starts from the default edge, the brush stroke from the paintbrush's stroke.
        std::unique_ptr<OrvexGDI::CLineStyle> stroke =
            id == kEdgeEffect ? defaults->GetLineStyleEdge()->Clone() : defaults->GetLineStyleStroke()->Clone();
        // A brush stroke runs along the centre whatever the default says. For the edge effect, a
        // default that already lies on one side keeps that side, and only one without an edge side
        // is set to the outer one.
        if (id == kBrushStroke)
            stroke->SetEdgeSide(OrvexGDI::CLineStyle::EdgeCentre);
        else if (!stroke->IsEdge())
            stroke->SetEdgeSide(OrvexGDI::CLineStyle::EdgeOuter);
        SendLineStyleEdit(*stroke, LineChange::Stroke);
        if (id == kEdgeEffect)
            showBrushPane();
        break;
    }
    default: break;
    }
}

// Brings the pane with the brushes into view after an edge effect was chosen. Making it visible is
// not enough when it shares a shed with other panes, so it is also brought to the front there.
// Without a dock farm or such a pane nothing happens.
void LinePane::showBrushPane()
{
    ApplicationDockFarm* farm = ApplicationDockFarm::OfMainWindow();
    VNDockPane* brushes = farm ? farm->FindPane(kBrushPaneId) : nullptr;
    if (!brushes)
        return;
    if (!brushes->IsVisible())
        brushes->SetVisible(true, true);
    if (OUI::Dock::Shed* shed = brushes->GetShed())
        shed->BringPaneToFront(brushes);
}

// Like the cap and mitre handlers, fills a plain solid style with one value; LineChange::Join
// keeps the rest of that style away from the objects.
void LinePane::OnJoin(int join)
{
    OrvexGDI::CLineStyleSolid solid;
    solid.SetJoin(join);
    SendLineStyleEdit(solid, LineChange::Join);
}

void LinePane::OnCap(int cap)
{
    OrvexGDI::CLineStyleSolid solid;
    solid.SetCap(cap);
    SendLineStyleEdit(solid, LineChange::Cap);
}

void LinePane::OnFieldCommitted(UINT id, NMHDR*, LRESULT*)
{
    if (id == kMitreField)
        OnMitreLimit();
    else if (id == kAngleField)
        OnNibAngle();
}

void LinePane::OnMitreLimit()
{
    OrvexGDI::CLineStyleSolid solid;
    solid.SetMitre(RoundHalfAway(m_mitre->GetValue(OCUnit::kDecimal)));
    SendLineStyleEdit(solid, LineChange::Mitre);
}

void LinePane::OnNibAngle()
{
    OrvexGDI::CLineStyleCalligraphic calligraphic(1.0);
    // Converts degrees to the stored hundredths and rounds to a whole number, since the product of
    // a fraction may be slightly off: 12.34 degrees become 1234.
    calligraphic.SetNibAngle(RoundHalfAway(m_angle->GetValue(OCUnit::kDegrees) * 100.0));
    SendLineStyleEdit(calligraphic, LineChange::NibAngle);
}

// Weights travel as a whole number of internal units under a code of their own, not as a style
// with a mask. Negative values become 0.
void LinePane::OnLineWeight(double weight)
{
    CVantilView* view = GetView();
    if (!view)
        return;
    CancelPreviews();
    CAttributeNotifyInt record;
    record.value = std::max(0, RoundHalfAway(weight));
    SendCmdNotify(view, kAttributeNotifyId, kAttributeNotifyLineWidth, record.hdr);
    afterEdit();
}

void LinePane::OnDashPattern()
{
    OrvexGDI::CLineStyleDashed dashed;
    // Boxes with no gap or no dash draw an unbroken line.
    if (!m_dashField->UpdateToLine(dashed)) {
        OnStyleButton(kSolidLine);
        return;
    }
    SendLineStyleEdit(dashed, LineChange::Kind);
}

// ---- Live previews ----

std::vector<CPtr<CBaseDo>> LinePane::selectedLines() const
{
    // Collects the filled objects with a line that the walk over the selection meets. A live drag
    // saves one old value for each of them.
    std::vector<CPtr<CBaseDo>> lines;
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection)
        return lines;
    WalkSelectionObjects(*selection, [&lines](const CPtr<CBaseDo>& object) {
        if (dynamic_cast<CFilledDo*>(object.get()) && object->GetLineStyle())
            lines.push_back(object);
        return true;
    });
    return lines;
}

// Runs a change on the selected objects outside any command and redraws what it touched. Rendering
// is stopped first, the change is made under the render data lock, and only then is a redraw asked
// for. While it runs, m_redrawing makes OnUpdatePane ignore the resulting hints.
void LinePane::changeLive(const std::function<void()>& change)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection)
        return;
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    const bool wasRedrawing = std::exchange(m_redrawing, true);
    document->BroadcastHint(Broadcast::Redraw, &stop);
    // The bounds are brought up to date before the change too, so that the area the objects cover
    // now is known.
    selection->UpdateBounds();
    const CRect before = selection->GetVisualBounds();
    {
        const std::lock_guard drawing(document->GetRenderDataLock());
        change();
    }
    selection->MarkChanged(false);
    selection->UpdateBounds();
    CRect area = selection->GetVisualBounds();
    // The old and the new area are both redrawn: when a line gets thinner, its former outer rim
    // lies outside the new bounds and would otherwise stay on the page. The copy lets area be
    // source and target at once.
    area.UnionRect(CRect(area), before);
    CViewRedrawHint redraw(CViewRedrawHint::kArea | CViewRedrawHint::kRedrawWaiting,
                           CSpreadRect(selection->GetSpreadIndex(), area, false));
    document->BroadcastHint(Broadcast::Redraw, &redraw);
    m_redrawing = wasRedrawing;
}

// Handles one step of the weight slider, or its end when released is true. At the end the original
// widths come back before OnLineWeight sends the command, so undo returns to the widths from
// before the drag and not to the last previewed ones.
void LinePane::OnWeightSlider(bool released)
{
    const double value = SliderValueAt(weightRuns(), m_weightSlider->value());
    if (released) {
        // Noted before restoreWidths empties the list. EndToolChange must answer the
        // BeginToolChange of the first step, and none was made if nothing was previewed.
        const bool previewed = !m_savedWidths.empty();
        restoreWidths();
        OnLineWeight(value);
        if (previewed && GetView())
            GetView()->EndToolChange();
        return;
    }
    if (!hasSelection())
        return;
    // The widths are saved at the first step only; at later steps the objects already hold
    // previewed values. A selection without lines leaves the list empty and begins no tool change.
    if (m_savedWidths.empty()) {
        for (const CPtr<CBaseDo>& line : selectedLines())
            m_savedWidths.emplace_back(line, line->GetLineStyle()->GetWidth());
        if (m_savedWidths.empty())
            return;
        if (CVantilView* view = GetView())
            view->BeginToolChange();
    }
    // During the drag a line keeps at least 100 units, a tenth of a point, so it does not vanish
    // under the pointer. The release sends the slider's own value, which may be 0.
    const double live = std::max(100, RoundHalfAway(value));
    {
        const QSignalBlocker combo(m_weightCombo);
        m_weightCombo->setEditText(weightText(live));
    }
    changeLive([this, live] {
        for (const auto& saved : m_savedWidths) {
            if (OrvexGDI::CLineStyle* line = saved.first->GetLineStyle()) {
                line->SetWidth(live);
                // The width is set on the style directly, so the object has to be told to drop
                // geometry worked out for the old width.
                saved.first->InvalidateCachedGeometry();
            }
        }
    });
}

void LinePane::restoreWidths()
{
    if (m_savedWidths.empty())
        return;
    // The list is emptied before the objects are changed, so a call that arrives meanwhile finds
    // nothing left to restore.
    const SavedValues saved = std::exchange(m_savedWidths, {});
    changeLive([&saved] {
        for (const auto& [object, width] : saved) {
            if (OrvexGDI::CLineStyle* line = object->GetLineStyle()) {
                line->SetWidth(width);
                object->InvalidateCachedGeometry();
            }
        }
    });
}

// Saves the offsets once per drag. It is called at each step, and the test for a filled list keeps
// previewed offsets from replacing the original ones.
void LinePane::BeginOffsetEdit()
{
    if (!hasSelection() || !m_savedOffsets.empty())
        return;
    for (const CPtr<CBaseDo>& line : selectedLines())
        m_savedOffsets.emplace_back(line, line->GetLineStyle()->GetOffset());
    m_offsetChanged = false;
}

void LinePane::OnOffsetChanged()
{
    if (!hasSelection())
        return;
    BeginOffsetEdit();
    if (m_savedOffsets.empty())
        return;
    const double offset = m_offset->GetValue(OCUnit::kInternal);
    changeLive([this, offset] {
        for (const auto& saved : m_savedOffsets) {
            OrvexGDI::CLineStyle* line = saved.first->GetLineStyle();
            if (!line)
                continue;
            // Remembers that the offset moved at some time during the drag, even if it is later
            // moved back.
            if (std::fabs(line->GetOffset() - offset) > 1e-6)
                m_offsetChanged = true;
            line->SetOffset(offset);
            saved.first->InvalidateCachedGeometry();
        }
    });
}

// Puts the saved offsets back and tells whether the drag had changed any. CommitOffsetEdit uses
// the answer to decide whether a command is due; CancelPreviews ignores it.
bool LinePane::restoreOffsets()
{
    if (m_savedOffsets.empty())
        return false;
    const SavedValues saved = std::exchange(m_savedOffsets, {});
    bool changed = std::exchange(m_offsetChanged, false);
    changeLive([&saved, &changed] {
        for (const auto& [object, offset] : saved) {
            OrvexGDI::CLineStyle* line = object->GetLineStyle();
            if (!line)
                continue;
            if (std::fabs(line->GetOffset() - offset) > 1e-6)
                changed = true;
            line->SetOffset(offset);
            object->InvalidateCachedGeometry();
        }
    });
    return changed;
}

void LinePane::CommitOffsetEdit()
{
    if (hasSelection() && restoreOffsets()) {
        OrvexGDI::CLineStyleNone offset;
        // Restoring does not disturb the field, because the refresh is muted during a live change;
        // it still holds the new offset at this point. The style made for it is of the kind for no
        // line, but only its offset counts under LineChange::Offset.
        offset.SetOffset(m_offset->GetValue(OCUnit::kInternal));
        SendLineStyleEdit(offset, LineChange::Offset);
        return;
    }
    const QSignalBlocker block(m_offset->GetWidget());
    m_offset->SetValue(OCUnit(0.0, OCUnit::kPoints));
}

void LinePane::OnOffsetNotify(NMHDR*, LRESULT*)
{
    OnOffsetChanged();
}

void LinePane::OnOffsetCommit(NMHDR*, LRESULT*)
{
    CommitOffsetEdit();
}

// Puts all previewed values back without sending a command. Whether widths were previewed is noted
// first, as restoring clears the list; the tool change is ended for them alone, because the offset
// drag does not begin one.
void LinePane::CancelPreviews()
{
    if (!IsPreviewing())
        return;
    const bool widths = !m_savedWidths.empty();
    restoreWidths();
    restoreOffsets();
    if (widths && GetView())
        GetView()->EndToolChange();
}

void LinePane::onFocusChanged(QWidget* now)
{
    QWidget* pane = GetWidget();
    // Moving to another child of the pane keeps the preview. Focus going elsewhere ends it, as
    // does a null widget, which Qt reports when the application itself loses the focus.
    if (!IsPreviewing() || !pane || (now && pane->isAncestorOf(now)) || now == pane)
        return;
    CancelPreviews();
}

// Gives the keyboard back to the page after an edit, so that the next key goes to the view and not
// to the pane.
void LinePane::focusView()
{
    if (CVantilView* view = GetView())
        view->SetFocus();
}

std::unique_ptr<FillSwatchFlyout> LinePane::CreateColourFlyout()
{
    return std::make_unique<LinePaneFillSwatchFlyout>(false, false);
}

// Takes most names from the visible labels, so it has to run after the controls are built. For the
// slider the part of its text after the last line break is used: "Hint\nName" gives "Name", and a
// text of one line is used whole.
void LinePane::nameFieldsForScreenReaders()
{
    // The labels stand beside the fields rather than naming them, and some controls show only pictures.
    if (m_weightSlider)
        m_weightSlider->setAccessibleName(LoadResString(183).section(QLatin1Char('\n'), -1));
    if (m_startCombo)
        m_startCombo->setAccessibleName(LoadResString(kIdsLineStartName));
    if (m_endCombo)
        m_endCombo->setAccessibleName(LoadResString(kIdsLineEndName));
    if (m_dashField)
        m_dashField->setAccessibleName(m_dashLabel->text());
    const std::pair<OUIUnitSpinningEdit*, QLabel*> fields[] = {
        {m_mitre.get(), m_mitreLabel}, {m_angle.get(), m_angleLabel}, {m_flow.get(), m_flowLabel},
        {m_offset.get(), m_offsetLabel}};
    for (const auto& [field, label] : fields)
        if (field && label)
            field->SetAccessibleName(label->text());
}
