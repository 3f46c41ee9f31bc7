/*
 * Runs a modal photo editor over a list of PhotoResource objects. The caller adds photos with
 * AddImage and then calls Do, which shows the window and, once it is accepted, finishes the
 * photos. Sliders and buttons change the current photo through Edit; Refresh then reads the photo
 * back into the controls and the preview, so the photo holds the state and the widgets mirror it.
 * Keys, and the undo and redo buttons, go through RunCommand, which reaches the window by m_shown
 * while it is up. Full-size work runs on a worker thread behind a progress dialog.
 */
#include "platform/ui/ZazodUvu.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/raster/EffectFilter.h"
#include "platform/raster/FilterParams.h"
#include "platform/ui/EditorShortcuts.h"
#include "platform/ui/OCQtMessageResponder.h"
#include "platform/ui/OrvexACC.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QIcon>
#include <QPixmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <thread>

namespace OrvexZazodUvu {

namespace {

// The editor whose Do is running, the innermost one if they nest, or null; not owned.
ZazodUvu* g_runningEditor = nullptr;

constexpr CSize kPreviewSize(640, 480);
constexpr int kThumbnail = 64;

constexpr unsigned kIdsPhotoEditor = 63508;
constexpr unsigned kIdsBrightness = 63509;
constexpr unsigned kIdsContrast = 63510;
constexpr unsigned kIdsHue = 63511;
constexpr unsigned kIdsSaturation = 63512;
constexpr unsigned kIdsLightness = 63513;
constexpr unsigned kIdsAutoLevels = 63514;
constexpr unsigned kIdsAutoContrast = 63515;
constexpr unsigned kIdsNoLevels = 63516;
constexpr unsigned kIdsCompareWithOriginal = 63517;
constexpr unsigned kIdsApplyingAdjustments = 63518;
constexpr unsigned kIdsUndo = 33635;
constexpr unsigned kIdsRedo = 33627;
constexpr unsigned kIdsReset = 1802;
constexpr unsigned kIdsCancel = 1723;

// Progress of the full-size work, read by the window's thread.
class SharedProgress : public OrvexGDI::CEffectFilterProgress {
public:
    std::atomic<bool> cancelled{false};
    int Percent() const
    {
        // With low 200, high 600 and value 300 this gives 100 * 100 / 400 = 25. The span is at
        // least 1 so that equal ends don't divide by zero, and since the three numbers are read
        // one at a time while the worker may move them, the clamp keeps the result within 0 to
        // 100.
        const int span = std::max(1, m_high.load() - m_low.load());
        return std::clamp((m_value.load() - m_low.load()) * 100 / span, 0, 100);
    }
    bool IsCancelled() const override { return cancelled.load(); }
};

QSlider* MakeSlider(const char* name, int low, int high, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(low, high);
    slider->setMinimumWidth(200);
    return slider;
}

} // namespace

// The editor's window: the strip of photos, the preview and the adjustments of the current photo.
class ZazodUvu::Window : public QDialog {
public:
    Window(ZazodUvu& editor, QWidget* parent) : QDialog(parent), m_editor(editor)
    {
        setObjectName(QStringLiteral("photoEditor"));
        setWindowTitle(LoadResString(kIdsPhotoEditor));
        auto* columns = new QHBoxLayout(this);
        m_strip = new QListWidget(this);
        m_strip->setObjectName(QStringLiteral("photoStrip"));
        m_strip->setIconSize(QSize(kThumbnail, kThumbnail));
        m_strip->setFixedWidth(kThumbnail + 40);
        for (const auto& photo : editor.m_photos) {
            const CPtr<OrvexGDI::CLtBitmap> thumb = photo->GetPreviewSource(CSize(kThumbnail, kThumbnail));
            // A photo without a thumbnail still gets a row, because rows are used as indexes into
            // m_photos.
            auto* item = new QListWidgetItem(m_strip);
            if (thumb)
                item->setIcon(QIcon(QPixmap::fromImage(thumb->ToImage())));
        }
        columns->addWidget(m_strip);
        m_preview = new QLabel(this);
        m_preview->setObjectName(QStringLiteral("preview"));
        m_preview->setMinimumSize(320, 240);
        m_preview->setAlignment(Qt::AlignCenter);
        columns->addWidget(m_preview, 1);
        columns->addLayout(MakeControls());
        // Connected after MakeControls, since ShowPhoto leads to Refresh, which writes to the
        // sliders and buttons made there.
        connect(m_strip, &QListWidget::currentRowChanged, this, [this](int row) { ShowPhoto(row); });
        BindKeys();
        m_strip->setCurrentRow(CurrentIndex());
        // Called directly as well, so the first picture doesn't depend on the strip reporting a
        // row change.
        ShowPhoto(CurrentIndex());
    }

    void Refresh()
    {
        PhotoResource* photo = m_editor.m_current;
        if (!photo)
            return;
        // Setting a slider emits valueChanged, and its handler would store a filter made from
        // half-loaded sliders. Edit does nothing while this flag is set, so loading a photo leaves
        // its filters alone.
        m_updating = true;
        int brightness = 0, contrast = 0;
        if (const auto* bc = dynamic_cast<const CBrightnessContrastParams*>(photo->FindFilter(CFilterParams::BrightnessContrast))) {
            brightness = bc->GetBrightness();
            contrast = bc->GetContrast();
        }
        const auto* hsl = dynamic_cast<const CHSLParams*>(photo->FindFilter(CFilterParams::HSL));
        m_brightness->setValue(brightness);
        m_contrast->setValue(contrast);
        m_hue->setValue(hsl ? hsl->GetHue() : 0);
        m_saturation->setValue(hsl ? hsl->GetSaturation() : 0);
        m_lightness->setValue(hsl ? hsl->GetLightness() : 0);
        m_removeLevels->setEnabled(photo->FindFilter(CFilterParams::Levels) != nullptr);
        m_undo->setEnabled(photo->CanUndo());
        m_redo->setEnabled(photo->CanRedo());
        m_updating = false;
        const double zoom = m_zoom;
        // Zoom scales the box the preview is rendered for: 640 x 480 at 1.0, 160 x 120 at 0.25 and
        // 1280 x 960 at 2.0.
        const CSize size(int(kPreviewSize.cx * zoom), int(kPreviewSize.cy * zoom));
        const CPtr<OrvexGDI::CLtBitmap> shown = photo->RenderPreview(size, m_compare->isChecked());
        m_preview->setPixmap(shown ? QPixmap::fromImage(shown->ToImage()) : QPixmap());
    }

    void Zoom(double factor)
    {
        // A factor of 0 or less goes back to 1.0; others multiply. Steps of 1.25 from 1.0 give
        // 1.25, 1.5625, about 1.953 and then 2.0, where the clamp holds.
        m_zoom = factor <= 0 ? 1.0 : std::clamp(m_zoom * factor, 0.25, 2.0);
        Refresh();
    }

    void Step(int by)
    {
        const int count = m_strip->count();
        // Wraps at both ends. With 3 photos, one back from 0 is (0 - 1 + 3) % 3 = 2 and one on
        // from 2 is (2 + 1 + 3) % 3 = 0; adding count keeps the left side from going negative for
        // a step of -1.
        if (count > 0)
            m_strip->setCurrentRow((CurrentIndex() + by + count) % count);
    }

    void ToggleCompare() { m_compare->setChecked(!m_compare->isChecked()); }

private:
    int CurrentIndex() const
    {
        for (size_t i = 0; i < m_editor.m_photos.size(); ++i) {
            if (m_editor.m_photos[i].get() == m_editor.m_current)
                return int(i);
        }
        return 0;
    }

    void ShowPhoto(int row)
    {
        // A row outside the list, such as -1 for no selection, keeps the current photo.
        if (row >= 0 && row < int(m_editor.m_photos.size()))
            m_editor.m_current = m_editor.m_photos[size_t(row)].get();
        Refresh();
    }

    QVBoxLayout* MakeControls()
    {
        auto* controls = new QVBoxLayout;
        auto* form = new QFormLayout;
        m_brightness = MakeSlider("brightness", -100, 100, this);
        m_contrast = MakeSlider("contrast", -100, 100, this);
        m_hue = MakeSlider("hue", -180, 180, this);
        m_saturation = MakeSlider("saturation", -100, 100, this);
        m_lightness = MakeSlider("lightness", -100, 100, this);
        form->addRow(LoadResString(kIdsBrightness), m_brightness);
        form->addRow(LoadResString(kIdsContrast), m_contrast);
        form->addRow(LoadResString(kIdsHue), m_hue);
        form->addRow(LoadResString(kIdsSaturation), m_saturation);
        form->addRow(LoadResString(kIdsLightness), m_lightness);
        controls->addLayout(form);
        // The sliders form two groups, one per filter: moving one slider sends the values of its
        // whole group, because a filter is set as a unit.
        for (QSlider* slider : {m_brightness, m_contrast})
            connect(slider, &QSlider::valueChanged, this, [this] { SetBrightnessContrast(); });
        for (QSlider* slider : {m_hue, m_saturation, m_lightness})
            connect(slider, &QSlider::valueChanged, this, [this] { SetHsl(); });
        auto* levels = new QHBoxLayout;
        levels->addWidget(Button("autoLevels", LoadResString(kIdsAutoLevels), [this] { SetLevels(CLevelsParams::AutoLevels); }));
        levels->addWidget(Button("autoContrast", LoadResString(kIdsAutoContrast), [this] { SetLevels(CLevelsParams::AutoContrast); }));
        m_removeLevels = Button("removeLevels", LoadResString(kIdsNoLevels), [this] { Edit([](PhotoResource& p) { p.RemoveFilter(CFilterParams::Levels); }); });
        levels->addWidget(m_removeLevels);
        controls->addLayout(levels);
        auto* history = new QHBoxLayout;
        m_undo = Button("undo", LoadResString(kIdsUndo), [this] { m_editor.RunCommand(UndoStep); });
        m_redo = Button("redo", LoadResString(kIdsRedo), [this] { m_editor.RunCommand(RedoStep); });
        history->addWidget(m_undo);
        history->addWidget(m_redo);
        history->addWidget(Button("reset", LoadResString(kIdsReset), [this] { Edit([](PhotoResource& p) { p.Reset(); }); }));
        controls->addLayout(history);
        m_compare = new QCheckBox(LoadResString(kIdsCompareWithOriginal), this);
        m_compare->setObjectName(QStringLiteral("compare"));
        connect(m_compare, &QCheckBox::toggled, this, [this] { Refresh(); });
        controls->addWidget(m_compare);
        controls->addStretch(1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        controls->addWidget(buttons);
        return controls;
    }

    template <typename Action>
    QPushButton* Button(const char* name, const QString& text, Action action)
    {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default, so Enter could press one of these; with that
        // off, Enter is left to the OK button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    }

    template <typename Change>
    void Edit(Change change)
    {
        if (m_updating || !m_editor.m_current)
            return;
        change(*m_editor.m_current);
        Refresh();
    }

    void SetBrightnessContrast()
    {
        Edit([this](PhotoResource& p) { p.SetFilter(CBrightnessContrastParams(m_brightness->value(), m_contrast->value())); });
    }

    void SetHsl()
    {
        Edit([this](PhotoResource& p) {
            p.SetFilter(CHSLParams(m_hue->value(), m_saturation->value(), m_lightness->value()));
        });
    }

    void SetLevels(int kind)
    {
        Edit([kind](PhotoResource& p) { p.SetFilter(CLevelsParams(kind)); });
    }

    // The keys of the editor's shortcut context run its commands while the window is up.
    void BindKeys()
    {
        OrvexACC::BindEditorKeys(*this, kAcceleratorContext, ZoomIn, CompareWithOriginal,
                                 [this](int command) { m_editor.RunCommand(command); });
    }

    ZazodUvu& m_editor;
    QListWidget* m_strip = nullptr;
    QLabel* m_preview = nullptr;
    QSlider* m_brightness = nullptr;
    QSlider* m_contrast = nullptr;
    QSlider* m_hue = nullptr;
    QSlider* m_saturation = nullptr;
    QSlider* m_lightness = nullptr;
    QPushButton* m_removeLevels = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_redo = nullptr;
    QCheckBox* m_compare = nullptr;
    double m_zoom = 1.0;
    bool m_updating = false;
};

namespace {

constexpr UINT kEditorContextName = 36000;   // "ZazodUvu"

const OrvexACC::AcceleratorDef kEditorDefs[] = {
    {ZazodUvu::ZoomIn, "ID_ZAZODUVU_ZOOM_IN", ZazodUvu::ZoomIn, 0},
    {ZazodUvu::ZoomOut, "ID_ZAZODUVU_ZOOM_OUT", ZazodUvu::ZoomOut, 0},
    {ZazodUvu::ZoomToFit, "ID_ZAZODUVU_ZOOM_FIT", ZazodUvu::ZoomToFit, 0},
    {ZazodUvu::UndoStep, "ID_ZAZODUVU_UNDO", ZazodUvu::UndoStep, 0},
    {ZazodUvu::RedoStep, "ID_ZAZODUVU_REDO", ZazodUvu::RedoStep, 0},
    {ZazodUvu::NextPhoto, "ID_ZAZODUVU_NEXT_PHOTO", ZazodUvu::NextPhoto, 0},
    {ZazodUvu::PreviousPhoto, "ID_ZAZODUVU_PREVIOUS_PHOTO", ZazodUvu::PreviousPhoto, 0},
    {ZazodUvu::CompareWithOriginal, "ID_ZAZODUVU_COMPARE", ZazodUvu::CompareWithOriginal, 0},
    {},
};

const OrvexACC::SubContextDef kEditorSubContexts[] = {
    {kEditorContextName, kEditorDefs},
    {},
};

// Keys are Windows virtual-key codes, in which letters and digits equal their characters. A
// command may have several keys, as RedoStep does.
const OrvexACC::EditorDefaultKey kEditorKeys[] = {
    {ZazodUvu::ZoomIn, 0xBB, OrvexACC::kCtrl},        // Ctrl+=
    {ZazodUvu::ZoomOut, 0xBD, OrvexACC::kCtrl},       // Ctrl+-
    {ZazodUvu::ZoomToFit, '0', OrvexACC::kCtrl},
    {ZazodUvu::UndoStep, 'Z', OrvexACC::kCtrl},
    {ZazodUvu::RedoStep, 'Y', OrvexACC::kCtrl},
    {ZazodUvu::RedoStep, 'Z', OrvexACC::kCtrl | OrvexACC::kShift},   // the desktop's redo, beside Ctrl+Y
    // With Ctrl, so that Page Up and Page Down still move the sliders.
    {ZazodUvu::NextPhoto, 0x22, OrvexACC::kCtrl},       // Ctrl+Page Down
    {ZazodUvu::PreviousPhoto, 0x21, OrvexACC::kCtrl},   // Ctrl+Page Up
    {ZazodUvu::CompareWithOriginal, 'O', OrvexACC::kCtrl},
};

} // namespace

std::unique_ptr<OrvexACC::ContextDef> ZazodUvu::InitAcceleratorContext(int index)
{
    return OrvexACC::MakeEditorContext(kEditorContextName, index, kEditorSubContexts, kEditorKeys);
}

ZazodUvu::ZazodUvu(QWidget* parent) : m_parent(parent) {}

ZazodUvu::~ZazodUvu()
{
    // Do puts the outer editor back itself; this keeps Running from returning a dead editor if Do
    // was left by an exception.
    if (g_runningEditor == this)
        g_runningEditor = nullptr;
}

PhotoResource* ZazodUvu::AddImage(const CPtr<OrvexGDI::BitmapResource>& resource,
                                  const OrvexGDI::CFilterParams* params,
                                  const CPtr<OrvexGDI::BitmapResource>& adjusted)
{
    // Each photo is allocated on its own, so the returned pointer and m_current stay valid when
    // the vector grows. The editor keeps ownership.
    m_photos.push_back(std::make_unique<PhotoResource>(resource, params, adjusted));
    if (!m_current)
        m_current = m_photos.back().get();
    return m_photos.back().get();
}

void ZazodUvu::SetCurrentResource(PhotoResource* photo)
{
    // The pointer is looked up among this editor's own photos; null or a foreign pointer leaves
    // m_current as it is.
    for (const auto& owned : m_photos) {
        if (owned.get() == photo)
            m_current = photo;
    }
}

ZazodUvu* ZazodUvu::Running() { return g_runningEditor; }

void ZazodUvu::RunCommand(int command)
{
    switch (command) {
    case UndoStep:
    case RedoStep:
        // Undo and redo act on the photo even with no window up; the other commands need the
        // window and do nothing without it.
        if (m_current)
            command == UndoStep ? m_current->Undo() : m_current->Redo();
        if (m_shown)
            m_shown->Refresh();
        return;
    case NextPhoto:
    case PreviousPhoto:
        if (m_shown)
            m_shown->Step(command == NextPhoto ? 1 : -1);
        return;
    case ZoomIn:
    case ZoomOut:
    case ZoomToFit:
        // 1.25 and 0.8 cancel out, so one step in and one out end at the same zoom unless the
        // clamp cut in; 0.0 asks Zoom to reset.
        if (m_shown)
            m_shown->Zoom(command == ZoomIn ? 1.25 : command == ZoomOut ? 0.8 : 0.0);
        return;
    case CompareWithOriginal:
        if (m_shown)
            m_shown->ToggleCompare();
        return;
    default:
        return;
    }
}

bool ZazodUvu::Do()
{
    if (m_photos.empty())
        return false;
    // Kept so that an editor opened while another runs hands Running back to the outer one.
    ZazodUvu* const outer = g_runningEditor;
    g_runningEditor = this;
    const bool accepted = RunWindow() && FinishPhotos();
    g_runningEditor = outer;
    return accepted;
}

bool ZazodUvu::RunWindow()
{
    // With a responder that isn't the Qt one no window is made: the responder answers the request,
    // and IDOK counts as accepted.
    if (!dynamic_cast<OCQtMessageResponder*>(&OCGetResponder())) {
        OCModalRequest request;
        request.kind = QStringLiteral("dialog");
        request.id = kDialogId;
        request.caption = QStringLiteral("Photo Editor");
        request.type = MB_OKCANCEL;
        return OCGetResponder().Respond(request) == IDOK;
    }
    Window window(*this, m_parent);
    m_window = &window;
    m_shown = &window;
    const bool accepted = window.exec() == QDialog::Accepted;
    // The window lives in this stack frame, so the pointers are cleared before it goes; RunCommand
    // then skips it.
    m_window = nullptr;
    m_shown = nullptr;
    return accepted;
}

bool ZazodUvu::FinishPhotos()
{
    std::vector<PhotoResource*> heavy;
    for (const auto& photo : m_photos) {
        if (photo->NeedsModifiedResource())
            heavy.push_back(photo.get());
        else
            photo->Finish();
    }
    if (heavy.empty())
        return true;
    const bool windowed = dynamic_cast<OCQtMessageResponder*>(&OCGetResponder()) != nullptr;
    // Without windows the work runs right here, with no progress and no way to cancel, so the
    // result is true.
    if (!windowed) {
        for (PhotoResource* photo : heavy)
            photo->Finish();
        return true;
    }
    // The full-size pictures are worked on a worker while a progress window shows how far it is.
    SharedProgress progress;
    QProgressDialog dialog(LoadResString(kIdsApplyingAdjustments), LoadResString(kIdsCancel), 0, 100, m_parent);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    QEventLoop loop;
    std::atomic<bool> done{false};
    // The thread uses the locals by reference, so they must outlive it; the join below sees to
    // that.
    std::thread worker([&] {
        for (PhotoResource* photo : heavy)
            photo->Finish(&progress);
        done = true;
        // The loop belongs to the thread that started the worker, so quit is queued to it rather
        // than called across threads.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // Cancel just raises the flag; the loop goes on until the worker has gone through its list and
    // asks it to quit.
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&progress] { progress.cancelled = true; });
    QTimer ticker;
    // Widgets belong to the GUI thread, so the worker leaves the dialog alone and its numbers are
    // polled here every 100 ms.
    QObject::connect(&ticker, &QTimer::timeout, &dialog, [&] { dialog.setValue(progress.Percent()); });
    ticker.start(100);
    // If the worker is already done, the loop isn't entered. If it finishes between this check and
    // exec, its queued quit waits as an event and ends the loop once it runs.
    if (!done)
        loop.exec();
    worker.join();
    return !progress.cancelled;
}

} // namespace OrvexZazodUvu
