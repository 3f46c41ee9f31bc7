/*
 * Lets a person mark which parts of a picture to remove and gives back either the cut-out picture
 * or the bounds and mask of what is kept. SetSourceImage makes the mask, SetCropCurve may preload
 * it, DoImage runs the dialog and the getters read the result. Canvas presses and commands edit
 * that one mask, and Window::Changed then refreshes the wash and the buttons. Tolerance, brush
 * size and feather live in the cutter, so the controls, the keys and the canvas work from the same
 * values.
 */
#include "platform/ui/BackgroundCutter.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/raster/CutoutMask.h"
#include "platform/ui/EditorShortcuts.h"
#include "platform/ui/OCQtMessageResponder.h"
#include "platform/ui/OrvexACC.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace OrvexCrop {

namespace {

// The cutter whose DoImage is in progress, or null. DoImage sets and restores it, and the
// destructor clears it if it still points at the dying object.
CBackgroundCutter* g_runningCutter = nullptr;

constexpr QSize kCanvasSize(640, 480);

constexpr unsigned kIdsRemoveBackground = 36100;
constexpr unsigned kIdsRemoveColour = 63519;
constexpr unsigned kIdsKeepBrush = 63520;
constexpr unsigned kIdsRemoveBrush = 63521;
constexpr unsigned kIdsTolerance = 63522;
constexpr unsigned kIdsBrushSize = 63523;
constexpr unsigned kIdsFeather = 63524;
constexpr unsigned kIdsCutOutPicture = 63525;
constexpr unsigned kIdsCropOutline = 63526;
constexpr unsigned kIdsKeepOriginal = 63527;
constexpr unsigned kIdsUndo = 33635;
constexpr unsigned kIdsRedo = 33627;
// What the cutter takes away is shown through a red wash.
constexpr QRgb kRemovedWash = qRgba(200, 40, 40, 160);

QSpinBox* MakeSpin(const char* name, int low, int high, int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

// The picture scaled to the canvas, with the taken-away pixels washed over; a press acts with the chosen tool.
class CutterCanvas : public QWidget {
public:
    // The cutter and the bitmap are held by reference, so both must outlive the canvas.
    CutterCanvas(CBackgroundCutter& cutter, const OrvexGDI::CLtBitmap& source, std::function<int()> tool,
                 std::function<void()> changed, QWidget* parent)
        : QWidget(parent), m_cutter(cutter), m_source(source), m_tool(std::move(tool)), m_changed(std::move(changed))
    {
        setObjectName(QStringLiteral("cutterCanvas"));
        const int width = std::max(1, source.GetWidth()), height = std::max(1, source.GetHeight());
        // The scale at which the whole picture fits, never above 1, so a small picture is not
        // enlarged: 1280 x 960 gives 0.5. The lower bound of 1 on the sides avoids a division by
        // zero.
        m_fit = std::min({1.0, double(kCanvasSize.width()) / width, double(kCanvasSize.height()) / height});
        SetZoom(1.0);
    }

    // The picture shown at zoom times the size that fits the canvas (0: that size), at most its own pixels.
    void SetZoom(double zoom)
    {
        // The upper limit makes m_fit * m_zoom at most 1: with a fit of 0.5 the zoom stops at 2.
        // As m_fit is at most 1, that limit is at least 1 and the clamp range stays valid.
        m_zoom = zoom <= 0 ? 1.0 : std::clamp(zoom, 0.25, 1.0 / m_fit);
        m_scale = m_fit * m_zoom;
        // Truncation could bring the short side of a very long, thin picture to 0, so at least one
        // pixel is kept.
        const QSize shown(std::max(1, int(m_source.GetWidth() * m_scale)), std::max(1, int(m_source.GetHeight() * m_scale)));
        const CPtr<OrvexGDI::CLtBitmap> reduced =
            m_scale < 1.0 ? m_source.CreateResizedClone(shown.width(), shown.height(), 1) : m_source.Clone();
        m_picture = reduced ? reduced->ToImage() : QImage();
        setFixedSize(shown);
        Rebuild();
    }
    double GetZoom() const { return m_zoom; }

    // The wash is drawn again from the mask, sampled once per shown pixel.
    void Rebuild()
    {
        // Starts from the unwashed picture each time, so pixels brought back by undo or the keep
        // brush lose their red.
        m_shown = m_picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const CutoutMask* mask = m_cutter.GetMask();
        if (!mask)
            return;
        QImage wash(m_shown.size(), QImage::Format_ARGB32_Premultiplied);
        wash.fill(Qt::transparent);
        for (int y = 0; y < wash.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(wash.scanLine(y));
            // Takes the mask row under the middle of the shown row: at scale 0.5, row 10 reads
            // mask row 21. The minimum keeps rounding from running past the last row.
            const int py = std::min(mask->GetHeight() - 1, int((y + 0.5) / m_scale));
            for (int x = 0; x < wash.width(); ++x) {
                const int px = std::min(mask->GetWidth() - 1, int((x + 0.5) / m_scale));
                if (!mask->At(px, py))
                    line[x] = qPremultiply(kRemovedWash);
            }
        }
        QPainter painter(&m_shown);
        painter.drawImage(0, 0, wash);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_shown);
        // Previews the stroke while the button is held; the mask itself changes only on release.
        // Stroke points and brush size are in picture pixels, so both are scaled here.
        if (m_stroke.size() > 1) {
            QPen pen(QColor(255, 255, 255, 180), std::max(1.0, m_cutter.GetBrushSize() * m_scale), Qt::SolidLine,
                     Qt::RoundCap, Qt::RoundJoin);
            painter.setPen(pen);
            QPolygonF line;
            for (const CPoint& p : m_stroke)
                line << QPointF(p.x * m_scale, p.y * m_scale);
            painter.drawPolyline(line);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // A stroke can start only when there is a mask, which is why the release handler uses the
        // mask without checking it again.
        if (event->button() != Qt::LeftButton || !m_cutter.GetMask())
            return;
        const CPoint at = ToPicture(event->position());
        // Colour removal acts at once on the pressed pixel and leaves the stroke empty, so the
        // move and release that follow do nothing.
        if (m_tool() == CBackgroundCutter::RemoveColour) {
            if (m_cutter.GetMask()->RemoveColour(at, m_cutter.GetTolerance()))
                m_changed();
            return;
        }
        m_stroke = {at};
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // An empty stroke means that no brush drag is under way.
        if (m_stroke.empty())
            return;
        m_stroke.push_back(ToPicture(event->position()));
        update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_stroke.empty())
            return;
        // The release point is added even if the mouse never moved, so a plain click gives the
        // brush two equal points.
        m_stroke.push_back(ToPicture(event->position()));
        const bool keep = m_tool() == CBackgroundCutter::KeepBrush;
        const std::vector<CPoint> stroke = std::move(m_stroke);
        // A moved-from vector has no guaranteed content. Clearing it ends the drag and keeps the
        // next repaint from drawing the preview again.
        m_stroke.clear();
        if (m_cutter.GetMask()->Brush(stroke, m_cutter.GetBrushSize(), keep))
            m_changed();
        update();
    }

private:
    CPoint ToPicture(const QPointF& p) const
    {
        // Rounds down rather than towards zero, so a drag just past the left or top edge gives -1
        // instead of landing on pixel 0. The result is not limited to the picture.
        return CPoint(int(std::floor(p.x() / m_scale)), int(std::floor(p.y() / m_scale)));
    }

    CBackgroundCutter& m_cutter;
    const OrvexGDI::CLtBitmap& m_source;
    std::function<int()> m_tool;
    std::function<void()> m_changed;
    double m_fit = 1.0;
    double m_zoom = 1.0;
    double m_scale = 1.0;
    QImage m_picture;
    QImage m_shown;
    std::vector<CPoint> m_stroke;
};

} // namespace

// The modal dialog around the canvas. It keeps no settings of its own: the controls write straight
// to the cutter, so tolerance, brush size and feather keep their new values even after Cancel.
class CBackgroundCutter::Window : public QDialog {
public:
    Window(CBackgroundCutter& cutter, QWidget* parent) : QDialog(parent), m_cutter(cutter)
    {
        setObjectName(QStringLiteral("backgroundCutter"));
        setWindowTitle(LoadResString(kIdsRemoveBackground));
        auto* columns = new QHBoxLayout(this);
        m_tools = new QButtonGroup(this);
        // The tool is asked for at each mouse event, so the group may still be empty here;
        // MakeControls adds its buttons afterwards.
        m_canvas = new CutterCanvas(
            cutter, *cutter.m_source, [this] { return m_tools->checkedId(); }, [this] { Changed(); }, this);
        auto* scroller = new QScrollArea(this);
        scroller->setWidget(m_canvas);
        scroller->setMinimumSize(kCanvasSize + QSize(4, 4));
        columns->addWidget(scroller, 1);
        columns->addLayout(MakeControls());
        BindKeys();
        // Must come after MakeControls, since it uses the buttons and the brush box made there.
        Changed();
    }

    // factor times the zoom; 0 fits the picture to the window.
    void Zoom(double factor) { m_canvas->SetZoom(factor <= 0 ? 1.0 : m_canvas->GetZoom() * factor); }

    // Run after each change to the mask or the brush size. OK is offered only while something is
    // kept, and undo and redo only while there is a step to take.
    void Changed()
    {
        m_canvas->Rebuild();
        const CutoutMask* mask = m_cutter.GetMask();
        m_ok->setEnabled(mask && mask->KeepsAnything());
        m_undo->setEnabled(mask && mask->CanUndo());
        m_redo->setEnabled(mask && mask->CanRedo());
        // Shows a size changed by key. The box's signal writes the same size back to the cutter
        // and does not come here again, so there is no loop.
        m_brush->setValue(m_cutter.GetBrushSize());
    }

private:
    QVBoxLayout* MakeControls()
    {
        auto* controls = new QVBoxLayout;
        const std::pair<const char*, QString> tools[] = {{"removeColour", LoadResString(kIdsRemoveColour)},
                                                         {"keepBrush", LoadResString(kIdsKeepBrush)},
                                                         {"removeBrush", LoadResString(kIdsRemoveBrush)}};
        // The loop index becomes the button's id, which the canvas compares with RemoveColour and
        // KeepBrush. The order of the tools table must therefore follow those constants.
        for (int id = 0; id < 3; ++id) {
            auto* button = new QRadioButton(tools[id].second, this);
            button->setObjectName(QString::fromLatin1(tools[id].first));
            m_tools->addButton(button, id);
            controls->addWidget(button);
        }
        m_tools->button(RemoveColour)->setChecked(true);
        auto* form = new QFormLayout;
        // The boxes use the same limits as the cutter's setters, so a value picked here is not
        // clamped to another one.
        auto* tolerance = MakeSpin("tolerance", 0, CutoutMask::kMaxTolerance, m_cutter.GetTolerance(), this);
        m_brush = MakeSpin("brushSize", CutoutMask::kMinBrush, CutoutMask::kMaxBrush, m_cutter.GetBrushSize(), this);
        auto* feather = MakeSpin("feather", 0, CutoutMask::kMaxFeather, m_cutter.GetFeather(), this);
        form->addRow(LoadResString(kIdsTolerance), tolerance);
        form->addRow(LoadResString(kIdsBrushSize), m_brush);
        form->addRow(LoadResString(kIdsFeather), feather);
        controls->addLayout(form);
        connect(tolerance, &QSpinBox::valueChanged, this, [this](int v) { m_cutter.SetTolerance(v); });
        connect(m_brush, &QSpinBox::valueChanged, this, [this](int v) { m_cutter.SetBrushSize(v); });
        connect(feather, &QSpinBox::valueChanged, this, [this](int v) { m_cutter.SetFeather(v); });
        auto* cutOut = new QRadioButton(LoadResString(kIdsCutOutPicture), this);
        cutOut->setObjectName(QStringLiteral("cutOutPicture"));
        auto* outline = new QRadioButton(LoadResString(kIdsCropOutline), this);
        outline->setObjectName(QStringLiteral("cropOutline"));
        auto* outputs = new QButtonGroup(this);
        outputs->addButton(cutOut, OutputCutOut);
        outputs->addButton(outline, OutputCropOutline);
        (m_cutter.GetOutputChoice() == OutputCropOutline ? outline : cutOut)->setChecked(true);
        connect(outputs, &QButtonGroup::idToggled, this, [this](int id, bool on) {
            // Switching reports twice, once for the button going off and once for the one going
            // on; only the latter holds the new choice.
            if (on)
                m_cutter.SetOutputChoice(id);
        });
        controls->addWidget(cutOut);
        controls->addWidget(outline);
        auto* retain = new QCheckBox(LoadResString(kIdsKeepOriginal), this);
        retain->setObjectName(QStringLiteral("keepOriginal"));
        retain->setChecked(m_cutter.GetRetain());
        connect(retain, &QCheckBox::toggled, this, [this](bool on) { m_cutter.SetRetain(on); });
        controls->addWidget(retain);
        auto* history = new QHBoxLayout;
        m_undo = new QPushButton(LoadResString(kIdsUndo), this);
        m_undo->setObjectName(QStringLiteral("undo"));
        m_redo = new QPushButton(LoadResString(kIdsRedo), this);
        m_redo->setObjectName(QStringLiteral("redo"));
        // Push buttons in a dialog are auto-default, so without this Enter could trigger undo or
        // redo while one of them has the focus.
        for (QPushButton* button : {m_undo, m_redo})
            button->setAutoDefault(false);
        // Goes through RunCommand like the keys do, so the dialog is refreshed in the same way.
        connect(m_undo, &QPushButton::clicked, this, [this] { m_cutter.RunCommand(UndoStep); });
        connect(m_redo, &QPushButton::clicked, this, [this] { m_cutter.RunCommand(RedoStep); });
        history->addWidget(m_undo);
        history->addWidget(m_redo);
        controls->addLayout(history);
        controls->addStretch(1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        m_ok = buttons->button(QDialogButtonBox::Ok);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        controls->addWidget(buttons);
        return controls;
    }

    void BindKeys()
    {
        OrvexACC::BindEditorKeys(*this, kAcceleratorContext, ZoomIn, BrushSmaller,
                                 [this](int command) { m_cutter.RunCommand(command); });
    }

    CBackgroundCutter& m_cutter;
    QButtonGroup* m_tools = nullptr;
    CutterCanvas* m_canvas = nullptr;
    QSpinBox* m_brush = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_redo = nullptr;
};

namespace {

constexpr UINT kCutterContextName = 36100;   // "Remove Picture Background"

const OrvexACC::AcceleratorDef kCutterDefs[] = {
    {CBackgroundCutter::ZoomIn, "ID_CUTTER_ZOOM_IN", CBackgroundCutter::ZoomIn, 0},
    {CBackgroundCutter::ZoomOut, "ID_CUTTER_ZOOM_OUT", CBackgroundCutter::ZoomOut, 0},
    {CBackgroundCutter::ZoomToFit, "ID_CUTTER_ZOOM_FIT", CBackgroundCutter::ZoomToFit, 0},
    {CBackgroundCutter::UndoStep, "ID_CUTTER_UNDO", CBackgroundCutter::UndoStep, 0},
    {CBackgroundCutter::RedoStep, "ID_CUTTER_REDO", CBackgroundCutter::RedoStep, 0},
    {CBackgroundCutter::BrushLarger, "ID_CUTTER_BRUSH_LARGER", CBackgroundCutter::BrushLarger, 0},
    {CBackgroundCutter::BrushSmaller, "ID_CUTTER_BRUSH_SMALLER", CBackgroundCutter::BrushSmaller, 0},
    {},
};

const OrvexACC::SubContextDef kCutterSubContexts[] = {
    {kCutterContextName, kCutterDefs},
    {},
};

// One command may have several rows: RedoStep is reached by two key combinations.
const OrvexACC::EditorDefaultKey kCutterKeys[] = {
    {CBackgroundCutter::ZoomIn, 0xBB, OrvexACC::kCtrl},     // Ctrl+=
    {CBackgroundCutter::ZoomOut, 0xBD, OrvexACC::kCtrl},    // Ctrl+-
    {CBackgroundCutter::ZoomToFit, '0', OrvexACC::kCtrl},
    {CBackgroundCutter::UndoStep, 'Z', OrvexACC::kCtrl},
    {CBackgroundCutter::RedoStep, 'Y', OrvexACC::kCtrl},
    {CBackgroundCutter::RedoStep, 'Z', OrvexACC::kCtrl | OrvexACC::kShift},   // the desktop's redo, beside Ctrl+Y
    {CBackgroundCutter::BrushLarger, 0xDD, 0},    // ]
    {CBackgroundCutter::BrushSmaller, 0xDB, 0},   // [
};

} // namespace

std::unique_ptr<OrvexACC::ContextDef> CBackgroundCutter::InitAcceleratorContext(int index)
{
    return OrvexACC::MakeEditorContext(kCutterContextName, index, kCutterSubContexts, kCutterKeys);
}

CBackgroundCutter::CBackgroundCutter(QWidget* parent) : m_parent(parent) {}

CBackgroundCutter::~CBackgroundCutter()
{
    if (g_runningCutter == this)
        g_runningCutter = nullptr;
}

// Starts over with a fresh mask, dropping earlier edits and any accepted result. A null image
// leaves no mask, and DoImage then fails.
void CBackgroundCutter::SetSourceImage(const CPtr<OrvexGDI::CLtBitmap>& image, const CPoint& origin)
{
    m_source = image;
    m_origin = origin;
    m_mask = image ? std::make_unique<CutoutMask>(image) : nullptr;
    m_accepted = false;
}

void CBackgroundCutter::SetScale(double x, double y)
{
    // Zero or negative factors are ignored as a pair, because SetCropCurve divides by both.
    if (x > 0 && y > 0) {
        m_scaleX = x;
        m_scaleY = y;
    }
}

void CBackgroundCutter::SetCropCurve(const O2DPolyCurve& curve)
{
    // The outline is written into the mask, so a call made before SetSourceImage has no effect.
    if (!m_mask)
        return;
    O2DPolyPolygon polygons;
    // The curve is flattened to within about a quarter of a pixel on the coarser axis: scales of
    // 100 and 80 give a tolerance of 25.
    curve.ExpandAdaptive(polygons, int(std::max(m_scaleX, m_scaleY) / 4));
    QPainterPath path;
    // With the odd-even rule a contour inside another is a hole, whichever way either of them
    // runs.
    path.setFillRule(Qt::OddEvenFill);
    for (int i = 0; i < polygons.GetPolyCount(); ++i) {
        const O2DArrayPoint contour = polygons.GetPolyAt(i);
        QPolygonF polygon;
        // Divides curve units by the units per pixel: 500 at a scale of 100 is pixel 5.
        for (int k = 0; k < contour.GetSize(); ++k)
            polygon << QPointF(contour[k].x / m_scaleX, contour[k].y / m_scaleY);
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    m_mask->StartFromOutline(path);
}

void CBackgroundCutter::SetTolerance(int tolerance) { m_tolerance = std::clamp(tolerance, 0, CutoutMask::kMaxTolerance); }

// RunCommand relies on this clamp, as it passes sizes that may lie beyond either limit.
void CBackgroundCutter::SetBrushSize(int size) { m_brushSize = std::clamp(size, CutoutMask::kMinBrush, CutoutMask::kMaxBrush); }

void CBackgroundCutter::SetFeather(int feather) { m_feather = std::clamp(feather, 0, CutoutMask::kMaxFeather); }

void CBackgroundCutter::SetOutputChoice(int type)
{
    // Other values leave the choice alone. OutputNone cannot be chosen; GetOutputType reports it
    // when nothing was accepted.
    if (type == OutputCutOut || type == OutputCropOutline)
        m_choice = type;
}

CBackgroundCutter* CBackgroundCutter::Running() { return g_runningCutter; }

// The common entry for buttons and keys. It also works with no window open: mask and brush
// commands then take effect without a refresh, and zoom does nothing.
void CBackgroundCutter::RunCommand(int command)
{
    switch (command) {
    case UndoStep:
    case RedoStep:
        if (m_mask)
            command == UndoStep ? m_mask->Undo() : m_mask->Redo();
        break;
    case BrushLarger:
    case BrushSmaller:
        // A quarter up and a fifth down cancel out: 20 grows to 25, and 25 shrinks to 20. The step
        // is at least 1, since for a size of 3 the division gives 0 and the brush would be stuck.
        SetBrushSize(m_brushSize + (command == BrushLarger ? std::max(1, m_brushSize / 4) : -std::max(1, m_brushSize / 5)));
        break;
    case ZoomIn:
    case ZoomOut:
    case ZoomToFit:
        if (m_shown)
            m_shown->Zoom(command == ZoomIn ? 1.25 : command == ZoomOut ? 0.8 : 0.0);
        return;
    default:
        return;
    }
    if (m_shown)
        m_shown->Changed();
}

bool CBackgroundCutter::DoImage()
{
    m_accepted = false;
    if (!m_source || !m_mask)
        return false;
    // The previous cutter is remembered and put back, so one run started inside another leaves
    // Running() right for the outer one.
    CBackgroundCutter* const outer = g_runningCutter;
    g_runningCutter = this;
    // The mask is checked here as well, since an answer that came without the window never met the
    // disabled OK button. Accepting with nothing kept counts as a cancel.
    m_accepted = RunWindow() && m_mask->KeepsAnything();
    g_runningCutter = outer;
    return m_accepted;
}

bool CBackgroundCutter::RunWindow()
{
    // When the current responder is not the Qt one, no window is built; the dialog is only
    // described to the responder, and its answer decides.
    if (!dynamic_cast<OCQtMessageResponder*>(&OCGetResponder())) {
        OCModalRequest request;
        request.kind = QStringLiteral("dialog");
        request.id = kDialogId;
        request.caption = QStringLiteral("Remove Picture Background");
        request.type = MB_OKCANCEL;
        return OCGetResponder().Respond(request) == IDOK;
    }
    Window window(*this, m_parent);
    // Set only while exec runs, because the window lives on this stack frame and RunCommand would
    // otherwise reach a destroyed object.
    m_shown = &window;
    const bool accepted = window.exec() == QDialog::Accepted;
    m_shown = nullptr;
    return accepted;
}

int CBackgroundCutter::GetOutputType() const { return m_accepted ? m_choice : OutputNone; }

CPtr<OrvexGDI::CLtBitmap> CBackgroundCutter::GetOutputImage() const
{
    // An accepted result implies a mask, since DoImage fails without one and a new source clears
    // m_accepted. The feather is applied only here and does not alter the mask.
    return GetOutputType() == OutputCutOut ? m_mask->MakeCutout(m_feather) : nullptr;
}

// Does not depend on acceptance; it is an empty rectangle when there is no mask or nothing is
// kept.
CRect CBackgroundCutter::GetOutputBounds() const
{
    const std::optional<CRect> kept = m_mask ? m_mask->GetKeptBounds() : std::nullopt;
    if (!kept)
        return CRect();
    // Moves the pixel by the origin before scaling: left edge 10 with origin 5 and scale 2.5 gives
    // 37.5, rounded to 38.
    const auto x = [this](LONG v) { return LONG(std::lround((v + m_origin.x) * m_scaleX)); };
    const auto y = [this](LONG v) { return LONG(std::lround((v + m_origin.y) * m_scaleY)); };
    return CRect(x(kept->left), y(kept->top), x(kept->right), y(kept->bottom));
}

CPtr<OrvexGDI::CLtBitmap> CBackgroundCutter::GetMaskPicture() const
{
    // Like the bounds, this shows the mask as it stands now, whether or not the dialog was
    // accepted.
    return m_mask ? m_mask->MakeAlphaPicture() : nullptr;
}

} // namespace OrvexCrop
