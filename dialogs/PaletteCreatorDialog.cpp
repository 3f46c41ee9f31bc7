/*
 * Finds the main colours of a picture with a tracer on a worker thread and shows them as swatches
 * beside a grid of settings. Opening the dialog builds the controls and starts the first run; the
 * worker posts progress and end messages to a receiver object, which calls the dialog on the
 * user-interface thread. Changing a setting that affects the result offers a Regenerate verb,
 * which starts a new run. The worker uses the dialog's single tracer through a plain pointer, so a
 * run must be stopped before the next one sets the tracer up or the dialog goes away. The chosen
 * target palette is kept as an index and looked up on request.
 */
#include "dialogs/PaletteCreatorDialog.h"

#include "assets/AssetPaletteTable.h"
#include "assets/DocumentAssetPack.h"
#include "attributes/FillTable.h"
#include "attributes/FillTableBase.h"
#include "controls/FillGrid.h"
#include "document/AppFillTables.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCThreadMessageEvent.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/Verify.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/trace/AutoTracer.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIControl.h"
#include "platform/ui/XTPPropertyGrid.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

namespace {

constexpr UINT kCreatorGeneralText = 3226;
constexpr UINT kCreatorAdvancedText = 3227;
constexpr UINT kCreatorDocumentText = 1820;
constexpr UINT kCreatorPackText = 1483;
constexpr int kCreatorHelpHeight = 76;
constexpr int kCreatorProgressSteps = 10;
constexpr int kCreatorHideProgressMs = 1000;

// Shows the wait cursor for the length of a scope. Qt keeps override cursors on a stack, so each
// set needs exactly one restore; a copy would restore twice, hence no copying.
class PaletteCreatorWaitCursor {
public:
    PaletteCreatorWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PaletteCreatorWaitCursor() { QApplication::restoreOverrideCursor(); }
    PaletteCreatorWaitCursor(const PaletteCreatorWaitCursor&) = delete;
    PaletteCreatorWaitCursor& operator=(const PaletteCreatorWaitCursor&) = delete;
};

// Hands the worker's posted messages to the dialog on the user-interface thread.
class PaletteCreatorReceiver : public QObject {
public:
    explicit PaletteCreatorReceiver(PaletteCreatorDialog& dialog) : m_dialog(dialog) {}

    bool event(QEvent* event) override
    {
        // Events of other types, such as Qt's own, go to the base class. Thread messages count as
        // handled even when their number is neither of the two known here.
        if (event->type() != OCThreadMessageEvent::EventType())
            return QObject::event(event);
        const auto* message = static_cast<OCThreadMessageEvent*>(event);
        if (message->Message() == OrvexTracerMessages::AutoTraceProgress())
            m_dialog.OnTraceProgress(message->WParam(), message->LParam());
        else if (message->Message() == OrvexTracerMessages::AutoTraceEnd())
            m_dialog.OnTraceEnd();
        return true;
    }

private:
    PaletteCreatorDialog& m_dialog;
};

// The rectangle of size fitted into area, keeping its aspect ratio and centred.
QRect fitInto(const QRect& area, const QSize& size)
{
    // An empty size has no aspect ratio to keep, so the result is an empty rectangle. A 200 x 100
    // picture in a 100 x 100 area becomes 100 x 50, placed 25 below the top.
    if (size.isEmpty() || area.isEmpty())
        return {};
    const QSize fitted = size.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.left() + (area.width() - fitted.width()) / 2, area.top() + (area.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

// The picture area: grey frame, white inside, the shown picture at its own size when it is the picture itself
// (centred), else fitted.
class PaletteCreatorPicture : public QWidget {
public:
    PaletteCreatorPicture(const PaletteCreatorDialog& dialog, QWidget* parent) : QWidget(parent), m_dialog(dialog) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xA0, 0xA0, 0xA0));
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        painter.fillRect(inside, Qt::white);
        // The picture is asked for at each paint, so this widget can be created before the dialog
        // has made its display copy. Until then the frame and the white inside are drawn alone.
        const CPtr<OrvexGDI::CLtBitmap>& shown = m_dialog.GetDisplayedPicture();
        if (!shown)
            return;
        const QImage image = shown->ToImage();
        const QSize size(shown->GetWidth(), shown->GetHeight());
        QRect target;
        // A small picture is not enlarged. One of 50 x 50 in an inside of 198 x 98 that starts at
        // 1, 1 is drawn at 75, 25.
        if (size.width() <= inside.width() && size.height() <= inside.height())
            target = QRect(inside.left() + (inside.width() - size.width()) / 2,
                           inside.top() + (inside.height() - size.height()) / 2, size.width(), size.height());
        else
            target = fitInto(inside, size);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
    }

private:
    const PaletteCreatorDialog& m_dialog;
};

} // namespace

PaletteCreatorDialog::PaletteCreatorDialog(const CPtr<OrvexGDI::CLtBitmap>& picture, CVantilDoc* document,
                                           QWidget* parent)
    : OCBaseDialog(IDD, parent), m_picture(picture), m_document(document),
      m_tracer(std::make_unique<AutoTracer>())
{
}

// The worker holds a plain pointer to m_tracer, so it is ended here, before any member is
// destroyed.
PaletteCreatorDialog::~PaletteCreatorDialog() { stopGeneration(); }

OrvexUiGdi::CXTPPropertyGrid* PaletteCreatorDialog::GetPropertyGrid() const { return m_grid; }

OrvexUiGdi::CGridCategoryCtrl* PaletteCreatorDialog::GetSwatchGrid() const { return m_swatches; }

QProgressBar* PaletteCreatorDialog::GetProgressBar() const { return m_progress; }

// Lists the palettes in the order of the indices the settings grid uses: 0 the document's, 1 its
// asset pack's, from 2 the application's tables. A missing document or pack still takes its place
// as null; leaving it out would shift the later indices and pick the wrong palette.
std::vector<IFillTable*> PaletteCreatorDialog::paletteChoices() const
{
    std::vector<IFillTable*> choices;
    choices.push_back(m_document ? m_document->GetFillTable() : nullptr);
    DocumentAssetPack* pack = m_document ? GetDocumentAssetPack(*m_document) : nullptr;
    choices.push_back(pack ? pack->GetPaletteTable() : nullptr);
    AppFillTables& tables = AppFillTables::Instance();
    for (std::size_t i = 0; i < tables.GetTableCount(); ++i)
        choices.push_back(tables.GetTable(i));
    return choices;
}

IFillTable* PaletteCreatorDialog::GetTargetPalette() const
{
    // The list is built anew for each call instead of keeping a pointer. Null means a negative
    // index, one past the end, or a place without a palette.
    if (m_targetPalette < 0)
        return nullptr;
    const std::vector<IFillTable*> choices = paletteChoices();
    return m_targetPalette < int(choices.size()) ? choices[std::size_t(m_targetPalette)] : nullptr;
}

BOOL PaletteCreatorDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QDialog* window = GetDialogWindow();
    m_swatches = new FillGrid(window);
    // The swatches show what was found; applying them is the palette's business.
    m_swatches->SetApplyOnSelect(false);
    m_swatches->setObjectName(QStringLiteral("swatches"));
    // If the grid cannot take the placeholder's place, it is shown where it is.
    if (!OUIPlaceInsteadOfStatic(*m_swatches, window, kSwatches))
        m_swatches->show();
    initPropertyGrid();
    m_progress = qobject_cast<QProgressBar*>(GetDlgItem(kProgress));
    if (m_progress) {
        m_progress->setRange(0, kCreatorProgressSteps);
        m_progress->setValue(0);
    }
    if (QWidget* place = GetDlgItem(kPicture)) {
        m_pictureArea = new PaletteCreatorPicture(*this, window);
        // The picture area copies the placeholder's geometry and then replaces it, so the dialog
        // template decides its size and position.
        m_pictureArea->setGeometry(place->geometry());
        m_pictureArea->setObjectName(QStringLiteral("picture"));
        place->hide();
        m_pictureArea->show();
    }
    // The shown copy is no larger than the area inside its frame, fitted to the picture's shape.
    if (m_picture && m_pictureArea) {
        const QRect inside = m_pictureArea->rect().adjusted(1, 1, -1, -1);
        const QSize size(m_picture->GetWidth(), m_picture->GetHeight());
        const QRect fitted = fitInto(inside, size);
        // A larger picture is reduced to the fitted size, a smaller one is cloned as it is. The
        // max matters for extreme shapes: 4000 x 2 in a width of 200 would round to a height of 0.
        // Tracing does not use this copy; it starts from m_picture.
        if (size.width() > inside.width() || size.height() > inside.height())
            m_displayed = m_picture->CreateResizedClone(std::max(1, fitted.width()), std::max(1, fitted.height()), 2);
        else
            m_displayed = m_picture->Clone();
    }
    // Comes last because starting a run resets the progress bar and clears the swatches, which
    // have to exist by then.
    startGeneration();
    return TRUE;
}

void PaletteCreatorDialog::initPropertyGrid()
{
    QDialog* window = GetDialogWindow();
    m_grid = new OrvexUiGdi::CXTPPropertyGrid(window);
    m_grid->setObjectName(QStringLiteral("settings"));
    if (!m_grid->CreateFromStatic(window, kGridPlace))
        m_grid->show();
    m_grid->SetTheme(9);
    // The help height is given for 96 dpi and scaled to the screen: 76 becomes 114 at 144 dpi.
    m_grid->SetHelpHeight(kCreatorHelpHeight * m_grid->logicalDpiY() / 96);
    using namespace OrvexUiGdi;
    CXTPPropertyGridCategory* general = m_grid->AddCategory(LoadResString(kCreatorGeneralText));
    // The items are given the addresses of the dialog's members as their values, so those members
    // must outlive the grid's use of them. An item's id is also the id of its caption string.
    auto* palette = general->AddChildItem(
        std::make_unique<CXTPPropertyGridItemEnum>(kPaletteItem, LoadResString(kPaletteItem), &m_targetPalette));
    const std::vector<IFillTable*> choices = paletteChoices();
    // The numbers stored with the choices are positions in paletteChoices(), so the two orders
    // must be changed together. The first two have fixed captions; the loop adds the application's
    // tables from 2 on.
    palette->AddConstraint(LoadResString(kCreatorDocumentText), 0);
    palette->AddConstraint(LoadResString(kCreatorPackText), 1);
    for (std::size_t i = 2; i < choices.size(); ++i)
        palette->AddConstraint(choices[i] ? choices[i]->GetName() : QString(), int(i));
    general->AddChildItem(std::make_unique<CXTPPropertyGridItemBool>(kClearItem, LoadResString(kClearItem), &m_clear));
    auto* most = general->AddChildItem(
        std::make_unique<CXTPPropertyGridItemNumber>(kMaxColoursItem, LoadResString(kMaxColoursItem), &m_maxColours));
    most->SetRange(1, 256);
    CXTPPropertyGridCategory* advanced = m_grid->AddCategory(LoadResString(kCreatorAdvancedText));
    advanced->AddChildItem(
        std::make_unique<CXTPPropertyGridItemNumber>(kSmoothingItem, LoadResString(kSmoothingItem), &m_smoothing));
    advanced->AddChildItem(
        std::make_unique<CXTPPropertyGridItemNumber>(kAccuracyItem, LoadResString(kAccuracyItem), &m_accuracy));
    general->Expand();
    // The handler captures this, so it may be called only while the dialog object exists.
    m_grid->SetNotifyHandler(
        [this](int code, CXTPPropertyGridItem* item, int verbId) { onGridNotify(code, item, verbId); });
}

// Gives the picture at the size used for tracing: level 0 takes a quarter of each side, level 1
// half, level 2 and above the picture itself. An 800 x 600 picture is traced at 200 x 150, 400 x
// 300 or full size. Null without a picture.
CPtr<OrvexGDI::CLtBitmap> PaletteCreatorDialog::GetTraceBitmap(int level) const
{
    if (!m_picture)
        return nullptr;
    if (level >= 2)
        return m_picture;
    const int divisor = level == 0 ? 4 : 2;
    // Integer division turns a side of 3 into 0 at level 0; the max keeps at least one pixel.
    return m_picture->CreateResizedClone(std::max(1, m_picture->GetWidth() / divisor),
                                         std::max(1, m_picture->GetHeight() / divisor), 2);
}

// Splits the setup in two: the bitmap goes to the shared tracer, the parameters to the worker. So
// m_worker must already exist, must not have been started, and no earlier worker may still be
// using the tracer.
void PaletteCreatorDialog::configureTracer()
{
    // The accuracy setting counts twice: it picks the bitmap's size here and is also passed on as
    // a parameter.
    CPtr<OrvexGDI::CLtBitmap> bitmap = GetTraceBitmap(ReductionLevel(m_accuracy));
    OC_VERIFY(bitmap);
    m_tracer->Initialise(bitmap);
    TracerParameters parameters;
    // The first three values come from the settings grid; the rest are fixed for this dialog.
    parameters.accuracy = m_accuracy;
    parameters.smoothing = m_smoothing;
    parameters.maxColours = m_maxColours;
    parameters.curveFit = 1.13;
    parameters.minSharePercent = 0.2;
    parameters.refinePasses = 2;
    parameters.cornerPasses = 1;
    m_worker->SetParameters(parameters);
}

void PaletteCreatorDialog::startGeneration()
{
    // The old run has to end first, because the tracer it reads is initialised again below.
    stopGeneration();
    // A worker runs once: each generation has its own.
    m_worker = std::make_unique<CAutoTraceMainThread>(m_tracer.get());
    // A receiver per generation: messages an earlier worker posted go with its receiver.
    m_receiver = std::make_unique<PaletteCreatorReceiver>(*this);
    m_worker->SetTracerOptions(TracerOptions{0, 1});
    // The receiver and the parameters are in place before Start, so the worker's first message has
    // somewhere to go.
    m_worker->SetNotifyWindow(m_receiver.get());
    configureTracer();
    if (m_progress) {
        m_progress->setValue(0);
        m_progress->show();
    }
    if (m_swatches)
        m_swatches->Clear();
    // Counts the runs started, while m_results counts the runs whose end was reported; a run that
    // is stopped early adds to the first alone.
    ++m_generations;
    m_worker->Start(THREAD_PRIORITY_BELOW_NORMAL);
}

// Ends the current run and waits for its thread. Without a worker it returns at once, so it can be
// called repeatedly, as when OK is followed by the destructor.
void PaletteCreatorDialog::stopGeneration()
{
    if (!m_worker)
        return;
    // The wait below blocks the user-interface thread, so the wait cursor covers it.
    const PaletteCreatorWaitCursor wait;
    // The order matters: the worker is first told to post no more, then ended and destroyed, and
    // the receiver goes last, so the worker never outlives the object it posts to. Qt discards
    // events still queued for a destroyed receiver, so a late end message cannot reach the dialog.
    m_worker->SetNotifyWindow(nullptr);
    m_worker->AbortAndWait();
    m_worker.reset();
    m_receiver.reset();
}

bool PaletteCreatorDialog::IsGenerating() const { return m_worker && m_worker->IsExecuting(); }

void PaletteCreatorDialog::Regenerate()
{
    // The verb is removed because the new run takes in the changed settings; the next change that
    // matters brings it back.
    if (m_grid)
        m_grid->RemoveAllVerbs();
    startGeneration();
}

void PaletteCreatorDialog::OnTraceProgress(quintptr wParam, qintptr lParam)
{
    // The step in lParam is used directly as the bar's value, on the range of 0 to
    // kCreatorProgressSteps. Messages with another wParam do not move the bar.
    if (wParam == 0 && m_progress)
        m_progress->setValue(int(lParam));
}

void PaletteCreatorDialog::OnTraceEnd()
{
    if (m_progress)
        QTimer::singleShot(kCreatorHideProgressMs, m_progress.data(), [progress = m_progress] {
            if (progress)
                progress->hide();
        });
    showResults();
}

void PaletteCreatorDialog::showResults()
{
    // The colours are copied out of the worker into the dialog, so they remain after
    // stopGeneration() destroys it.
    m_colours = m_worker ? m_worker->GetColours() : std::vector<std::uint32_t>{};
    ++m_results;
    if (!m_swatches)
        return;
    // A temporary table carries the colours to the grid as solid fills without names, in the order
    // the worker gave them. With no colours found the grid is loaded from an empty table.
    CFillTable found;
    for (const std::uint32_t colour : m_colours)
        found.AddFill(std::make_unique<OrvexGDI::CFillSolid>(OrvexGDI::CRGBColour(colour)), QString());
    m_swatches->LoadFills(&found);
}

void PaletteCreatorDialog::onGridNotify(int code, OrvexUiGdi::CXTPPropertyGridItem* item, int verbId)
{
    // A verb click is handled before item is looked at, so it works without one.
    if (code == OrvexUiGdi::CXTPPropertyGrid::kNotifyVerbClicked) {
        if (verbId == kRegenerate)
            Regenerate();
        return;
    }
    if (code != OrvexUiGdi::CXTPPropertyGrid::kNotifyValueChanged || !item || !m_grid)
        return;
    // The palette and Clear only say where the colours go; the other settings change what is found.
    if (item->GetID() == kPaletteItem || item->GetID() == kClearItem)
        return;
    // Several changes in a row still leave a single Regenerate verb. Nothing is traced until it is
    // clicked, so editing a few settings costs one run.
    if (m_grid->GetVerbCount() == 0)
        m_grid->AddVerb(LoadResString(kRegenerate), kRegenerate);
}

void PaletteCreatorDialog::OnOK()
{
    // The thread is ended before the dialog closes. Stopping leaves m_colours and the chosen
    // palette index as they are.
    stopGeneration();
    OCBaseDialog::OnOK();
}

void PaletteCreatorDialog::OnCancel()
{
    // With -1, GetTargetPalette() returns null after a cancel, so no palette counts as chosen.
    m_targetPalette = -1;
    stopGeneration();
    OCBaseDialog::OnCancel();
}
