/*
 * Builds colour schemes from one base colour and edits palettes with the result. Sliders, edits,
 * the hex field, the triangle and dropped colours all lead to SetBaseColour, whose refresh
 * recomputes the scheme and writes every control back, with m_shown and m_refreshing stopping the
 * echoes. Angle and scheme type go through the same refresh, while contrast and direction only
 * repaint the spread panel. On the palette side m_palette is the table being edited: changes to it
 * end in paletteChanged, which tells the document and reloads the grid. fillSelector must follow
 * any change to the set of tables, since it rebuilds the entries and selects m_palette.
 */
#include "dialogs/ColourPaletteDesigner.h"

#include "assets/AssetPaletteTable.h"
#include "assets/DocumentAssetPack.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "attributes/FillTable.h"
#include "attributes/FillTableBase.h"
#include "controls/ColourPanel.h"
#include "controls/FillGrid.h"
#include "controls/FillTableAdaptor.h"
#include "controls/ShowSwatchOptionsMenu.h"
#include "platform/gdi/MipMap.h"
#include "dialogs/ColourSchemeTriangleCtrl.h"
#include "dialogs/ColourSchemes.h"
#include "dialogs/PaletteUIHelper.h"
#include "document/AppFillTables.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/VantilDoc.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillGradient.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RegistrationColour.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/ColourTriangleCtrl.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OCFileDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeView>

#include <cmath>
#include <optional>
#include <numbers>

namespace {

// The first of a run of string ids, one per scheme type; the type is added to it.
constexpr UINT kSchemeNames = 8256;
constexpr int kDesignerSwatchSize = 16;
constexpr UINT kClearQuestion = 2894;
constexpr UINT kNameTaken = 609;
constexpr UINT kWriteFailed = 8263;
constexpr UINT kUnreadablePalette = 8264;
constexpr UINT kSaveTitle = 2060;
constexpr UINT kLoadTitle = 1808;
constexpr UINT kPaletteFiles = 2061;
constexpr UINT kDocumentPaletteText = 612;
constexpr UINT kPackPaletteText = 1483;
// These three arrays share one order: hue, saturation, lightness, red, green, blue. Code elsewhere
// takes an index below 3 as an HSL channel, so the order must not change in one of them alone.
constexpr std::array<int, 6> kSliderIds = {7065, 7068, 7066, 7067, 7063, 7062};
constexpr std::array<int, 6> kEditIds = {7057, 7060, 7058, 7059, 7056, 7054};
constexpr std::array<int, 6> kChannelMax = {360, 100, 100, 255, 255, 255};
const QString kRedKey = QStringLiteral("LastConfigColourRed");
const QString kGreenKey = QStringLiteral("LastConfigColourGreen");
const QString kBlueKey = QStringLiteral("LastConfigColourBlue");

OCRegistry* userSettings() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }

QString section() { return QString::fromLatin1(ColourPaletteDesigner::kSettingsSection); }

// Hue, saturation and lightness (as whole numbers) and red, green and blue of a colour, in the edits' order.
std::array<int, 6> channelsOf(COLORREF colour)
{
    const OrvexGDI::CHSLColour hsl(colour, QString());
    return {static_cast<int>(hsl.GetHue()), static_cast<int>(hsl.GetSaturation()),
            static_cast<int>(hsl.GetLightness()), GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The base colour of channel values, from the HSL triple when an HSL channel changed, else from RGB.
COLORREF colourOf(const std::array<int, 6>& channels, bool hsl)
{
    // Just one triple is read and the other is ignored, because after a single channel changes the
    // two no longer describe the same colour. The refresh that follows recomputes both from the
    // result.
    if (hsl)
        return OrvexGDI::CHSLColour(channels[0], channels[1], channels[2]).GetRGB();
    return RGB(channels[3], channels[4], channels[5]);
}

QColor qColour(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

// The scheme's tints, one row per colour, with an arrow for the direction runs are taken in. A tint dragged out of
// it carries its colour.
class SpreadPanel : public ColourPanel {
public:
    // The panel keeps a reference to the designer and reads the scheme colours, contrast and
    // direction from it at every paint and hit test, so it needs a repaint, not a copy, when they
    // change.
    SpreadPanel(ColourPaletteDesigner& designer, QWidget* parent)
        : ColourPanel(designer, BaseColourTransferStore::kSourceSpreadPanel, parent), m_designer(designer)
    {
    }

    COLORREF GetColourAt(const QPoint& point) const override
    {
        const std::vector<COLORREF>& colours = m_designer.GetSchemeColours();
        const int n = static_cast<int>(colours.size());
        // A panel narrower than the number of tints or lower than the number of colours would make
        // a cell size of 0 and a division by zero below.
        if (n == 0 || width() < ColourSchemes::kTints || height() < n)
            return 0;
        const int t = std::clamp(point.x() / (width() / ColourSchemes::kTints), 0, ColourSchemes::kTints - 1);
        // Whole-number cell sizes leave a remainder at the edge. With height 100 and 3 colours a
        // row is 33 high, so y 99 gives row 3, which is clamped to 2.
        const int i = std::clamp(point.y() / (height() / n), 0, n - 1);
        return ColourSchemes::Tint(colours, m_designer.GetContrast(), t, i);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const std::vector<COLORREF>& colours = m_designer.GetSchemeColours();
        const int n = static_cast<int>(colours.size());
        if (n == 0)
            return;
        // The same whole-number sizes as in GetColourAt, so that the tint picked up is the tint
        // painted under the pointer. The remainder at the right and bottom stays white.
        const int rowHeight = height() / n;
        const int columnWidth = width() / ColourSchemes::kTints;
        for (int i = 0; i < n; ++i)
            for (int t = 0; t < ColourSchemes::kTints; ++t)
                painter.fillRect(t * columnWidth, i * rowHeight, columnWidth, rowHeight,
                                 qColour(ColourSchemes::Tint(colours, m_designer.GetContrast(), t, i)));
        drawArrow(painter);
    }

private:
    void drawArrow(QPainter& painter) const
    {
        const QPointF centre(width() / 2.0, height() / 2.0);
        const double half = std::min(width(), height()) / 2.0;
        // Directions run clockwise in steps of 45 degrees, and y grows downwards. Direction 1
        // gives 6 * 45 = 270 degrees, which points up; direction 3 gives 8 % 8 = 0, which points
        // right.
        const double angle = ((m_designer.GetDirection() + 5) % 8) * std::numbers::pi / 4;
        const auto along = [&](double length, double a) {
            return centre + QPointF(length * std::cos(a), length * std::sin(a));
        };
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 0, 0, 127), 6));
        // The shaft runs through the centre, a third of the panel's shorter side to each way. The
        // two barbs end a little short of the tip, 0.2 radians to either side.
        const QPointF head = along(half / 1.5, angle);
        painter.drawLine(along(-half / 1.5, angle), head);
        painter.drawLine(head, along(half / 1.8, angle - 0.2));
        painter.drawLine(head, along(half / 1.8, angle + 0.2));
    }

    const ColourPaletteDesigner& m_designer;
};

// The colour a swatch carries when dragged: a plain colour, or a gradient's first; none for other fills.
std::optional<COLORREF> designerSwatchColour(const OrvexGDI::CFill* fill)
{
    if (!fill)
        return std::nullopt;
    if (fill->IsSolid() && fill->GetLastColour())
        return fill->GetLastColour()->GetRGB();
    if (const auto* gradient = dynamic_cast<const OrvexGDI::CFillGradient*>(fill))
        return gradient->GetColourIntPairs()[0].GetColour().GetRGB();
    return std::nullopt;
}

// Drags of the palette grid's swatches: a swatch carries its colour to the panels (the cursor stays the arrow) or
// moves to another swatch's place.
class PaletteGridDrags : public QObject {
public:
    // Installed as an event filter on the grid. It watches a left press, turns it into a drag once
    // the pointer has moved far enough, and ends it with Drop on release. Events it does not need
    // for a drag go on to the grid.
    explicit PaletteGridDrags(ColourPaletteDesigner& designer) : m_designer(designer) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* grid = dynamic_cast<QWidget*>(watched);
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (!grid || !mouse)
            return false;
        const QPoint at = mouse->position().toPoint();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // A press on empty space gives -1 and so cannot start a drag. The press itself is
            // still passed on, so that the grid handles clicks as usual.
            m_pressed = mouse->button() == Qt::LeftButton ? m_designer.GetSwatchIndexAt(at) : -1;
            m_pressAt = at;
            return false;
        case QEvent::MouseMove:
            if (m_pressed < 0 || !(mouse->buttons() & Qt::LeftButton))
                return false;
            // The swatch found at the press is dragged, not the one now under the pointer.
            // BeginSwatchDrag may refuse a fill without a colour, which is why the dragging state
            // is asked again for the return value.
            if (!m_designer.IsDragging() && (at - m_pressAt).manhattanLength() >= QApplication::startDragDistance())
                m_designer.BeginSwatchDrag(m_pressed);
            return m_designer.IsDragging();
        case QEvent::MouseButtonRelease:
            m_pressed = -1;
            // Without a drag under way the release is part of a plain click and belongs to the
            // grid.
            if (mouse->button() != Qt::LeftButton || !m_designer.IsDragging())
                return false;
            // The drop point is given in screen coordinates, because it may lie on another widget
            // than the grid that received the release.
            m_designer.Drop(mouse->globalPosition().toPoint());
            m_designer.SetDragging(false);
            return true;
        default:
            return false;
        }
    }

private:
    ColourPaletteDesigner& m_designer;
    int m_pressed = -1;
    QPoint m_pressAt;
};

// Whether the screen point lies on the widget.
bool isOverWidget(const QWidget* widget, const QPoint& screen)
{
    return widget && widget->rect().contains(widget->mapFromGlobal(screen));
}

} // namespace

ColourPaletteDesigner::ColourPaletteDesigner(QWidget* parent) : OCBaseDialog(IDD, parent)
{
    // Computed here already so that GetSchemeColours has an answer before the window is built.
    m_schemeColours = ColourSchemes::Colours(m_type, m_base, m_angle);
}

ColourPaletteDesigner::~ColourPaletteDesigner() = default;

QLineEdit* ColourPaletteDesigner::GetHexEdit() const { return m_hex; }

OrvexUiGdi::CGridCategoryCtrl* ColourPaletteDesigner::GetPaletteGrid() const { return m_grid; }

ColourPanel* ColourPaletteDesigner::GetBaseColourPanel() const { return m_basePanel; }

QWidget* ColourPaletteDesigner::GetSpreadPanel() const { return m_spread; }

OrvexUiGdi::ColourTriangleCtrl* ColourPaletteDesigner::GetTriangle() const { return m_triangle; }

void ColourPaletteDesigner::SetDocument(CVantilDoc* document, CVantilView* view)
{
    // Kept as plain pointers, so the document must outlive its use here. It has to be set before
    // OnInitDialog for its palettes to be in the first selector list.
    m_document = document;
    m_view = view;
}

BOOL ColourPaletteDesigner::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    // Ranges, list entries and start values are set before connectControls runs, so setting them
    // does not call the handlers.
    buildControls();
    connectControls();
    COLORREF last = RGB(255, 0, 0);
    if (const OCRegistry* settings = userSettings()) {
        const int red = settings->GetInt(section(), kRedKey, 0);
        const int green = settings->GetInt(section(), kGreenKey, 0);
        const int blue = settings->GetInt(section(), kBlueKey, 0);
        // Zero is also the default for a missing setting, so three zeros count as nothing stored
        // and the start colour stays red. Stored values are clamped to the byte range before RGB
        // packs them.
        if (red != 0 || green != 0 || blue != 0)
            last = RGB(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    }
    m_base = ~last;   // so that the first refresh writes every control
    SetBaseColour(last);
    fillSelector();
    return TRUE;
}

QWidget* ColourPaletteDesigner::replacePlaceholder(int id, QWidget* widget)
{
    // The dialog resource only reserves the place. The new widget takes over the geometry and the
    // control id, and the hidden placeholder gets -1 so that two widgets do not carry the same id.
    // Without a placeholder the widget is still shown, but with no geometry from here.
    if (QWidget* placeholder = GetDlgItem(id)) {
        widget->setGeometry(placeholder->geometry());
        widget->setProperty("ctrlId", id);
        placeholder->hide();
        placeholder->setProperty("ctrlId", -1);
    }
    widget->show();
    return widget;
}

void ColourPaletteDesigner::buildControls()
{
    QDialog* window = GetDialogWindow();
    m_triangle = new ColourSchemeTriangleCtrl(window);
    replacePlaceholder(kTriangle, m_triangle);
    m_spread = replacePlaceholder(kSpreadPanel, new SpreadPanel(*this, window));
    m_basePanel = new ColourPanel(*this, kSourceBasePanel, window);
    replacePlaceholder(kBaseColourPanel, m_basePanel);
    m_grid = new FillGrid(window);
    m_grid->SetCellSize(kDesignerSwatchSize);
    replacePlaceholder(kPaletteGrid, m_grid);
    m_gridDrags = std::make_unique<PaletteGridDrags>(*this);
    // The filter refers back to this designer and is owned by m_gridDrags, not by the grid.
    m_grid->installEventFilter(m_gridDrags.get());
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell*, QPoint point) -> long {
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifyContextMenu)
            ShowSwatchMenu(point);
        return 0;
    });
    ShowSwatchMenuBesideCells(*m_grid, [this](const QPoint& point) { ShowSwatchMenu(point); });
    for (size_t i = 0; i < kSliderIds.size(); ++i) {
        // A control that is missing or of another class becomes null here, and later uses check
        // for that.
        m_channelSliders[i] = qobject_cast<QSlider*>(GetDlgItem(kSliderIds[i]));
        m_channelEdits[i] = qobject_cast<QLineEdit*>(GetDlgItem(kEditIds[i]));
        if (m_channelSliders[i])
            m_channelSliders[i]->setRange(0, kChannelMax[i]);
    }
    m_selector = qobject_cast<QComboBox*>(GetDlgItem(kPaletteSelector));
    if (m_selector) {
        // The palettes drop down as a tree.
        auto* tree = new QTreeView(m_selector);
        tree->setHeaderHidden(true);
        tree->setRootIsDecorated(false);
        tree->setObjectName(QStringLiteral("paletteTree"));
        m_selector->setView(tree);
    }
    m_spreadList = qobject_cast<QComboBox*>(GetDlgItem(kSpreadList));
    m_directionLabel = qobject_cast<QLabel*>(GetDlgItem(kDirectionImage));
    m_angleSlider = qobject_cast<QSlider*>(GetDlgItem(kAngleSlider));
    m_angleEdit = qobject_cast<QLineEdit*>(GetDlgItem(kAngleEdit));
    m_contrastSlider = qobject_cast<QSlider*>(GetDlgItem(kContrastSlider));
    m_contrastEdit = qobject_cast<QLineEdit*>(GetDlgItem(kContrastEdit));
    m_hex = qobject_cast<QLineEdit*>(GetDlgItem(kHexEdit));
    if (m_spreadList) {
        for (int type = 0; type < ColourSchemes::TypeCount; ++type)
            m_spreadList->addItem(LoadResString(kSchemeNames + static_cast<UINT>(type)));
        m_spreadList->setCurrentIndex(m_type);
    }
    if (m_angleEdit)
        m_angleEdit->setText(QString::number(m_angle));
    if (m_angleSlider)
        m_angleSlider->setValue(m_angle);
    if (m_contrastEdit)
        m_contrastEdit->setText(QString::number(m_contrast));
    if (m_contrastSlider)
        m_contrastSlider->setValue(m_contrast);
    SetDirection(m_direction);
}

void ColourPaletteDesigner::connectControls()
{
    QDialog* window = GetDialogWindow();
    // The triangle changes its own colour first and then reports it. The refresh that follows
    // finds the triangle already at the base colour and does not set it again.
    m_triangle->OnColourChanged.connect([this] {
        if (const OrvexGDI::CColour* colour = m_triangle ? m_triangle->GetColour() : nullptr)
            SetBaseColour(colour->GetRGB());
    });
    for (size_t i = 0; i < m_channelSliders.size(); ++i) {
        if (QSlider* slider = m_channelSliders[i])
            QObject::connect(slider, &QSlider::valueChanged, window, [this, i](int value) {
                // While refresh moves the sliders their signals come back here. Handling them
                // would compute a colour from a half-updated set of channels.
                if (m_refreshing || value == m_shown[i])
                    return;
                // The other five values come from what is shown. Moving the red slider to 128
                // changes entry 3, and since 3 is not below 3 the colour is taken from the RGB
                // values.
                std::array<int, 6> channels = m_shown;
                channels[i] = value;
                SetBaseColour(colourOf(channels, i < 3));
            });
        // textEdited is raised by typing and not by setText, so the values refresh writes do not
        // come back through TypeChannel.
        if (QLineEdit* edit = m_channelEdits[i])
            QObject::connect(edit, &QLineEdit::textEdited, window,
                             [this, i](const QString& text) { TypeChannel(static_cast<int>(i), text); });
    }
    // The hex field waits until editing is finished, because a partly typed value would be
    // rejected and replaced at each key.
    if (m_hex)
        QObject::connect(m_hex, &QLineEdit::editingFinished, window, [this] { TypeHex(m_hex->text()); });
    // activated is raised by the user's choice and not by setCurrentIndex, so SetSchemeType can
    // set the list without being called again.
    if (m_spreadList)
        QObject::connect(m_spreadList, &QComboBox::activated, window, [this](int type) { SetSchemeType(type); });
    if (m_angleSlider)
        QObject::connect(m_angleSlider, &QSlider::valueChanged, window, [this](int value) { SetAngle(value); });
    if (m_contrastSlider)
        QObject::connect(m_contrastSlider, &QSlider::valueChanged, window, [this](int value) { SetContrast(value); });
    if (m_angleEdit)
        QObject::connect(m_angleEdit, &QLineEdit::textEdited, window, [this](const QString& text) {
            const std::optional<int> value = ColourSchemes::ParseNumber(text, 90);
            // Text that does not parse is replaced by the angle in force, so the field does not
            // keep a value that has no effect.
            value ? SetAngle(*value) : m_angleEdit->setText(QString::number(m_angle));
        });
    if (m_contrastEdit)
        QObject::connect(m_contrastEdit, &QLineEdit::textEdited, window, [this](const QString& text) {
            const std::optional<int> value = ColourSchemes::ParseNumber(text, 100);
            value ? SetContrast(*value) : m_contrastEdit->setText(QString::number(m_contrast));
        });
    if (m_selector)
        QObject::connect(m_selector, &QComboBox::activated, window, [this](int entry) { SelectPaletteEntry(entry); });
    // Connects a push button if the dialog has one with this id, and does nothing otherwise.
    const auto button = [&](int id, auto action) {
        if (auto* pushButton = qobject_cast<QPushButton*>(GetDlgItem(id)))
            QObject::connect(pushButton, &QPushButton::clicked, window, action);
    };
    button(kPreviousDirection, [this] { SetDirection(ColourSchemes::PreviousDirection(m_direction)); });
    button(kNextDirection, [this] { SetDirection(ColourSchemes::NextDirection(m_direction)); });
    button(kAddRange, [this] { AddRange(); });
    button(kAddAll, [this] { AddAll(); });
    button(kClear, [this] { ClearPalette(); });
    button(kSave, [this] { onSave(); });
    button(kLoad, [this] { onLoad(); });
}

// ---- The base colour and the scheme ----

void ColourPaletteDesigner::SetBaseColour(COLORREF colour)
{
    // An unchanged colour needs no work, but only once m_shown holds a real hue. Before the first
    // refresh the controls still have to be written.
    if (colour == m_base && m_shown[0] >= 0)
        return;
    m_base = colour;
    refresh();
}

void ColourPaletteDesigner::refresh()
{
    // The earlier value is kept and put back at the end, so a nested refresh does not clear the
    // flag while an outer one is still writing.
    const bool wasRefreshing = std::exchange(m_refreshing, true);
    const std::array<int, 6> channels = channelsOf(m_base);
    for (size_t i = 0; i < channels.size(); ++i) {
        // Channels that already show the right number are left alone; a change of red usually
        // leaves green and blue untouched.
        if (channels[i] == m_shown[i])
            continue;
        if (m_channelSliders[i])
            m_channelSliders[i]->setValue(channels[i]);
        if (m_channelEdits[i])
            m_channelEdits[i]->setText(QString::number(channels[i]));
    }
    // Updated after the loop, which compares against the old values.
    m_shown = channels;
    // Set only when it differs, which breaks the circle of the triangle reporting a colour and
    // being given that colour again.
    if (m_triangle && (!m_triangle->GetColour() || m_triangle->GetColour()->GetRGB() != m_base))
        m_triangle->SetNewColour(std::make_unique<OrvexGDI::CRGBColour>(m_base));
    const QString hex = ColourSchemes::HexText(m_base);
    if (m_hex && m_hex->text() != hex)
        m_hex->setText(hex);
    // Recomputed on each refresh because type, base colour and angle all feed into it. It comes
    // before the repaints below, since the spread panel paints from this list.
    m_schemeColours = ColourSchemes::Colours(m_type, m_base, m_angle);
    if (auto* scheme = dynamic_cast<ColourSchemeTriangleCtrl*>(m_triangle.data())) {
        scheme->SetSchemeType(m_type);
        scheme->SetSchemeAngle(m_angle);
    }
    if (m_basePanel)
        m_basePanel->ShowColour(m_base);
    for (QWidget* panel : {static_cast<QWidget*>(m_spread), static_cast<QWidget*>(m_basePanel),
                           static_cast<QWidget*>(m_triangle)})
        if (panel)
            panel->update();
    m_refreshing = wasRefreshing;
}

void ColourPaletteDesigner::TypeChannel(int channel, const QString& text)
{
    if (channel < 0 || channel >= static_cast<int>(m_shown.size()))
        return;
    const auto index = static_cast<size_t>(channel);
    const std::optional<int> value = ColourSchemes::ParseNumber(text, kChannelMax[index]);
    // Rejected text changes no colour; the field goes back to the value shown before.
    if (!value) {
        if (m_channelEdits[index])
            m_channelEdits[index]->setText(QString::number(m_shown[index]));
        return;
    }
    std::array<int, 6> channels = m_shown;
    // A typed hue of 200 changes entry 0 and goes through HSL; a typed blue of 200 changes entry 5
    // and goes through RGB.
    channels[index] = *value;
    SetBaseColour(colourOf(channels, channel < 3));
}

void ColourPaletteDesigner::TypeHex(const QString& text)
{
    // Anything but six hexadecimal digits is no colour: the shown one comes back rather than black.
    if (const std::optional<COLORREF> colour = ColourSchemes::ParseHexColour(text))
        SetBaseColour(*colour);
    else if (m_hex)
        m_hex->setText(ColourSchemes::HexText(m_base));
}

void ColourPaletteDesigner::SetSchemeType(int type)
{
    m_type = std::clamp(type, 0, ColourSchemes::TypeCount - 1);
    if (m_spreadList)
        m_spreadList->setCurrentIndex(m_type);
    // Each scheme type brings its default angle, so choosing a type discards an angle the user had
    // set.
    SetAngle(ColourSchemes::DefaultAngle(m_type));
    refresh();
}

void ColourPaletteDesigner::SetAngle(int angle)
{
    m_angle = std::clamp(angle, 0, 90);
    if (m_angleSlider && m_angleSlider->value() != m_angle) {
        // Without the block the slider would call SetAngle again from inside this call. When the
        // slider itself was moved its value already matches and nothing is set.
        const QSignalBlocker block(m_angleSlider);
        m_angleSlider->setValue(m_angle);
    }
    // Comparing first leaves the field alone while the user types a valid number, so the cursor
    // does not jump. A typed "045" is rewritten as "45".
    if (m_angleEdit && m_angleEdit->text() != QString::number(m_angle))
        m_angleEdit->setText(QString::number(m_angle));
    refresh();
}

void ColourPaletteDesigner::SetContrast(int contrast)
{
    m_contrast = std::clamp(contrast, 0, 100);
    if (m_contrastSlider && m_contrastSlider->value() != m_contrast) {
        const QSignalBlocker block(m_contrastSlider);
        m_contrastSlider->setValue(m_contrast);
    }
    if (m_contrastEdit && m_contrastEdit->text() != QString::number(m_contrast))
        m_contrastEdit->setText(QString::number(m_contrast));
    // Contrast affects the tints, which are worked out when painting, and not the scheme colours,
    // so a repaint is enough and no refresh is needed.
    if (m_spread)
        m_spread->update();
}

void ColourPaletteDesigner::SetDirection(int direction)
{
    m_direction = direction;
    if (m_directionLabel) {
        static constexpr std::array<const char*, 8> kArrows = {"↑", "↗", "→", "↘", "↓", "↙", "←", "↖"};
        const bool known = direction >= ColourSchemes::kFirstDirection && direction <= ColourSchemes::kLastDirection;
        // Direction 1 takes entry 0, the arrow up, and direction 3 takes entry 2, the arrow right,
        // the same way the arrow on the spread panel points. A direction outside the known range
        // clears the label.
        m_directionLabel->setText(known ? QString::fromUtf8(kArrows[static_cast<size_t>(direction - 1)]) : QString());
        m_directionLabel->setAlignment(Qt::AlignCenter);
    }
    if (m_spread)
        m_spread->update();
}

// ---- Palettes ----

void ColourPaletteDesigner::fillSelector()
{
    // The entries hold plain table pointers, so they are rebuilt here rather than patched after a
    // table is added.
    m_entries.clear();
    // With the selector disabled the designer is tied to the one palette it was given, which is
    // treated as a pack palette.
    if (!m_selectorEnabled) {
        m_entries.push_back({m_palette, kPackKind, LoadResString(kPackPaletteText)});
    } else {
        if (m_document && m_document->GetFillTable())
            m_entries.push_back({m_document->GetFillTable(), kDocumentKind, LoadResString(kDocumentPaletteText)});
        DocumentAssetPack* pack = m_document ? GetDocumentAssetPack(*m_document) : nullptr;
        if (CAssetPaletteTable* swatches = pack ? pack->GetPaletteTable() : nullptr)
            m_entries.push_back({swatches, kPackKind, LoadResString(kPackPaletteText)});
        AppFillTables& tables = AppFillTables::Instance();
        for (std::size_t i = 0; i < tables.GetTableCount(); ++i)
            if (CFillTable* table = tables.GetTable(i)) {
                // Loaded before its name is read and before it can be chosen.
                table->EnsureLoaded();
                m_entries.push_back({table, kAppKind, table->GetName()});
            }
    }
    // Whoever wants a certain palette selected sets m_palette before calling this. A palette that
    // is not among the entries falls back to the first one, and an empty list makes
    // SelectPaletteEntry clear the selection.
    int chosen = 0;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].table == m_palette)
            chosen = static_cast<int>(i);
    if (m_selector) {
        const QSignalBlocker block(m_selector);
        m_selector->clear();
        for (const Entry& entry : m_entries)
            m_selector->addItem(entry.text);
        m_selector->setEnabled(m_selectorEnabled);
    }
    SelectPaletteEntry(chosen);
}

void ColourPaletteDesigner::SelectPaletteEntry(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(m_entries.size())) {
        // No entry means no palette: the later edits check m_palette and do nothing.
        m_palette = nullptr;
        reloadGrid();
        return;
    }
    const Entry& chosen = m_entries[static_cast<size_t>(entry)];
    m_palette = chosen.table;
    m_kind = chosen.kind;
    if (m_selector && m_selector->currentIndex() != entry) {
        const QSignalBlocker block(m_selector);
        m_selector->setCurrentIndex(entry);
    }
    // A pack palette cannot be saved to a file from here.
    if (QWidget* save = GetDlgItem(kSave))
        save->setEnabled(m_kind != kPackKind);
    reloadGrid();
}

void ColourPaletteDesigner::reloadGrid()
{
    if (!m_grid)
        return;
    m_grid->LoadFills(m_palette);
}

void ColourPaletteDesigner::addColours(const std::vector<COLORREF>& colours)
{
    if (!m_palette)
        return;
    // All colours are added first and reported once, so a whole scheme costs one broadcast and one
    // reload of the grid.
    for (const COLORREF value : colours) {
        const OrvexGDI::CRGBColour colour(value);
        m_palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(colour), colour.GetName());
    }
    paletteChanged();
}

void ColourPaletteDesigner::AddRange()
{
    addColours(ColourSchemes::Range(m_schemeColours, m_contrast, m_direction));
}

void ColourPaletteDesigner::AddAll()
{
    addColours(ColourSchemes::All(m_schemeColours, m_contrast, m_direction));
}

void ColourPaletteDesigner::ClearPalette()
{
    // The palette is checked first, so the question is not asked when there is nothing to clear.
    if (!m_palette || OCMessageBox(LoadResString(kClearQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The "none" and registration swatches survive a clear. Their presence is noted before
    // RemoveAll, because the fills read here belong to the table. Afterwards one of each comes
    // back, "none" first, wherever they stood before.
    bool none = false;
    bool registration = false;
    for (int i = 0; i < m_palette->GetCount(); ++i) {
        const OrvexGDI::CFill* fill = m_palette->GetFill(i);
        if (!fill)
            continue;
        none = none || fill->IsNone();
        const OrvexGDI::CColour* colour = fill->IsSolid() ? fill->GetLastColour() : nullptr;
        registration = registration || (colour && colour->IsRegistration());
    }
    m_palette->RemoveAll();
    if (none)
        m_palette->AddFill(std::make_unique<OrvexGDI::CFillNone>(), QString());
    if (registration)
        m_palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRegistrationColour()), QString());
    paletteChanged();
}

void ColourPaletteDesigner::paletteChanged()
{
    if (m_document) {
        // The scope object must live while the hint is sent, hence the block around the two lines.
        const CCmdGroupScope scope(m_document);
        m_document->BroadcastHint(Broadcast::PaletteChanged);
    }
    // The grid is reloaded even without a document, as an application palette can be edited on its
    // own.
    reloadGrid();
}

bool ColourPaletteDesigner::SavePalette(const QString& path)
{
    // Without a palette the cast gives null as well, so this one test covers both cases.
    auto* table = dynamic_cast<CFillTableBase*>(m_palette);
    const QString name = QFileInfo(path).fileName();
    if (!table || name.isEmpty())
        return false;
    // A clone is renamed and written, so the palette being edited keeps its own name even when the
    // save fails.
    std::unique_ptr<CFillTableBase> copy = table->Clone();
    copy->SetTableName(name, false);
    // The file is written whole to the place the user chose, or not at all.
    OCCompressionArchive archive;
    CConfigurableSerializableProxy proxy(copy.get());
    // The steps run in order and the first failure stops the rest: the folder, then the archive,
    // then its contents. Nothing has been registered yet when the message appears.
    if (!OCFileName::CreateFolder(path) || !archive.CreateArchive(path, true, true)
        || !WriteConfigurableArchive(&archive, &proxy)) {
        OCMessageBox(LoadResString(kWriteFailed).arg(QDir::toNativeSeparators(path)), MB_OK | MB_ICONWARNING);
        return false;
    }
    AppFillTables& tables = AppFillTables::Instance();
    // A name that is already registered adds no second table, and the selection stays as it was.
    if (tables.IndexOf(name) < 0) {
        auto palette = std::make_unique<CFillTable>();
        // The cast selects the assignment of the base class, since the clone is held as a
        // CFillTableBase.
        static_cast<CFillTableBase&>(*palette) = *copy;
        QString folder;
        OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), QStringLiteral("PalettesDir"),
                                                    folder, false);
        // Whether the file was saved directly in the palettes folder, compared as absolute paths
        // without regard to case. A subfolder does not count.
        const bool inPalettes = QFileInfo(path).absolutePath().compare(QDir(folder).absolutePath(), Qt::CaseInsensitive) == 0;
        palette->SetTableName(name, inPalettes);
        // A palette kept elsewhere is the user's file there; the palettes folder gets no copy of it.
        palette->SetNoSave(!inPalettes);
        // The pointer is taken before the move, which empties the unique_ptr. The table belongs to
        // AppFillTables from then on, and m_palette only refers to it.
        CFillTable* added = palette.get();
        tables.AddTable(std::move(palette));
        m_palette = added;
        fillSelector();
    }
    if (m_document) {
        // PaletteChanging goes out before the command group opens and PaletteChanged inside it;
        // LoadPalette keeps the same order.
        m_document->BroadcastHint(Broadcast::PaletteChanging);
        const CCmdGroupScope scope(m_document);
        m_document->BroadcastHint(Broadcast::PaletteChanged);
    }
    return true;
}

bool ColourPaletteDesigner::LoadPalette(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    AppFillTables& tables = AppFillTables::Instance();
    if (name.isEmpty())
        return false;
    // Checked by file name before reading, to refuse a clash early. The name stored inside the
    // file can differ, so it is checked again after reading.
    if (tables.IndexOf(name) >= 0) {
        OCMessageBox(LoadResString(kNameTaken), MB_OK | MB_ICONWARNING);
        return false;
    }
    const auto readArchive = [&]() -> std::unique_ptr<CFillTable> {
        // The file type is tested before a table is created, so a file of another kind goes
        // straight to the other reader.
        if (!OCFileName::IsCompressionArchiveFile(path))
            return nullptr;
        auto table = std::make_unique<CFillTable>();
        CConfigurableSerializableProxy proxy(table.get());
        if (!ReadConfigurableFile(path, &proxy))
            return nullptr;
        return table;
    };
    const auto readColourTable = [&]() -> std::unique_ptr<CFillTable> {
        std::unique_ptr<CFillTable> table = ImportPaletteAsFillTable(path);
        // A table without colours counts as not read, which lets the other reader try.
        return table && table->GetCount() > 0 ? std::move(table) : nullptr;
    };
    // The dot decides only which reader goes first. "Warm.pal" is tried as a colour table and then
    // as an archive, "Warm" the other way round, so a misleading name still loads if either reader
    // accepts it.
    const bool dotted = name.contains(QLatin1Char('.'));
    std::unique_ptr<CFillTable> table = dotted ? readColourTable() : readArchive();
    if (!table)
        table = dotted ? readArchive() : readColourTable();
    if (!table) {
        OCMessageBox(LoadResString(kUnreadablePalette).arg(QDir::toNativeSeparators(path)), MB_OK | MB_ICONWARNING);
        return false;
    }
    // A colour table may come without a name; the file name then stands in, so that the selector
    // has a text to show.
    if (table->GetName().isEmpty())
        table->SetTableName(name, false);
    if (tables.IndexOf(table->GetName()) >= 0) {
        OCMessageBox(LoadResString(kNameTaken), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Read from the user's file: it stays where it is.
    table->SetNoSave(true);
    CFillTable* added = table.get();
    tables.AddTable(std::move(table));
    // Set before fillSelector, which looks for this pointer among its entries and selects the
    // loaded palette.
    m_palette = added;
    if (m_document) {
        m_document->BroadcastHint(Broadcast::PaletteChanging);
        const CCmdGroupScope scope(m_document);
        m_document->BroadcastHint(Broadcast::PaletteChanged);
    }
    fillSelector();
    return true;
}

void ColourPaletteDesigner::onSave()
{
    // The file dialog asks before overwriting, so SavePalette does not ask again.
    OCFileDialog dialog(OCFileDialog::KindSave, QString(), m_document ? m_document->GetTitle() : QString(),
                        OFN_OVERWRITEPROMPT, QString(), GetDialogWindow());
    dialog.SetTitle(LoadResString(kSaveTitle));
    dialog.AddFilter(LoadResString(kPaletteFiles), QStringLiteral("*"));
    QString folder;
    if (OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), QStringLiteral("PalettesDir"), folder, true))
        dialog.SetFolder(folder);
    if (dialog.DoModal() == IDOK)
        SavePalette(dialog.GetPathName());
}

void ColourPaletteDesigner::onLoad()
{
    OCFileDialog dialog(OCFileDialog::KindOpen, QString(), QString(), OFN_FILEMUSTEXIST, QString(), GetDialogWindow());
    dialog.SetTitle(LoadResString(kLoadTitle));
    dialog.AddFilter(LoadResString(kPaletteFiles), QStringLiteral("*"));
    QString folder;
    if (OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), QStringLiteral("PalettesDir"), folder, true))
        dialog.SetFolder(folder);
    if (dialog.DoModal() == IDOK)
        LoadPalette(dialog.GetPathName());
}

void ColourPaletteDesigner::saveLastColour() const
{
    OCRegistry* settings = userSettings();
    if (!settings)
        return;
    // Stored as three numbers under the keys OnInitDialog reads, so the next designer starts from
    // this colour.
    settings->Set(section(), kRedKey, static_cast<int>(GetRValue(m_base)));
    settings->Set(section(), kGreenKey, static_cast<int>(GetGValue(m_base)));
    settings->Set(section(), kBlueKey, static_cast<int>(GetBValue(m_base)));
}

void ColourPaletteDesigner::OnOK()
{
    saveLastColour();
    OCBaseDialog::OnOK();
}

void ColourPaletteDesigner::OnCancel()
{
    // Cancel keeps the colour too: it is a convenience for the next opening, not part of what the
    // dialog changes.
    saveLastColour();
    OCBaseDialog::OnCancel();
}

// ---- The swatch menu ----

void ColourPaletteDesigner::ShowSwatchMenu(const QPoint& gridPoint)
{
    if (!m_grid)
        return;
    // The menu asks IsSwatchCommandEnabled for its items, with the cell under the point.
    const SwatchMenuChoice choice = ShowSwatchOptionsMenu(
        *m_grid, gridPoint, m_kind, [this](UINT command, int cell) { return IsSwatchCommandEnabled(command, cell); });
    // Stored before the command runs, because OnSwatchCommand takes its swatch from here. Command
    // 0 means the menu was closed without a choice.
    m_menuSwatch = choice.cell;
    if (choice.command != 0)
        OnSwatchCommand(choice.command);
}

bool ColourPaletteDesigner::IsSwatchCommandEnabled(UINT command, int index) const
{
    const bool overColour = FillTableAdaptor(m_palette).GetEntryColour(index) != nullptr;
    switch (command) {
    case kSwatchMenuAdd:
        return m_palette != nullptr;
    case kSwatchMenuEdit:
        return overColour;
    case kSwatchMenuDelete:
        // Delete needs just a valid index, so it also works on swatches without a single colour,
        // which Edit refuses.
        return index >= 0 && index < FillTableAdaptor(m_palette).GetCount();
    case kSwatchMenuAddToPack: {
        DocumentAssetPack* pack = m_document ? GetDocumentAssetPack(*m_document) : nullptr;
        // Offered from palettes other than the pack's own, and only when the document has a pack
        // with a palette table to receive the colour.
        return overColour && m_kind != kPackKind && pack && pack->GetPaletteTable();
    }
    default:
        return false;
    }
}

void ColourPaletteDesigner::OnSwatchCommand(UINT command)
{
    // Tested again because the command may arrive without the menu. The test also guarantees the
    // pack, its table and the swatch colour that are dereferenced below.
    if (!IsSwatchCommandEnabled(command, m_menuSwatch))
        return;
    FillTableAdaptor palette(m_palette);
    if (command == kSwatchMenuAddToPack) {
        // The swatch's colour joins the pack's swatches, which the grid does not show.
        FillTableAdaptor swatches(GetDocumentAssetPack(*m_document)->GetPaletteTable());
        // The pack's table is not the one on show, so the document is told but the grid is not
        // reloaded, unlike in paletteChanged.
        if (PaletteColourAdd(swatches, *palette.GetEntryColour(m_menuSwatch), false) && m_document) {
            const CCmdGroupScope scope(m_document);
            m_document->BroadcastHint(Broadcast::PaletteChanged);
        }
        return;
    }
    // Stays false when the helper reports that nothing was done, and then no hint is sent.
    bool changed = false;
    if (command == kSwatchMenuAdd)
        changed = PaletteColourAddFromEntry(palette, m_menuSwatch);
    else if (command == kSwatchMenuEdit)
        changed = PaletteColourEdit(palette, m_menuSwatch);
    else if (command == kSwatchMenuDelete)
        changed = PaletteColourDelete(palette, m_menuSwatch);
    if (changed)
        paletteChanged();
}

// ---- Dragging colours ----

void ColourPaletteDesigner::SetColour(COLORREF colour) { SetBaseColour(colour); }

int ColourPaletteDesigner::GetSwatchIndexAt(const QPoint& gridPoint) const
{
    // The cell's data is the index of its fill in the palette, which is what MoveFill and GetFill
    // expect; the cell's place in the grid is not used. A point between cells gives -1.
    const auto* cell = m_grid ? dynamic_cast<const OrvexUiGdi::CFillCell*>(m_grid->HitTest(gridPoint)) : nullptr;
    return cell ? static_cast<int>(cell->GetData()) : -1;
}

bool ColourPaletteDesigner::BeginSwatchDrag(int index)
{
    // The index may be out of range and the fill may have no colour to carry; either way no drag
    // begins.
    const std::optional<COLORREF> colour =
        m_palette && index >= 0 && index < m_palette->GetCount() ? designerSwatchColour(m_palette->GetFill(index)) : std::nullopt;
    if (!colour)
        return false;
    // The transfer carries a colour and its source but not the swatch, so the index is remembered
    // here for a move inside the grid.
    m_dragSwatch = index;
    BeginTransfer(*colour, kSourcePaletteGrid);
    return true;
}

void ColourPaletteDesigner::Drop(const QPoint& screen)
{
    // The drag ends here, before any of the early returns below.
    SetDragging(false);
    const COLORREF colour = GetColour();
    const int source = GetSource();
    // Reset while it is read, so that a later drag from one of the panels does not find an old
    // swatch.
    const int swatch = std::exchange(m_dragSwatch, -1);
    if (isOverWidget(m_basePanel, screen) || isOverWidget(m_triangle, screen)) {
        SetBaseColour(colour);
        return;
    }
    if (isOverWidget(m_spread, screen)) {
        // A tint let go where it was picked up changes nothing.
        if (source != kSourceSpreadPanel)
            SetBaseColour(colour);
        return;
    }
    // A drop outside all the targets, or on the grid with no palette chosen, changes nothing.
    if (!isOverWidget(m_grid, screen) || !m_palette)
        return;
    const int target = GetSwatchIndexAt(m_grid->mapFromGlobal(screen));
    if (source == kSourcePaletteGrid) {
        // A swatch dropped on itself or on empty grid space stays where it is, and no hint is sent
        // unless MoveFill reports a move.
        if (swatch >= 0 && target >= 0 && target != swatch && m_palette->MoveFill(swatch, target))
            paletteChanged();
        return;
    }
    // A colour from a panel becomes a new swatch. AddFill appends, so the swatch is then moved
    // into place: in a palette of 12 it arrives at index 12, and a drop on swatch 5 moves it from
    // 12 to 5. On empty space it stays last.
    const OrvexGDI::CRGBColour dropped(colour);
    m_palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(dropped), dropped.GetName());
    if (target >= 0)
        m_palette->MoveFill(m_palette->GetCount() - 1, target);
    paletteChanged();
}
