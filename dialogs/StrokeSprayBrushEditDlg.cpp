/*
 * Runs the editor for a spray brush, whose textures, called nozzles, are shown in a strip next to
 * a live preview. Changed fields go through ApplyValues into the working brush and then to the
 * preview. Changes to the textures go through afterTexturesChanged, which rebuilds the strip and
 * repaints. Strip and brush keep their textures in the same order, so an index in one is valid in
 * the other. PaintPreview draws a fixed test line with a clone of the brush and does not need the
 * dialog.
 */
#include "dialogs/StrokeSprayBrushEditDlg.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/OUIStripCtrl.h"

#include <QDialog>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QFileInfo>
#include <QPainter>
#include <QSpinBox>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
using Spray = OrvexGDI::CStroke_SprayBrush;

constexpr unsigned kAddNozzleText = 33533;
constexpr const char* kNozzleMenu = "PopupMenu_SprayBrushTexture";
// The nozzle menu answers with its command; no update pass is needed for its two items.
constexpr UINT kNozzleMenuNoNotify = 0x80;
constexpr int kSprayHelpContext = 157;
// The position in this list is the controller's number in the brush: showValues selects by that
// number and ApplyValues casts the combo's index back to it. The order must therefore match
// StrokeBrushController.
const char* const kControllerNames[] = {"None", "Random", "Pressure", "Pressure (Inverted)", "Increasing", "Decreasing"};
// The two rotation values are degrees in the fields and radians in the brush.
constexpr bool kIsAngle[CStrokeSprayBrushEditDlg::kValueCount] = {false, false, false, false, false,
                                                                  false, false, true,  true};
constexpr int kPreviewMargin = 20;
constexpr double kPreviewLineWidth = 25.0;
// The preview's ink, for grey textures that take the line's colour.
constexpr double kPreviewInk[3] = {0x00 / 255.0, 0x1E / 255.0, 0x46 / 255.0};

// Together with radiansOf this converts between field and brush: 90 degrees is stored as pi / 2
// and shown as 90 again.
double degreesOf(double radians) { return radians * 180.0 / std::numbers::pi; }
double radiansOf(double degrees) { return degrees / 360.0 * 2.0 * std::numbers::pi; }

// The test line: a zig-zag down the unit square, each sweep narrower than the one before.
struct Sweep { double c1x, c1y, c2x, c2y, x, y; };
// Start and sweeps are fractions of the area inside the margin, with y growing downwards. Each
// sweep begins where the one before it ended.
constexpr double kStartX = 0.0;
constexpr double kStartY = 0.049;
constexpr Sweep kSweeps[] = {
    {0.356, 0.0, 0.968, 0.065, 0.984, 0.088},   {0.7, 0.16, 0.3, 0.12, 0.097, 0.187},
    {0.35, 0.26, 0.65, 0.22, 0.859, 0.29},      {0.62, 0.35, 0.4, 0.31, 0.222, 0.372},
    {0.45, 0.44, 0.62, 0.40, 0.818, 0.463},     {0.62, 0.52, 0.5, 0.47, 0.346, 0.528},
    {0.48, 0.6, 0.56, 0.55, 0.679, 0.618},      {0.58, 0.69, 0.52, 0.64, 0.43, 0.7},
    {0.5, 0.79, 0.55, 0.74, 0.624, 0.808},      {0.58, 0.9, 0.52, 0.84, 0.471, 0.912},
    {0.5, 0.98, 0.54, 0.95, 0.573, 1.0}};

// One nozzle of the strip, or the item that adds one.
class CTextureStripCtrlInfo : public OUIStripCtrlInfo {
public:
    // The nozzle's texture and the copy shown (resampled to the strip's height); both null for the add item.
    CTextureStripCtrlInfo(CPtr<OrvexGDI::CLtBitmap> picture, const CPtr<OrvexGDI::CLtBitmap>& shown)
        : m_picture(std::move(picture))
    {
        // The shown copy is turned into an image once, so that Draw does not have to convert it on
        // every repaint.
        if (shown)
            m_image = shown->ToImage();
    }
    const CPtr<OrvexGDI::CLtBitmap>& GetPicture() const { return m_picture; }
    // A missing picture is what marks the add item. It can be neither selected nor moved.
    bool IsSelectable() const override { return bool(m_picture); }
    bool IsMoveable() const override { return bool(m_picture); }
    void Draw(QPainter& painter, const QRect& rect, int flags) override
    {
        const QColor window(Qt::white);
        const QColor highlight(0x33, 0x99, 0xFF);
        // Mixes from white at 0 to the highlight colour at 1. For an amount of 0.7 the red part is
        // 1 - 0.8 * 0.7 = 0.44.
        const auto blend = [&](double amount) {
            return QColor::fromRgbF(window.redF() + (highlight.redF() - window.redF()) * amount,
                                    window.greenF() + (highlight.greenF() - window.greenF()) * amount,
                                    window.blueF() + (highlight.blueF() - window.blueF()) * amount);
        };
        if (flags & kDrawSelected)
            painter.fillRect(rect, blend(0.7));
        // Leaves a border of 5 pixels for the selection and the hover glow. An item of 10 pixels
        // or less in either direction has no room inside it and shows nothing more.
        QRect inner = rect.adjusted(5, 5, -5, -5);
        if (inner.isEmpty())
            return;
        if ((flags & kDrawHover) && !(flags & kDrawSelected)) {
            const QColor glow = blend(0.3);
            // The rectangles shrink from 4 pixels outside the frame to 1 and are painted over each
            // other, so each leaves a ring one pixel wide. The outermost ring is the lightest.
            const double shades[] = {1.6, 1.4, 1.3, 1.2};
            for (int i = 0; i < 4; ++i)
                painter.fillRect(inner.adjusted(-4 + i, -4 + i, 4 - i, 4 - i), glow.lighter(int(shades[i] * 100)));
        }
        painter.fillRect(inner, QColor(0xCC, 0xCC, 0xCC));
        inner.adjust(1, 1, -1, -1);
        painter.fillRect(inner, Qt::white);
        inner.adjust(1, 1, -1, -1);
        if (!m_image.isNull()) {
            // The image is stretched to the space inside the frame. Returning here leaves the
            // cross and the text below to items without an image.
            painter.drawImage(inner, m_image);
            return;
        }
        QRect add = inner.adjusted(2, 2, -2, -2);
        painter.fillRect(add, QColor(0xE0, 0xE0, 0xE0));
        add.adjust(2, 2, -2, -2);
        painter.fillRect(add, QColor(0xFA, 0xFA, 0xFA));
        painter.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1, Qt::DotLine));
        painter.drawLine(add.topLeft(), add.bottomRight());
        painter.drawLine(add.topRight(), add.bottomLeft());
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawText(add, Qt::AlignCenter, LoadResString(kAddNozzleText));
    }

private:
    CPtr<OrvexGDI::CLtBitmap> m_picture;
    QImage m_image;
};

} // namespace

// The live picture of the working brush.
class CStrokeSprayBrushPreviewWnd : public QWidget {
public:
    explicit CStrokeSprayBrushPreviewWnd(QWidget* parent) : QWidget(parent) {}
    // Shares the dialog's working brush instead of copying it. Edits made in place therefore need
    // only a Refresh, while a different brush object has to be passed in here again.
    void SetBrush(const CPtr<OrvexGDI::CStroke_Brush>& brush)
    {
        m_brush = brush;
        Refresh();
    }
    // Paints into a stored picture, so that paintEvent only copies it. After a change to the
    // brush, update() alone would show the old picture.
    void Refresh()
    {
        m_picture = CStrokeSprayBrushEditDlg::PaintPreview(m_brush.get(), size());
        update();
    }
    const QImage& GetPicture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QColor(0x8F, 0xC6, 0xFF));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle given, so it
        // is made one pixel smaller to keep the frame in the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!m_picture.isNull())
            painter.drawImage(0, 0, m_picture);
    }
    // The picture is made for one size and has to be painted anew for another. This can happen
    // before SetBrush; PaintPreview then gets a null brush and returns a blank picture.
    void resizeEvent(QResizeEvent*) override { Refresh(); }

private:
    CPtr<OrvexGDI::CStroke_Brush> m_brush;
    QImage m_picture;
};

CStrokeSprayBrushEditDlg::CStrokeSprayBrushEditDlg(int categoryLocked, QWidget* parent)
    : CStrokeBrushEditDlgBase(IDD, categoryLocked, parent)
{
    m_helpContext = kSprayHelpContext;
}

CStrokeSprayBrushEditDlg::~CStrokeSprayBrushEditDlg() = default;

CPtr<OrvexGDI::CStroke_Brush> CStrokeSprayBrushEditDlg::CreateWorkingBrush() const { return MakePtr<Spray>(); }

// The strip, the preview and the combo entries come first, then the values, and the connections
// last. ApplyValues reads all fields, so a signal during filling would write values not yet loaded
// from the brush over the brush's own.
BOOL CStrokeSprayBrushEditDlg::OnInitDialog()
{
    const auto replace = [this](int id, QWidget* widget) {
        QWidget* placeholder = GetDlgItem(id);
        if (!placeholder)
            return;
        widget->setParent(placeholder->parentWidget());
        widget->setGeometry(placeholder->geometry());
        placeholder->hide();
        placeholder->setProperty("ctrlId", -1);
        widget->setProperty("ctrlId", id);
        widget->show();
    };
    m_strip = new OUIStripCtrl();
    replace(kStrip, m_strip);
    m_strip->SetNotifyHandler([this](const OUIStripNotify& notify) {
        if (notify.code == OUIStripCtrl::kNotifyClick)
            OnStripClicked(notify.index);
        else if (notify.code == OUIStripCtrl::kNotifyContextMenu)
            OnStripContextMenu(notify.index);
        else if (notify.code == OUIStripCtrl::kNotifyItemMoved)
            OnStripReordered();
        return 0;
    });
    m_preview = new CStrokeSprayBrushPreviewWnd(nullptr);
    replace(kPreview, m_preview);
    for (const int id : kControllerCombos) {
        // An id of 0 in kControllerCombos stands for a value that has no controller, so no lookup
        // is made for it.
        if (auto* combo = qobject_cast<QComboBox*>(id ? GetDlgItem(id) : nullptr))
            for (const char* name : kControllerNames)
                combo->addItem(QString::fromLatin1(name));
    }
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kTextureController)))
        for (const char* name : kControllerNames)
            combo->addItem(QString::fromLatin1(name));
    CStrokeBrushEditDlgBase::OnInitDialog();
    // Needs the combo entries added above: selecting an index that a combo box does not have would
    // leave it without the brush's controller.
    showValues();
    fillStrip();
    m_preview->SetBrush(m_brush);
    for (const int id : kValueFields) {
        if (auto* field = qobject_cast<QSpinBox*>(GetDlgItem(id))) {
            QObject::connect(field, &QSpinBox::editingFinished, field, [this] { ApplyValues(true); });
            QObject::connect(field, &QSpinBox::valueChanged, field, [this](int) { ApplyValues(true); });
        }
    }
    for (const int id : kControllerCombos) {
        if (auto* combo = qobject_cast<QComboBox*>(id ? GetDlgItem(id) : nullptr))
            QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int) { ApplyValues(true); });
    }
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kTextureController)))
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int) { ApplyValues(true); });
    return TRUE;
}

// Copies the brush's values to the fields with their signals blocked, so that ApplyValues does not
// run halfway through. Fractions become percent, 0.25 showing as 25, and angles become degrees;
// both are rounded to whole numbers.
void CStrokeSprayBrushEditDlg::showValues()
{
    const auto* spray = dynamic_cast<const Spray*>(m_brush.get());
    if (!spray)
        return;
    for (int i = 0; i < kValueCount; ++i) {
        const double value = spray->GetValue(Spray::Value(i));
        if (auto* field = qobject_cast<QSpinBox*>(GetDlgItem(kValueFields[i]))) {
            const QSignalBlocker quiet(field);
            field->setValue(int(std::lround(kIsAngle[i] ? degreesOf(value) : value * 100.0)));
        }
        if (auto* combo = qobject_cast<QComboBox*>(kControllerCombos[i] ? GetDlgItem(kControllerCombos[i]) : nullptr)) {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(int(spray->GetController(i)));
        }
    }
    // The choice of texture has a controller but no value of its own, so it is handled outside the
    // loop.
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kTextureController))) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(int(spray->GetController(Spray::kTextureSelection)));
    }
}

// Reads the whole dialog on each call, whichever control has changed, and so needs the window to
// exist. With refresh false the brush is brought up to date without repainting the preview.
void CStrokeSprayBrushEditDlg::ApplyValues(bool refresh)
{
    auto* spray = dynamic_cast<Spray*>(m_brush.get());
    if (!spray || !GetDialogWindow())
        return;
    for (int i = 0; i < kValueCount; ++i) {
        if (auto* field = qobject_cast<QSpinBox*>(GetDlgItem(kValueFields[i])))
            spray->SetValue(Spray::Value(i), kIsAngle[i] ? radiansOf(field->value()) : field->value() / 100.0);
        // A combo box without a selection has index -1, which is raised to 0, the entry "None".
        if (auto* combo = qobject_cast<QComboBox*>(kControllerCombos[i] ? GetDlgItem(kControllerCombos[i]) : nullptr))
            spray->SetController(i, OrvexGDI::StrokeBrushController(std::max(0, combo->currentIndex())));
    }
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kTextureController)))
        spray->SetController(Spray::kTextureSelection, OrvexGDI::StrokeBrushController(std::max(0, combo->currentIndex())));
    // Unlike in the stroke editor, the creation values reach the brush at once, because the
    // preview draws with them. Clearing the box removes the parameters from the brush, while the
    // dialog's fields keep their numbers.
    if (IsUsingCreationProperties()) {
        OrvexGDI::CStrokeBrushParams params = spray->GetParams().value_or(OrvexGDI::CStrokeBrushParams{});
        GetCreationProperties(params);
        spray->SetParams(params);
    } else {
        spray->SetParams(std::nullopt);
    }
    spray->ResetPreview();
    if (refresh)
        RefreshPreview();
}

// Name and category do not depend on a texture here: the name can be typed for an empty brush, and
// only the lock disables the category.
void CStrokeSprayBrushEditDlg::UpdateControls()
{
    if (QWidget* name = GetDlgItem(kName))
        name->setEnabled(true);
    if (QWidget* label = GetDlgItem(kCategoryLabel))
        label->setEnabled(!IsCategoryLocked());
    if (QComboBox* tree = GetCategoryTree())
        tree->setEnabled(!IsCategoryLocked());
}

void CStrokeSprayBrushEditDlg::RefreshPreview()
{
    if (m_preview)
        m_preview->Refresh();
}

OUIStripCtrl* CStrokeSprayBrushEditDlg::GetStrip() const { return m_strip; }

QImage CStrokeSprayBrushEditDlg::GetPreviewPicture() const { return m_preview ? m_preview->GetPicture() : QImage(); }

// Rebuilds the strip from the brush, with one item for each texture in its order and the add item
// after them. The handlers rely on this when they use a strip index as a texture index.
void CStrokeSprayBrushEditDlg::fillStrip()
{
    if (!m_strip)
        return;
    m_strip->Clear();
    if (m_brush) {
        const int height = m_strip->GetItemHeight();
        // The item keeps the full texture as well as the copy at strip height, because
        // OnStripReordered hands the item's texture back to the brush.
        for (int i = 0; i < m_brush->GetTextureCount(); ++i)
            m_strip->AddItem(new CTextureStripCtrlInfo(m_brush->GetTexture(i),
                                                       m_brush->GetTexture(i, height > 0 ? height : -1)));
    }
    m_strip->AddItem(new CTextureStripCtrlInfo(nullptr, nullptr), -1, true);
}

// The common last step after the textures have changed. UpdateFromBrush replaces m_name with the
// label, so the earlier name is put aside and returns if the label is empty.
void CStrokeSprayBrushEditDlg::afterTexturesChanged()
{
    const QString name = m_name;
    UpdateFromBrush(true);
    if (m_name.isEmpty())
        m_name = name;
    SetDlgItemText(kName, m_name);
    UpdateControls();
    fillStrip();
    RefreshPreview();
}

// An index of 0 or more in replace exchanges that nozzle, and a negative one adds a new nozzle. If
// the picture does not load or the brush refuses it, the method returns false before the name,
// strip or preview is touched.
bool CStrokeSprayBrushEditDlg::AddNozzle(const QString& path, int replace)
{
    if (!m_brush)
        return false;
    CPtr<OrvexGDI::CLtBitmap> picture = LoadTexturePicture(path);
    if (!picture)
        return false;
    const bool hadTexture = m_brush->GetTextureCount() > 0;
    const bool done = replace >= 0 ? m_brush->ReplaceTexture(replace, picture) : m_brush->AddTexture(picture);
    if (!done)
        return false;
    // The first nozzle names the brush after its file. The label has to be set before
    // afterTexturesChanged, which reads the name back from it.
    if (!hadTexture) {
        m_name = QFileInfo(path).completeBaseName();
        m_brush->SetLabel(m_name);
    }
    m_brush->ResetPreview();
    afterTexturesChanged();
    return true;
}

// Only the add item reacts to a click, by asking for a file; an item with a picture ends the
// method here.
void CStrokeSprayBrushEditDlg::OnStripClicked(int index)
{
    if (!m_strip || index < 0 || index >= m_strip->GetItemCount(false))
        return;
    const auto* item = dynamic_cast<const CTextureStripCtrlInfo*>(m_strip->GetItem(index, false));
    if (!item || item->GetPicture())
        return;
    const QString path = ChooseTextureFile(GetDialogWindow());
    if (!path.isEmpty())
        AddNozzle(path);
}

void CStrokeSprayBrushEditDlg::OnStripContextMenu(int index)
{
    if (!m_strip || index < 0 || index >= m_strip->GetItemCount(false))
        return;
    const auto* item = dynamic_cast<const CTextureStripCtrlInfo*>(m_strip->GetItem(index, false));
    // The add item has nothing to replace or remove, so a request for its menu counts as a click
    // on it.
    if (!item || !item->GetPicture()) {
        OnStripClicked(index);
        return;
    }
    CMenu* menu = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QString::fromLatin1(kNozzleMenu));
    if (!OC_VERIFY(menu))
        return;
    const QPoint at = QCursor::pos();
    OnNozzleCommand(index, int(menu->TrackPopupMenu(TPM_RETURNCMD | kNozzleMenuNoNotify, at.x(), at.y(), this)));
}

// The index is checked against the brush's textures, not the strip's items, which leaves out the
// add item. With three nozzles, index 3 is refused.
void CStrokeSprayBrushEditDlg::OnNozzleCommand(int index, int command)
{
    if (!m_brush || index < 0 || index >= m_brush->GetTextureCount())
        return;
    if (command == kRemoveNozzle) {
        m_brush->RemoveTexture(index);
        m_brush->ResetPreview();
        afterTexturesChanged();
    } else if (command == kReplaceNozzle) {
        const QString path = ChooseTextureFile(GetDialogWindow());
        if (!path.isEmpty())
            AddNozzle(path, index);
    }
}

// Takes the new order from the strip and gives it to the brush, leaving out the add item, which
// has no picture. The list holds the textures itself, so they outlast the exchange in the brush
// and the rebuilding of the strip.
void CStrokeSprayBrushEditDlg::OnStripReordered()
{
    if (!m_brush || !m_strip)
        return;
    std::vector<CPtr<OrvexGDI::CLtBitmap>> ordered;
    for (int i = 0; i < m_strip->GetItemCount(false); ++i) {
        const auto* item = dynamic_cast<const CTextureStripCtrlInfo*>(m_strip->GetItem(i, false));
        if (item && item->GetPicture())
            ordered.push_back(item->GetPicture());
    }
    m_brush->ReplaceTextures(std::move(ordered));
    m_brush->ResetPreview();
    afterTexturesChanged();
}

// Works without a window. An empty size gives a null image. A null brush, a brush without textures
// or one of another kind gives a transparent picture of the full size.
QImage CStrokeSprayBrushEditDlg::PaintPreview(const OrvexGDI::CStroke_Brush* brush, const QSize& size)
{
    if (size.isEmpty())
        return QImage();
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const auto* spray = dynamic_cast<const Spray*>(brush);
    if (brush && !OC_VERIFY(spray))
        return picture;
    if (!spray || spray->GetTextureCount() == 0)
        return picture;
    // Keeps room for the width of the line: a widget of 200 by 100 leaves 160 by 60 to draw in. A
    // side of 40 pixels or less leaves none, and the picture stays blank.
    const QRectF target = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(kPreviewMargin, kPreviewMargin,
                                                                       -kPreviewMargin, -kPreviewMargin);
    if (target.isEmpty())
        return picture;
    // Cairo draws straight into the image's memory, which works because both formats hold
    // premultiplied 32-bit pixels. The image must keep its buffer until the surface is destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(picture.bits(), CAIRO_FORMAT_ARGB32, picture.width(),
                                                                   picture.height(), int(picture.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    // Maps a fraction to pixels inside the margin. In a picture of 200 by 100 the start (0, 0.049)
    // lands at (20, 22.94).
    const auto at = [&](double x, double y) { return std::pair(target.left() + x * target.width(), target.top() + y * target.height()); };
    const auto [sx, sy] = at(kStartX, kStartY);
    cairo_move_to(cr, sx, sy);
    for (const Sweep& sweep : kSweeps) {
        const auto [ax, ay] = at(sweep.c1x, sweep.c1y);
        const auto [bx, by] = at(sweep.c2x, sweep.c2y);
        const auto [ex, ey] = at(sweep.x, sweep.y);
        cairo_curve_to(cr, ax, ay, bx, by, ex, ey);
    }
    OrvexGDI::CLineStyleStroke line(kPreviewLineWidth);
    // A fixed seed keeps the random choices the same between repaints, so a difference in the
    // picture comes from a changed setting.
    line.SetSeed(0);
    // The line gets a clone, so drawing does not work on the brush being edited.
    line.GetStroke().SetBrush(spray->CloneBrush());
    // Full pressure for the first half, then tapering to nothing.
    O2DDblCurve taper;
    taper.StartCurve({0.0, 1.0});
    taper.AddCubic({0.0, 1.0}, {0.1, 1.0}, {0.5, 1.0}, 0, 0, false);
    taper.AddCubic({0.7, 1.0}, {1.0, 0.25}, {1.0, 0.0}, 0, 0, false);
    OrvexGDI::CPressureProfile profile(taper, QString());
    // The range and scales are set only for a brush with parameters; otherwise the profile keeps
    // its defaults. This is how the creation fields show in the preview.
    if (const auto& params = spray->GetParams()) {
        profile.SetRangeLower(params->pressureLower);
        profile.SetRangeUpper(params->pressureUpper);
        profile.SetWidthScale(params->widthVariance);
        profile.SetOpacityScale(params->opacityVariance);
    }
    // The profile is passed by address and must live until Stroke has run.
    line.SetPressureProfile(&profile);
    cairo_pattern_t* ink = cairo_pattern_create_rgb(kPreviewInk[0], kPreviewInk[1], kPreviewInk[2]);
    line.Stroke(cr, ink);
    cairo_pattern_destroy(ink);
    cairo_destroy(cr);
    // Finishes pending drawing to the image's memory before the surface goes; only then is the
    // picture returned.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return picture;
}
