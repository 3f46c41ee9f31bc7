/*
 * Shows the colour, transparency and blend mode of the selection, or of the document's defaults,
 * and sends changes to the view. Hints enter through OnUpdatePane and refill the display swatches,
 * from which the model control, slider and blend list take their values. A drag changes the
 * objects directly as a preview; its end restores them and sends one notification. m_applying
 * holds back refreshes while a notification is handled, and m_redrawing makes the pane ignore its
 * own redraw hints. The palette grid shows the table that m_paletteIndex names.
 */
#include "panes/ColourPane.h"

#include "assets/AssetPaletteTable.h"
#include "assets/AssetType.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "controls/AttributeNotify.h"
#include "controls/FillGrid.h"
#include "controls/FillTableAdaptor.h"
#include "controls/ShowSwatchOptionsMenu.h"
#include "dialogs/ColourPaletteDesigner.h"
#include "document/AppFillTables.h"
#include "attributes/FillTable.h"
#include "attributes/FillTableBase.h"
#include "platform/gdi/MipMap.h"
#include "attributes/LinkedColour.h"
#include "dialogs/ColourPickerDlg.h"
#include "dialogs/PaletteUIHelper.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/ColourPickerHint.h"
#include "document/CommandRouting.h"
#include "document/ImageManager.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "panes/ColourDisplayCtrl.h"
#include "panes/ColourPaneRules.h"
#include "panes/ColourTintSliderCtrl.h"
#include "panes/VNColourPickerCtrl.h"
#include "panes/PaneSupport.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/Verify.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/ColourBoxCtrl.h"
#include "platform/ui/ColourCMYKSliderCtrl.h"
#include "platform/ui/ColourHSLSliderCtrl.h"
#include "platform/ui/ColourRGBSliderCtrl.h"
#include "platform/ui/ColourTriangleCtrl.h"
#include "render/ViewRedrawHint.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

constexpr UINT kColourPaneTitle = 1734;
constexpr UINT kFillEditorCommand = 33031;
constexpr UINT kLineColourCommand = 1199;
constexpr UINT kMoreText = 8262;
constexpr int kBlendItemHeight = 21;
constexpr int kPaletteSwatchSize = 16;
constexpr UINT kPickedColourText = 1785;

// Hints after which a live preview no longer belongs to the objects shown.
bool endsColourPreview(int hint)
{
    return hint == Broadcast::FullReset || hint == Broadcast::SelectionChanging || hint == Broadcast::SelectionChanged
           || hint == Broadcast::ObjectsRemoving || hint == Broadcast::ObjectsRemoved
           || hint == Broadcast::DocModelReplaced || hint == Broadcast::ViewActivated
           || hint == Broadcast::DocumentClosing;
}

// Hints after which the swatches are read again; OnUpdatePane adds the wider ones, such as a full
// reset.
bool isColourSelectionHint(int hint)
{
    return hint == Broadcast::SelectionChanged || hint == Broadcast::ObjectsEdited
           || hint == Broadcast::TextSelectionChanged || hint == Broadcast::FillEditing
           || hint == Broadcast::DocumentOpened;
}

// Can be null, so the callers test it: loading falls back to model 0 and saving is skipped.
OCRegistry* colourPaneSettings()
{
    OCAppRegistry* registries = OCAppRegistry::Instance();
    return registries ? registries->GetRegistry(OCAppRegistry::kUserSettings) : nullptr;
}

// The items of the blend-mode list: the rows draw a line under the last mode of each family, in the drop-down.
class BlendModeItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kBlendItemHeight);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const auto& rows = BlendModeRows();
        // The delegate's row number indexes BlendModeRows directly, which holds because
        // buildBlendList adds one item per row in the same order.
        if (index.row() < 0 || index.row() >= static_cast<int>(rows.size())
            || !rows[static_cast<size_t>(index.row())].separatorBelow)
            return;
        // The painter is shared with the rows drawn next, so its pen is put back.
        painter->save();
        painter->setPen(QColor(0xB0, 0xB0, 0xB0));
        const QRect box = option.rect.adjusted(2, 0, -2, 0);
        painter->drawLine(box.left(), box.bottom(), box.right(), box.bottom());
        painter->restore();
    }
};

} // namespace

BEGIN_MESSAGE_MAP(ColourPane, VNDockPane)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

ColourPane::ColourPane(bool linkOption, bool paletteOption)
    : VNDockPane(kPaneId, kColourPaneTitle, CSize(250, 247), CSize(250, 247), CSize(250, 247)),
      m_linkOption(linkOption), m_paletteOption(paletteOption)
{
}

ColourPane::~ColourPane()
{
    // The connection's context is the window and its handler uses this object, so it has to be cut
    // by hand before the object goes.
    QObject::disconnect(m_focusWatch);
    CancelPreviews();
}

// ---- Windows ----

int ColourPane::OnCreate(CREATESTRUCT*)
{
    QWidget* pane = GetWidget();
    // The models come first, because the list below takes its entries from them in the same order.
    buildModels();
    m_display = new ColourDisplayCtrl(pane);
    m_display->FastCreate(kDisplay, pane);
    m_modelList = new QComboBox(pane);
    m_modelList->setObjectName(QStringLiteral("colourModelList"));
    for (OrvexUiGdi::ColourControl* model : m_models)
        m_modelList->addItem(model->GetDescription());
    m_slider = new QSlider(Qt::Horizontal, pane);
    // The slider holds transparency, the reverse of alpha: 0 is opaque and 255 fully transparent.
    m_slider->setRange(0, 255);
    m_slider->setObjectName(QStringLiteral("transparencySlider"));
    m_transparencyLabel = new QLabel(LoadResString(49), pane);
    m_blendLabel = new QLabel(LoadResString(2869), pane);
    m_field = new QLineEdit(QStringLiteral("100%"), pane);
    m_field->setAlignment(Qt::AlignRight);
    m_field->setObjectName(QStringLiteral("transparencyField"));
    // The label stands beside both rather than naming either, so a screen reader is told their name.
    m_slider->setAccessibleName(m_transparencyLabel->text());
    m_field->setAccessibleName(m_transparencyLabel->text());
    m_picker = new VNColourPickerCtrl(pane);
    m_picker->OnColourPicked = [this](unsigned colour) { SetPickedColour(colour); };
    m_pickedButton = new QToolButton(pane);
    m_pickedButton->setObjectName(QStringLiteral("pickedColourButton"));
    m_pickedButton->setToolTip(LoadResString(kPickedColourText));
    m_pickedButton->setAutoRaise(true);
    // Stays disabled until SetPickedColour or SetPickedGradient has something to apply.
    m_pickedButton->setEnabled(false);
    buildBlendList();
    if (m_paletteOption)
        buildPaletteGrid();
    // Needs the lists, slider, field, button and display to exist. The palette grid makes its own
    // connections.
    connectChildren();

    const OCRegistry* settings = colourPaneSettings();
    const int stored = settings ? settings->GetInt(QString::fromLatin1(kSettingsSection),
                                                   QString::fromLatin1(kModelSetting), 0)
                                : 0;
    // A value from another version or a damaged store still shows a model.
    SetColourModel(ClampColourModel(stored));
    RefreshTransparencyAndBlend();
    return 0;
}

void ColourPane::buildModels()
{
    QWidget* pane = GetWidget();
    // The position here is the model's number in the list, in the user's settings and in OnSize,
    // so a changed order makes stored numbers open another model.
    m_models = {
        new OrvexUiGdi::ColourTriangleCtrl(!m_paletteOption, pane),
        new OrvexUiGdi::ColourBoxCtrl(0, pane),
        new OrvexUiGdi::ColourHSLSliderCtrl(pane),
        new OrvexUiGdi::ColourRGBSliderCtrl(10, pane),
        new OrvexUiGdi::ColourRGBSliderCtrl(16, pane),
        new OrvexUiGdi::ColourCMYKSliderCtrl(false, pane),
        new ColourTintSliderCtrl(pane),
    };
    for (OrvexUiGdi::ColourControl* model : m_models) {
        model->FastCreate(kModelControl, pane);
        model->hide();
        // Changes from a model that is not on show are ignored.
        model->OnColourChanged.connect([this, model] {
            if (model == GetCurrentControl())
                OnColourChanged();
        });
    }
}

void ColourPane::buildBlendList()
{
    m_blendList = new QComboBox(GetWidget());
    m_blendList->setObjectName(QStringLiteral("blendModeList"));
    m_blendList->setItemDelegate(new BlendModeItemDelegate(m_blendList));
    for (const BlendModeRow& row : BlendModeRows()) {
        const QImage image =
            ImageManager::Instance()->GetImage(QStringLiteral("Blend Modes/%1.png").arg(QString::fromLatin1(row.image)));
        // A missing image still adds the row, without an icon, so the positions keep matching
        // BlendModeRows.
        m_blendList->addItem(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)), LoadResString(row.textId));
    }
    m_blendList->setCurrentIndex(0);
}

void ColourPane::buildPaletteGrid()
{
    m_palette = new FillGrid(GetWidget());
    m_palette->setObjectName(QStringLiteral("paletteGrid"));
    m_palette->SetCellSize(kPaletteSwatchSize);
    m_palette->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell* cell, QPoint point) -> long {
        // The grid has applied a clicked swatch already.
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyCellClicked && cell)
            RefreshSelection();
        else if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyContextMenu)
            showPaletteMenu(point);
        return 0;
    });
    ShowSwatchMenuBesideCells(*m_palette, [this](const QPoint& point) { showPaletteMenu(point); });
    m_more = new QPushButton(LoadResString(kMoreText), GetWidget());
    m_more->setObjectName(QStringLiteral("morePalettesButton"));
    m_more->setProperty("ctrlId", int(kMoreButton));
    QObject::connect(m_more, &QPushButton::clicked, GetWidget(), [this] { OnMorePalettes(); });
}

void ColourPane::connectChildren()
{
    QWidget* pane = GetWidget();
    // QComboBox::activated answers the user's choice and not setCurrentIndex, so SetColourModel
    // does not call itself through the list.
    QObject::connect(m_modelList, &QComboBox::activated, pane, [this](int index) {
        SetColourModel(index);
        focusView();
    });
    QObject::connect(m_blendList, &QComboBox::activated, pane, [this](int) { OnBlendModeChanged(); });
    // A slider held down means a preview; a change by key or wheel is final at once. While
    // m_committing is set, OnTransparencyCommit makes the final call itself.
    QObject::connect(m_slider, &QSlider::valueChanged, pane, [this](int) {
        if (!m_committing)
            OnTransparencyChanged(m_slider->isSliderDown());
    });
    QObject::connect(m_slider, &QSlider::sliderPressed, pane, [this] { m_alphaDragStart = m_slider->value(); });
    QObject::connect(m_slider, &QSlider::sliderReleased, pane, [this] {
        // A press that moved nothing makes no step.
        if (m_slider->value() == m_alphaDragStart && !m_dragCancelled) {
            // Dragging from 40 to 90 and back to 40 has left a preview behind. Restoring puts the
            // recorded fills back and empties the snapshot, so the next drag records afresh. A
            // cancelled drag goes on below instead, where its flag is cleared.
            restore(m_alphaSnapshot);
            return;
        }
        OnTransparencyChanged(false);
    });
    QObject::connect(m_field, &QLineEdit::editingFinished, pane, [this] { OnTransparencyCommit(); });
    QObject::connect(m_pickedButton, &QToolButton::clicked, pane, [this] { OnApplyPickedColour(); });
    m_display->OnSelectionChanged.connect([this] {
        // The view counts 1 for the fill and 2 for the line, while the display's swatches are 0
        // and 1.
        if (CVantilView* view = GetView())
            view->SetColourTarget(m_display->GetSelection() == ColourDisplayCtrl::kLineSwatch ? 2 : 1);
        RefreshSelection();
    });
    m_display->OnOpenEditor.connect([this] {
        // The editor must find the objects' real fills, not previewed ones.
        CancelPreviews();
        SendViewCommand(GetView(), m_display->GetSelection() == ColourDisplayCtrl::kFillSwatch ? kFillEditorCommand
                                                                                                : kLineColourCommand);
        RefreshSelection();
    });
    m_display->OnNone.connect([this] {
        CVantilView* view = GetView();
        if (!view)
            return;
        OrvexGDI::CFillNone none;
        // Choosing no colour keeps the blend mode on show.
        none.SetBlendMode(GetSelectedBlendMode());
        CFillNotifyFill record;
        record.target = view->GetColourTarget();
        record.fill = &none;
        // While this is set, RefreshSelection returns at once, so hints raised during the
        // notification do not refill the pane halfway. The earlier value is put back rather than
        // false, so a nested call does not end the outer one's protection; the refresh then
        // follows once.
        const bool wasApplying = std::exchange(m_applying, true);
        SendCmdNotify(view, kAttributeNotifyId, kFillNotifyApplyFill, record.hdr);
        m_applying = wasApplying;
        RefreshSelection();
    });
    m_focusWatch =
        QObject::connect(qApp, &QApplication::focusChanged, pane, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

void ColourPane::OnSize(UINT, int w, int h)
{
    // Smaller windows keep their last layout, and a size that arrives before OnCreate has no
    // children to place.
    if (w < 101 || h < 144 || !m_display)
        return;
    // With the palette, the models start right of its column, which runs from 5 to 74.
    const int left = m_palette ? 80 : 5;
    if (m_palette) {
        m_palette->setGeometry(5, 49, 69, h - 121);
        const QSize best = m_more->sizeHint();
        // The button is at most as wide as the grid and ends at the grid's right edge, 74.
        const int bw = std::min(best.width(), 69);
        m_more->setGeometry(74 - bw, h - 67, bw, best.height());
    }
    for (size_t i = 0; i < m_models.size(); ++i) {
        // Hidden models are placed too, so a switch needs no new layout. Without the palette, a
        // 250 by 247 window gives the first model 240 by 161 at 5,38; the second starts 4 pixels
        // lower.
        const int top = i == 1 ? 42 : 38;
        m_models[i]->setGeometry(left, top, w - left - 5, h - top - 48);
    }
    m_display->setGeometry(5, 5, 39, 39);
    m_picker->setGeometry(48, 5, 21, 20);
    m_pickedButton->setGeometry(69, 6, 18, 18);
    m_modelList->setGeometry(90, 5, w - 95, 22);
    // The label takes the room its text needs in the pane's font, so that no translation or font size cuts it
    // off; the field stands right of it.
    const QFontMetrics metrics(m_transparencyLabel->font());
    const int labelWidth = metrics.horizontalAdvance(m_transparencyLabel->text()) + 4;
    const int labelHeight = std::max(15, metrics.height());
    // At a width of 250 the field starts at 105 and is 38 wide. A label wider than 97 pushes it to
    // the right, and its width does not fall below 38.
    const int fieldLeft = std::max(w - 145, 6 + labelWidth + 2);
    // A taller label grows around its old place: a height of 19 moves the top up by 2.
    m_transparencyLabel->setGeometry(6, h - 43 - (labelHeight - 15) / 2, labelWidth, labelHeight);
    m_slider->setGeometry(6, h - 23, w - 116, 14);
    m_field->setGeometry(fieldLeft, h - 42, std::max(38, w - 107 - fieldLeft), 18);
    m_blendLabel->setGeometry(w - 104, h - 43, 100, 15);
    m_blendList->setGeometry(w - 104, h - 28, 100, 22);
}

void ColourPane::OnDestroy()
{
    // The window may outlive the pane for a moment; the application's focus changes no longer reach it.
    QObject::disconnect(m_focusWatch);
    CancelPreviews();
    // Stores the model number that OnCreate reads back.
    if (OCRegistry* settings = colourPaneSettings())
        settings->Set(QString::fromLatin1(kSettingsSection), QString::fromLatin1(kModelSetting), m_model);
}

// ---- The eyedropper ----

void ColourPane::SetPickedColour(COLORREF colour)
{
    m_pickedColour = colour;
    m_hasPickedColour = true;
    // A picked colour and a picked gradient exclude each other. The gradient must go, because
    // OnApplyPickedColour looks at it first.
    m_pickedGradient.reset();
    if (!m_pickedButton)
        return;
    QPixmap swatch(12, 12);
    swatch.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    m_pickedButton->setIcon(QIcon(swatch));
    m_pickedButton->setEnabled(true);
}

void ColourPane::SetPickedGradient(const OrvexGDI::CFill& gradient)
{
    // The pane keeps its own copy, so applying it later does not depend on the caller's fill.
    m_pickedGradient = gradient.Clone();
    m_hasPickedColour = false;
    if (!m_pickedButton)
        return;
    QLinearGradient ramp(0, 0, 12, 0);
    if (const auto* keyed = dynamic_cast<const OrvexGDI::CFillGradient*>(&gradient)) {
        const OrvexGDI::ColourIntPairs& keys = keyed->GetColourIntPairs();
        for (int i = 0; i < keys.GetCount(); ++i) {
            const COLORREF rgb = keys[i].GetColour().GetRGB();
            // Key positions run to 10000, so 2500 lands at 0.25. The clamp is needed because
            // setColorAt accepts only 0 to 1.
            ramp.setColorAt(std::clamp(keys[i].GetPos() / 10000.0, 0.0, 1.0),
                            QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
        }
    }
    QPixmap swatch(12, 12);
    QPainter painter(&swatch);
    painter.fillRect(swatch.rect(), ramp);
    // The painter has to let go of the pixmap before the icon takes it.
    painter.end();
    m_pickedButton->setIcon(QIcon(swatch));
    m_pickedButton->setEnabled(true);
}

void ColourPane::OnColourPickerHint(const OCObject* hintObject)
{
    const auto* hint = dynamic_cast<const CColourPickerHint*>(hintObject);
    if (!hint)
        return;
    if (hint->GetKind() == CColourPickerHint::kColour) {
        if (const OrvexGDI::CColour* colour = hint->GetColour())
            SetPickedColour(colour->GetRGB());
    } else if (hint->GetKind() == CColourPickerHint::kGradient) {
        // The hint may name a kind without carrying its fill; then the last picked colour or
        // gradient stays.
        if (const OrvexGDI::CFill* fill = hint->GetFill())
            SetPickedGradient(*fill);
    } else if (m_display) {
        m_display->update();
    }
}

void ColourPane::OnApplyPickedColour()
{
    // A gradient is sent as a whole fill to the view's colour target. A plain colour goes through
    // the target mask below, which takes the link between the swatches into account.
    if (m_pickedGradient) {
        CVantilView* view = GetView();
        if (!view)
            return;
        CancelPreviews();
        CFillNotifyFill record;
        record.target = view->GetColourTarget();
        record.fill = m_pickedGradient.get();
        const bool wasApplying = std::exchange(m_applying, true);
        SendCmdNotify(view, kAttributeNotifyId, kFillNotifyApplyFill, record.hdr);
        m_applying = wasApplying;
        RefreshSelection();
        focusView();
        return;
    }
    const int mask = GetTargetMask();
    if (!m_hasPickedColour || mask == 0)
        return;
    // Any preview is taken back first, so the notification meets the objects in their real state.
    CancelPreviews();
    sendColour(mask, OrvexGDI::CRGBColour(m_pickedColour), GetSelectedBlendMode());
    RefreshSelection();
    focusView();
}

// ---- Models ----

OrvexUiGdi::ColourControl* ColourPane::GetModelControl(int index) const
{
    // An index out of range gives null, which callers have to test for.
    return index >= 0 && index < kColourModelCount ? m_models[static_cast<size_t>(index)] : nullptr;
}

const OrvexGDI::CColour* ColourPane::GetCurrentColour() const
{
    const OrvexUiGdi::ColourControl* control = GetCurrentControl();
    return control ? control->GetColour() : nullptr;
}

// Does nothing for the model already shown, for an index out of range, or before buildModels has
// run. Otherwise it swaps the visible control and remembers the one left, which ChooseColourModel
// takes into account.
void ColourPane::SetColourModel(int index)
{
    if (index == m_model || index < 0 || index >= kColourModelCount || !m_models[0])
        return;
    if (OrvexUiGdi::ColourControl* shown = GetCurrentControl())
        shown->hide();
    m_previousModel = m_model;
    m_model = index;
    GetCurrentControl()->show();
    if (m_modelList) {
        const QSignalBlocker block(m_modelList);
        m_modelList->setCurrentIndex(index);
    }
    // Refreshes reach the visible model alone, so the one just shown may still hold an old colour.
    RefreshTransparencyAndBlend();
}

void ColourPane::showModelForDisplayedColour()
{
    const OrvexGDI::CFill* fill = m_display ? m_display->GetCurrentFill() : nullptr;
    // Only a solid fill can change the model; a gradient or no colour leaves the user's choice in
    // place.
    const OrvexGDI::CColour* colour = fill && fill->IsSolid() ? fill->GetLastColour() : nullptr;
    if (colour)
        SetColourModel(ChooseColourModel(*colour, m_model, m_previousModel));
}

// ---- State shown ----

int ColourPane::GetTargetMask() const
{
    // Bit 1 stands for the fill and bit 2 for the line, so 3 reaches both. Before the display
    // exists the mask is 0, which makes the edits send nothing.
    return m_display ? ColourPaneTargetMask(m_display->GetSelection(), m_display->IsLinked()) : 0;
}

bool ColourPane::hasSelection() const
{
    const CVantilDoc* document = GetDocument();
    const CSelection* selection = document ? document->GetSelection() : nullptr;
    return selection && !selection->IsEmpty();
}

// Starts from the document's defaults and lets the first selected object override them. The
// swatches are set before the model and the slider, because those two read the display's current
// fill.
void ColourPane::RefreshSelection()
{
    CVantilDoc* document = GetDocument();
    // m_applying means a notification is under way; its sender refreshes afterwards.
    if (!document || !GetView() || !m_display || m_applying)
        return;
    const CObjectDefaults& defaults = CObjectDefaults::Of(document);
    const OrvexGDI::CFill* fill = defaults.GetBrushFill(0);
    const OrvexGDI::CFill* line = defaults.GetPenFill(0);
    const CSelection* selection = document->GetSelection();
    if (selection && !selection->IsEmpty()) {
        CBaseDo* first = selection->GetObjects().front().get();
        // Replaces the default only when the object has a fill, so an object without one shows the
        // default's.
        if (const OrvexGDI::CFill* own = first->GetBrushFill(IsViewInTextContext(), true))
            fill = own;
        if (const OrvexGDI::CFill* own = first->GetPenFill())
            line = own;
    }
    m_display->SetFill(ColourDisplayCtrl::kFillSwatch, fill);
    m_display->SetFill(ColourDisplayCtrl::kLineSwatch, line);
    showModelForDisplayedColour();
    RefreshTransparencyAndBlend();
}

void ColourPane::RefreshTransparencyAndBlend()
{
    OrvexUiGdi::ColourControl* control = GetCurrentControl();
    if (!control || !m_display)
        return;
    // A group selected alone shows its own opacity and blend mode. With several objects, or one
    // that is no group, the values come from the swatch's fill.
    const CGroupDo* group = nullptr;
    if (const CVantilDoc* document = GetDocument(); document && document->GetSelection()
                                                    && document->GetSelection()->GetObjects().size() == 1)
        group = dynamic_cast<const CGroupDo*>(document->GetSelection()->GetObjects().front().get());
    const OrvexGDI::CFill* fill = m_display->GetCurrentFill();
    control->SetDisabled(false);
    // Without a group or a fill the pane shows opaque, 255, and the blend mode falls back to 0.
    const int alpha = group ? group->GetOpacity() : fill ? fill->GetAlpha() : 255;
    // The control has one colour to show, so gradients and empty fills appear as unknown.
    if (fill && fill->IsSolid() && fill->GetLastColour())
        control->SetNewColour(fill->GetLastColour()->Clone());
    else
        control->SetUnknownColour();
    {
        // Without the blocker, setting the value would run the valueChanged handler and apply the
        // shown transparency as an edit. An alpha of 204 puts the slider at 51.
        const QSignalBlocker block(m_slider);
        m_slider->setEnabled(true);
        m_slider->setValue(255 - alpha);
    }
    showTransparencyText(255 - alpha);
    SelectBlendMode(group ? group->GetBlendMode() : fill ? fill->GetBlendMode() : 0);
}

void ColourPane::showTransparencyText(int sliderValue)
{
    if (m_field)
        m_field->setText(ColourPaneTransparencyText(sliderValue));
}

int ColourPane::GetSelectedBlendMode() const
{
    return m_blendList ? BlendModeOfItem(m_blendList->currentIndex()) : 0;
}

void ColourPane::SelectBlendMode(int mode)
{
    if (!m_blendList)
        return;
    const QSignalBlocker block(m_blendList);
    // Rows and mode numbers are not the same thing: BlendModeItem turns a mode into its row, and
    // GetSelectedBlendMode uses BlendModeOfItem for the way back.
    m_blendList->setCurrentIndex(BlendModeItem(mode));
}

// ---- Document and hints ----

void ColourPane::SetDocumentView(CVantilDoc* document, CVantilView* view)
{
    // A preview belongs to the objects of the document shown until now.
    if (document != GetDocument() || view != GetView())
        CancelPreviews();
    // Comes after the cancel, because restoring a preview works through GetDocument and GetView,
    // which must still be the old ones.
    VNDockPane::SetDocumentView(document, view);
    if (m_picker)
        m_picker->SetView(view);
    // The list is greyed for keyframe animation documents.
    if (m_blendList)
        m_blendList->setEnabled(!document || !document->IsKeyframeAnimation());
}

void ColourPane::OnUpdatePane(int hint, OCObject* hintObject)
{
    // An eyedropper hint is handled apart and leaves swatches and previews alone.
    if (hint == Broadcast::ColourPickerChanged) {
        OnColourPickerHint(hintObject);
        return;
    }
    if (hint == Broadcast::AssetsChanged && !m_redrawing)
        onAssetsChanged(hintObject);
    // The pane's own redraw broadcasts come back here. Handling them would cancel the preview that
    // is being drawn.
    if (m_redrawing)
        return;
    // Previews end before anything is read below, and even without a view, so the swatches show
    // the restored fills.
    if (endsColourPreview(hint))
        CancelPreviews();
    CVantilView* view = GetView();
    if (!m_display || !view)
        return;
    // After these hints the display follows the view's colour target, so both name the same
    // swatch.
    if (hint == Broadcast::FullReset || hint == Broadcast::ViewActivated || hint == Broadcast::PaletteChanged
        || hint == Broadcast::ColourTargetChanged || hint == kNewDocumentHint) {
        m_display->SetSelection(view->GetColourTarget() == 2 ? ColourDisplayCtrl::kLineSwatch
                                                             : ColourDisplayCtrl::kFillSwatch);
    }
    // When the new selection is all lines, the target moves to the line colour. The display is set
    // along with the view so that the refresh below reads the right swatch.
    if (hint == Broadcast::SelectionChanged && hasSelection() && GetDocument()->GetSelection()->IsAllLines()
        && view->GetColourTarget() != 2) {
        view->SetColourTarget(2);
        m_display->SetSelection(ColourDisplayCtrl::kLineSwatch);
    }
    if (hint == Broadcast::FullReset || hint == Broadcast::ViewActivated || hint == Broadcast::PaletteChanged
        || hint == Broadcast::DocumentOpened || hint == kNewDocumentHint)
        ReloadPaletteGrid();
    // When DeferWhileScripted says so, the refresh is skipped here and OnDeferredRefresh makes it
    // up.
    if ((isColourSelectionHint(hint) || hint == Broadcast::FullReset || hint == Broadcast::ViewActivated
         || hint == Broadcast::ColourTargetChanged || hint == kNewDocumentHint)
        && !DeferWhileScripted())
        RefreshSelection();
}

void ColourPane::OnDeferredRefresh()
{
    RefreshSelection();
}

// ---- Edits ----

void ColourPane::OnColourChanged()
{
    // Called for every change the visible model reports, during a drag and at its end. The
    // swatches follow at once; the objects get a preview while dragging and one notification
    // afterwards.
    OrvexUiGdi::ColourControl* control = GetCurrentControl();
    const OrvexGDI::CColour* colour = control ? control->GetColour() : nullptr;
    if (!colour || !m_display)
        return;
    const int mask = GetTargetMask();
    OrvexGDI::CFillSolid shown(*colour);
    shown.SetBlendMode(GetSelectedBlendMode());
    // Linked swatches both take the colour, as the mask may carry both bits.
    if (mask & 1)
        m_display->SetFill(ColourDisplayCtrl::kFillSwatch, &shown);
    if (mask & 2)
        m_display->SetFill(ColourDisplayCtrl::kLineSwatch, &shown);
    if (control->IsDragging() || m_slider->isSliderDown()) {
        // With nothing selected there is no object to preview on, so a drag shows in the swatches
        // alone until it ends.
        if (!m_dragCancelled && hasSelection() && GetView())
            previewColour(mask);
        return;
    }
    // The preview is taken back before the real edit, so the notification finds the fills as they
    // were before the drag.
    restore(m_colourSnapshot);
    // A drag that was cancelled midway ends here: its last colour is dropped, the swatches are
    // read again and the flag is cleared for the next drag.
    if (std::exchange(m_dragCancelled, false)) {
        RefreshSelection();
        return;
    }
    sendColour(mask, *colour, GetSelectedBlendMode());
    const QWidget* focus = QApplication::focusWidget();
    // The keyboard goes back to the view, except while the user is typing in a text field.
    if (!qobject_cast<const QLineEdit*>(focus))
        focusView();
}

void ColourPane::sendColour(int mask, const OrvexGDI::CColour& colour, int blendMode)
{
    CVantilView* view = GetView();
    // A mask of 0 reaches neither fill nor line, so nothing is sent or added to the palette.
    if (!view || mask == 0)
        return;
    CFillNotifyColour record;
    record.target = mask;
    // The record holds a pointer to the caller's colour, which must live until SendCmdNotify
    // returns.
    record.colour = &colour;
    record.blendMode = blendMode;
    const bool wasApplying = std::exchange(m_applying, true);
    SendCmdNotify(view, kAttributeNotifyId, kFillNotifyApplyColour, record.hdr);
    m_applying = wasApplying;
    // With "Automatically Add To Document Palette" on, a colour once applied is at hand in the project's palette.
    if (CPreferences::Instance()->GetAutoAddPalette())
        AddToDocumentPalette(colour, true);
}

// Previews while dragging; otherwise takes the preview back and makes one lasting change, to the
// defaults when nothing is selected and to the selection through the view if something is.
void ColourPane::OnTransparencyChanged(bool dragging)
{
    const int transparency = m_slider->value();
    const int mask = GetTargetMask();
    if (dragging) {
        if (!m_dragCancelled && hasSelection() && GetView())
            previewTransparency(mask);
        showTransparencyText(transparency);
        return;
    }
    CVantilView* view = GetView();
    if (!view)
        return;
    // Must come before the notification, which would otherwise meet objects that already have the
    // new alpha.
    restore(m_alphaSnapshot);
    if (std::exchange(m_dragCancelled, false)) {
        RefreshSelection();
        return;
    }
    if (!hasSelection()) {
        // Slider 51 becomes alpha 204. The defaults are written directly, without a notification.
        setDefaultsAlpha(mask, 255 - transparency);
    } else if (mask != 0) {
        CFillNotifyAlpha record;
        record.parts = mask;
        record.alpha = static_cast<BYTE>(255 - transparency);
        const bool wasApplying = std::exchange(m_applying, true);
        SendCmdNotify(view, kAttributeNotifyId, kFillNotifyAlpha, record.hdr);
        m_applying = wasApplying;
    }
    showTransparencyText(transparency);
}

// Runs on Return and again when the field loses focus. The second call finds the slider at the
// typed value and ends without another step.
void ColourPane::OnTransparencyCommit()
{
    if (m_committing || !m_field)
        return;
    const std::optional<int> value = ColourPaneParseTransparency(m_field->text());
    // Text that cannot be read as a transparency is replaced by the slider's present value.
    if (!value) {
        showTransparencyText(m_slider->value());
        return;
    }
    showTransparencyText(*value);
    if (*value == m_slider->value())
        return;
    // Keeps the slider's valueChanged handler quiet, so the typed value is applied once, by the
    // call below.
    m_committing = true;
    m_slider->setValue(*value);
    m_committing = false;
    OnTransparencyChanged(false);
}

void ColourPane::OnBlendModeChanged()
{
    const int mode = GetSelectedBlendMode();
    const int mask = GetTargetMask();
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    // With nothing selected the mode goes to the defaults and there is nothing to redraw.
    if (!hasSelection()) {
        setDefaultsBlend(mask, mode);
        return;
    }
    if (mask != 0) {
        CFillNotifyBlend record;
        record.parts = mask;
        record.blendMode = mode;
        const bool wasApplying = std::exchange(m_applying, true);
        SendCmdNotify(GetView(), kAttributeNotifyId, kFillNotifyBlendMode, record.hdr);
        m_applying = wasApplying;
    }
    redrawSelection();
}

// Bit 1 sets the alpha of the default brush fills and bit 2 that of the default pen fills; without
// a document nothing happens.
void ColourPane::setDefaultsAlpha(int mask, int alpha)
{
    CObjectDefaults* defaults = documentDefaults();
    if (defaults && (mask & 1))
        defaults->SetAllBrushFillsAlpha(alpha);
    if (defaults && (mask & 2))
        defaults->SetAllPenFillsAlpha(alpha);
}

void ColourPane::setDefaultsBlend(int mask, int mode)
{
    CObjectDefaults* defaults = documentDefaults();
    if (defaults && (mask & 1))
        defaults->SetAllBrushFillsBlendMode(mode);
    if (defaults && (mask & 2))
        defaults->SetAllPenFillsBlendMode(mode);
}

CObjectDefaults* ColourPane::documentDefaults() const
{
    CVantilDoc* document = GetDocument();
    return document ? document->GetObjectDefaults() : nullptr;
}

// ---- Live previews ----

void ColourPane::takeSnapshot(CFillVisitor& snapshot, int mask, bool descend)
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    // A filled snapshot is kept for the whole drag. Recording again at the second mouse move would
    // store previewed fills as the originals, and the restore would bring those back.
    if (!snapshot.IsEmpty() || !view || !document || !hasSelection())
        return;
    view->BeginToolChange();
    // Colour previews reach into groups. Transparency previews do not, because they set the
    // group's own opacity.
    snapshot.m_descendIntoGroups = descend;
    snapshot.SetRecordFlags(mask, IsViewInTextContext());
    snapshot.RecordSelection(document->GetSelection());
    view->EndToolChange();
}

void ColourPane::previewColour(int mask)
{
    const OrvexGDI::CColour* colour = GetCurrentColour();
    if (!colour)
        return;
    // Records on the first call of a drag and changes nothing on later ones.
    takeSnapshot(m_colourSnapshot, mask, true);
    if (m_colourSnapshot.IsEmpty())
        return;
    OrvexGDI::CFillSolid solid(*colour);
    solid.SetBlendMode(GetSelectedBlendMode());
    const bool text = IsViewInTextContext();
    changeLive([&] {
        for (const CPtr<CBaseDo>& object : m_colourSnapshot.GetRecordedObjects()) {
            if (mask & 1) {
                const OrvexGDI::CFill* old = object->GetBrushFill(text, true);
                std::unique_ptr<OrvexGDI::CFill> copy = solid.Clone();
                // A new colour keeps each object's transparency: a fill at alpha 128 stays at 128,
                // and an object without a fill starts opaque.
                copy->SetAlpha(old ? old->GetAlpha() : 255);
                object->SetBrushFill(copy.get(), text, true);
            }
            if (mask & 2) {
                const OrvexGDI::CFill* old = object->GetPenFill();
                std::unique_ptr<OrvexGDI::CFill> copy = solid.Clone();
                copy->SetAlpha(old ? old->GetAlpha() : 255);
                object->SetPenFill(copy.get());
            }
        }
    });
}

void ColourPane::previewTransparency(int mask)
{
    takeSnapshot(m_alphaSnapshot, mask, false);
    if (m_alphaSnapshot.IsEmpty())
        return;
    const int alpha = 255 - m_slider->value();
    const bool text = IsViewInTextContext();
    changeLive([&] {
        for (const CPtr<CBaseDo>& object : m_alphaSnapshot.GetRecordedObjects()) {
            // A group takes the opacity as a whole, whichever bits the mask has.
            if (auto* group = dynamic_cast<CGroupDo*>(object.get())) {
                group->SetOpacity(alpha);
                continue;
            }
            // An object without a fill stays without one; transparency alone creates nothing.
            const OrvexGDI::CFill* fill = (mask & 1) ? object->GetBrushFill(text, true) : nullptr;
            if (fill) {
                // Changing a clone touches just the alpha, so a gradient keeps its colours.
                std::unique_ptr<OrvexGDI::CFill> copy = fill->Clone();
                copy->SetAlpha(static_cast<BYTE>(alpha));
                object->SetBrushFill(copy.get(), text, true);
            }
            const OrvexGDI::CFill* line = (mask & 2) ? object->GetPenFill() : nullptr;
            if (line) {
                std::unique_ptr<OrvexGDI::CFill> copy = line->Clone();
                copy->SetAlpha(static_cast<BYTE>(alpha));
                object->SetPenFill(copy.get());
            }
        }
    });
}

// The route for live changes and their restoring: halt rendering, change the objects under the
// render data lock, then ask for a redraw.
void ColourPane::changeLive(const std::function<void()>& change)
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    CViewRedrawHint stop(CViewRedrawHint::kStopRender);
    {
        const bool wasRedrawing = std::exchange(m_redrawing, true);
        document->BroadcastHint(Broadcast::Redraw, &stop);
        m_redrawing = wasRedrawing;
    }
    {
        // The lock covers the change alone and is released before redrawSelection broadcasts, so
        // that hint is not sent while it is held.
        const std::lock_guard drawing(document->GetRenderDataLock());
        change();
    }
    redrawSelection();
}

// Does nothing with an empty snapshot, so callers need not ask whether a preview is running.
void ColourPane::restore(CFillVisitor& snapshot)
{
    if (snapshot.IsEmpty())
        return;
    CVantilView* view = GetView();
    if (view)
        view->BeginToolChange();
    changeLive([&snapshot] { snapshot.Restore(); });
    // An empty snapshot is what lets takeSnapshot record at the next drag.
    snapshot.Clear();
    if (view)
        view->EndToolChange();
}

// Takes both previews back. A mouse button may still be down at this point, so the rest of that
// drag has to be ignored.
void ColourPane::CancelPreviews()
{
    if (!IsPreviewing())
        return;
    restore(m_colourSnapshot);
    restore(m_alphaSnapshot);
    const OrvexUiGdi::ColourControl* control = GetCurrentControl();
    // While this is set, further moves make no preview and the release sends nothing; the final
    // change handler clears it.
    m_dragCancelled = (control && control->IsDragging()) || (m_slider && m_slider->isSliderDown());
    RefreshSelection();
}

void ColourPane::onFocusChanged(QWidget* now)
{
    QWidget* pane = GetWidget();
    // Focus moving within the pane keeps the preview. Focus going elsewhere, or to no widget at
    // all (null), cancels it.
    if (!IsPreviewing() || !pane || (now && pane->isAncestorOf(now)) || now == pane)
        return;
    CancelPreviews();
}

void ColourPane::redrawSelection()
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return;
    // The selection is marked changed and its bounds are worked out again before the hint below
    // reads them for the area to redraw.
    selection->MarkChanged();
    selection->UpdateBounds();
    CViewRedrawHint redraw(CViewRedrawHint::kArea | CViewRedrawHint::kRedrawWaiting,
                           CSpreadRect(selection->GetSpreadIndex(), selection->GetBounds(), false));
    // Marks the hint as the pane's own, which OnUpdatePane then skips.
    const bool wasRedrawing = std::exchange(m_redrawing, true);
    document->BroadcastHint(Broadcast::Redraw, &redraw);
    m_redrawing = wasRedrawing;
}

void ColourPane::focusView()
{
    if (CVantilView* view = GetView())
        view->SetFocus();
}

// ---- Palettes ----

namespace {

// Null without a document or when the document has no pack; callers test for it.
CAssetPaletteTable* packSwatches(CVantilDoc* document)
{
    DocumentAssetPack* pack = document ? GetDocumentAssetPack(*document) : nullptr;
    return pack ? pack->GetPaletteTable() : nullptr;
}

} // namespace

void ColourPane::SetPaletteIndex(int index)
{
    // A smaller index falls back to the project's palette.
    m_paletteIndex = std::max(index, kDocumentPalette);
    ReloadPaletteGrid();
}

// One index covers three sources: the project's table, the pack's swatches and, from
// kFirstAppPalette on, the application's tables, so kFirstAppPalette + 2 is table 2. The result
// can be null.
IFillTable* ColourPane::GetCurrentPalette() const
{
    CVantilDoc* document = GetDocument();
    if (m_paletteIndex == kDocumentPalette)
        return document ? document->GetFillTable() : nullptr;
    if (m_paletteIndex == kPackPalette)
        return packSwatches(document);
    return AppFillTables::Instance().GetTable(static_cast<std::size_t>(m_paletteIndex - kFirstAppPalette));
}

IFillTable* ColourPane::shownPalette() const
{
    IFillTable* palette = GetCurrentPalette();
    // An empty pack palette shows the project's colours in its place; GetCurrentPalette still
    // answers with the pack's table.
    if (m_paletteIndex == kPackPalette && palette && palette->GetCount() == 0) {
        CVantilDoc* document = GetDocument();
        return document ? document->GetFillTable() : nullptr;
    }
    return palette;
}

// Finds the index for a table: the pack by address, the application's tables by name, and the
// project's palette for null or an unknown table. It does not reload the grid; the caller does.
void ColourPane::SelectPalette(const IFillTable* palette)
{
    int index = kDocumentPalette;
    if (palette && palette == packSwatches(GetDocument())) {
        index = kPackPalette;
    } else if (palette) {
        const int app = AppFillTables::Instance().IndexOf(palette->GetName());
        if (app >= 0)
            index = kFirstAppPalette + app;
    }
    m_paletteIndex = index;
}

void ColourPane::ReloadPaletteGrid()
{
    if (!m_palette)
        return;
    // Pack swatches that are not there leave the grid as it is.
    if (m_paletteIndex == kPackPalette && !GetCurrentPalette())
        return;
    // Loads the table to be shown, which for an empty pack differs from the current one.
    m_palette->LoadFills(shownPalette());
}

OrvexUiGdi::CGridCategoryCtrl* ColourPane::GetPaletteGrid() const { return m_palette; }

bool ColourPane::PaletteColourAdd(const OrvexGDI::CColour& colour)
{
    FillTableAdaptor palette(GetCurrentPalette());
    // The leading :: calls the free function of the same name; without it the name would find this
    // method. The same holds for the palette methods below.
    if (!::PaletteColourAdd(palette, colour, false))
        return false;
    notifyPaletteChanged();
    return true;
}

bool ColourPane::AddToDocumentPalette(const OrvexGDI::CColour& colour, bool quiet)
{
    CVantilDoc* document = GetDocument();
    FillTableAdaptor palette(document ? document->GetFillTable() : nullptr);
    if (!palette.GetTable())
        return false;
    // Quietly, an equal colour already there is no news; asked for, it is said as the palette's Add says it.
    if (quiet ? palette.FindColour(colour) >= 0 || palette.AddColour(colour) < 0
              : !::PaletteColourAdd(palette, colour, false))
        return false;
    // Changed directly and not through a command, so the document has to be marked as modified
    // here.
    document->SetModifiedFlag(true);
    notifyPaletteChanged();
    return true;
}

CMenu* ColourPane::GetPaneMenu()
{
    return OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_ColourPane"));
}

// The index is the entry in the current palette. Panes are told only when the helper reports a
// change.
bool ColourPane::PaletteColourDelete(int index)
{
    FillTableAdaptor palette(GetCurrentPalette());
    if (!::PaletteColourDelete(palette, index))
        return false;
    notifyPaletteChanged();
    return true;
}

bool ColourPane::PaletteColourEdit(int index)
{
    FillTableAdaptor palette(GetCurrentPalette());
    if (!::PaletteColourEdit(palette, index))
        return false;
    notifyPaletteChanged();
    return true;
}

bool ColourPane::PaletteColourAddFromEntry(int index)
{
    FillTableAdaptor palette(GetCurrentPalette());
    if (!::PaletteColourAddFromEntry(palette, index))
        return false;
    notifyPaletteChanged();
    return true;
}

// Reads the colour from the palette on show and adds it to the pack's swatches; false when the
// index has no colour or the project has no pack palette.
bool ColourPane::PaletteColourAddToPack(int index)
{
    const OrvexGDI::CColour* colour = FillTableAdaptor(GetCurrentPalette()).GetEntryColour(index);
    CAssetPaletteTable* pack = packSwatches(GetDocument());
    if (!colour || !pack)
        return false;
    FillTableAdaptor swatches(pack);
    if (!::PaletteColourAdd(swatches, *colour, false))
        return false;
    notifyPaletteChanged();
    return true;
}

// Adding is allowed anywhere, even beside the cells. Editing and deleting need a cell with a
// colour, and copying to the pack also needs a pack, with another palette on show.
bool ColourPane::IsPaletteCommandEnabled(UINT command, int index) const
{
    const bool overCell = FillTableAdaptor(GetCurrentPalette()).GetEntryColour(index) != nullptr;
    switch (command) {
    case kPaletteAdd:
        return true;
    case kPaletteEdit:
    case kPaletteDelete:
        return overCell;
    case kPaletteAddToPack:
        return overCell && m_paletteIndex != kPackPalette && packSwatches(GetDocument()) != nullptr;
    default:
        return false;
    }
}

void ColourPane::OnPaletteCommand(UINT command)
{
    // Checked again with the cell stored by showPaletteMenu, because the command may arrive by
    // another way than the menu.
    if (!IsPaletteCommandEnabled(command, m_menuCell))
        return;
    if (command == kPaletteAdd)
        PaletteColourAddFromEntry(m_menuCell);
    else if (command == kPaletteEdit)
        PaletteColourEdit(m_menuCell);
    else if (command == kPaletteDelete)
        PaletteColourDelete(m_menuCell);
    else if (command == kPaletteAddToPack)
        PaletteColourAddToPack(m_menuCell);
}

void ColourPane::showPaletteMenu(const QPoint& gridPoint)
{
    const SwatchMenuChoice choice = ShowSwatchOptionsMenu(
        *m_palette, gridPoint, m_paletteIndex,
        [this](UINT command, int cell) { return IsPaletteCommandEnabled(command, cell); });
    // Stored before the command runs, since OnPaletteCommand takes its cell from here. Command 0
    // means nothing was chosen.
    m_menuCell = choice.cell;
    if (choice.command != 0)
        OnPaletteCommand(choice.command);
}

void ColourPane::OnMorePalettes()
{
    ColourPaletteDesigner designer(GetWidget());
    designer.SetDocument(GetDocument(), GetView());
    designer.SetPalette(GetCurrentPalette());
    // Leaving the designer without OK keeps the palette that was shown.
    if (designer.DoModal() != IDOK)
        return;
    SelectPalette(designer.GetPalette());
    ReloadPaletteGrid();
}

void ColourPane::onAssetsChanged(OCObject* hintObject)
{
    const auto* changed = dynamic_cast<const CAssetsChangedHint*>(hintObject);
    if (!changed)
        return;
    const int palettes = static_cast<int>(AssetType::Palette);
    // The pane comes to the front for a palette change that asks for it, not for a change of all
    // assets, and not when it is in front already.
    if (changed->m_assetType == palettes && changed->m_reveal)
        if (OUI::Dock::Shed* shed = GetShed(); shed && shed->GetFrontPane() != this)
            shed->BringPaneToFront(this);
    if (changed->m_assetType != palettes && changed->m_assetType != static_cast<int>(AssetType::All))
        return;
    CAssetPaletteTable* pack = packSwatches(GetDocument());
    // The pack's swatches are shown as soon as there are some, otherwise the project's palette; a
    // palette chosen earlier gives way.
    m_paletteIndex = pack && pack->GetCount() > 0 ? kPackPalette : kDocumentPalette;
    ReloadPaletteGrid();
}

void ColourPane::notifyPaletteChanged()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return;
    const CCmdGroupScope scope(document);
    // This pane receives the hint too, and OnUpdatePane answers it by loading the grid again, so
    // the palette methods need not do so themselves.
    document->BroadcastHint(Broadcast::PaletteChanged);
}
