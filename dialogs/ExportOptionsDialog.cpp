/*
 * Runs the picture export dialog: it fills the controls from remembered previews, draws each
 * preview on a worker and turns the current preview's options into the export settings. A change
 * in a control goes through TakeControls and readControls into the current preview of m_state, and
 * startPreview then draws it again. A finished worker posts to m_receiver, so that onPreviewReady
 * runs on the dialog's thread and hands the picture to the grid. While m_showing is set the
 * controls are being filled by code and what they signal is not read back. Export stores the
 * options, applies the frame timing, works out the size in pixels and, for the selection areas,
 * makes the picture before the dialog ends.
 */
#include "dialogs/ExportOptionsDialog.h"

#include "commands/CmdAnimationTiming.h"
#include "dialogs/ExportPreviewGrid.h"
#include "dialogs/ExportPreviewState.h"
#include "document/AnimationInfo.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/ExportPreviewThread.h"
#include "exchange/FilterManager.h"
#include "exchange/VantilDataSource.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmap.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Page lengths are turned into pixels as length * dpi / 72000: 36000 units at 300 dpi make 150
// pixels.
constexpr double kExportDialogUnitsPerInch = 72000.0;
constexpr unsigned kExportDynamicPreviewTitle = 1536;
// This array and the next are read side by side: the button at index i stands for the count at
// index i, so both must keep the same order and length.
constexpr int kExportPreviewCounts[] = {1, 2, 4};
constexpr int kExportPreviewCountIds[] = {CExportOptionsDialog::kPreviews1Id, CExportOptionsDialog::kPreviews2Id,
                                    CExportOptionsDialog::kPreviews4Id};

// The position in this array is the area number kept in ExportOptions::area and in the user
// settings. Reordering the names would change what a stored number means, and the loop in
// fillAreas runs over exactly these six.
const char* const kExportAreaNames[] = {"Current page", "Selected area", "Selected objects", "All pages, one file each",
                                         "Every single page, one file each", "Pages of the current spread, one file each"};

// What a preview draws: the export's area at its resolution, whatever size an earlier export left behind.
ExportOptions exportPreviewOptions(const ExportOptions& options)
{
    // The size is cleared on a copy, so the options the dialog holds for the preview keep theirs.
    ExportOptions drawn = options;
    drawn.SetSize(CSize(0, 0));
    return drawn;
}

const QString kExportPreferences = QStringLiteral("Preferences");
const QString kExportSelectedRegion = QStringLiteral("Export Selected Region");
constexpr int kExportSelectedRegionDefault = 1;

// The area an export starts with: the one last chosen ("Export Selected Region", the selected area at first)
// when something is selected that makes a picture of at least a pixel each way, else the whole page area.
int exportStartingArea(CVantilDoc* document, double dpi)
{
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || selection->IsEmpty())
        return 0;
    // The bounds are brought up to date before they are read, as the pixel test below depends on
    // them.
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    // At 96 dpi a pixel is 750 units. A width of 375 units gives 0.5, which rounds to 1 and
    // passes; 374 units round to 0, and the export starts with the whole page.
    if (std::lround(bounds.Width() * dpi / kExportDialogUnitsPerInch) < 1 ||
        std::lround(bounds.Height() * dpi / kExportDialogUnitsPerInch) < 1)
        return 0;
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    const int stored = registry ? registry->GetInt(kExportPreferences, kExportSelectedRegion, kExportSelectedRegionDefault)
                                : kExportSelectedRegionDefault;
    // The stored number comes from the settings and may be anything. Only 0 to 5 name an area; a
    // 7, for example, becomes the default, 1.
    return stored >= 0 && stored < int(std::size(kExportAreaNames)) ? stored : kExportSelectedRegionDefault;
}

int exportFrameDuration(const CVantilDoc& document, const CSpread& spread)
{
    // A negative duration means that the spread has none of its own and follows the document's
    // default. Zero is a duration like any other.
    return spread.GetDuration() >= 0 ? spread.GetDuration() : document.GetAnimationInfo()->GetDefaultFrameDuration();
}

} // namespace

CExportOptionsDialog::CExportOptionsDialog(UINT titleId, const ExportOptions& settings, QWidget* parent, int, CVantilDoc* document,
                                           bool, int spreadIndex, int dynamicPreview, bool exportOverlay, bool)
    : OCBaseDialog(IDD, parent), m_titleId(titleId), m_settings(settings), m_document(document), m_spreadIndex(spreadIndex),
      m_dynamicPreview(dynamicPreview != 0), m_exportOverlay(exportOverlay)
{
    // Onion skins would show in the previews and the exported frames; they are back once the dialog is gone.
    if (isAnimationMode()) {
        // The preference is shared by the whole program, so its value is kept here for the
        // destructor. The optional stays empty outside animation mode, and the destructor then
        // leaves the preference alone.
        m_onionSkinning = CPreferences::Instance()->GetOnionSkinning();
        CPreferences::Instance()->SetOnionSkinning(false);
    }
}

CExportOptionsDialog::~CExportOptionsDialog()
{
    // The workers go before the receiver because their ready callbacks hold its bare pointer.
    // Deleting the receiver then discards the calls still queued for it.
    stopPreviews();
    m_receiver.reset();
    if (m_onionSkinning)
        CPreferences::Instance()->SetOnionSkinning(*m_onionSkinning);
}

bool CExportOptionsDialog::isAnimationMode() const
{
    // Editing the dynamic preview settings turns the animation parts off, even when the document
    // is an animation.
    return m_document && m_document->IsAnimation() && !m_dynamicPreview;
}

BOOL CExportOptionsDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    SetWindowText(LoadResString(m_dynamicPreview ? kExportDynamicPreviewTitle : m_titleId));
    m_showing = true;
    if (!m_exportOverlay)
        m_settings.area = exportStartingArea(m_document, m_settings.dpi);
    fillFormats();
    fillAreas();
    // fillAreas selects the first row when the wanted area is not offered, so the setting is read
    // back from the list instead of being trusted as it was. With no areas at all it becomes 0.
    m_settings.area = m_areas.empty() ? 0 : m_areas.front();
    if (const auto* areas = qobject_cast<QComboBox*>(GetDlgItem(kAreaId)); areas && areas->currentIndex() >= 0)
        m_settings.area = m_areas.at(size_t(areas->currentIndex()));

    // The remembered previews; a format this export does not offer gives way to the caller's.
    m_state = std::make_unique<CExportPreviewState>(m_settings);
    m_state->Load();
    // A remembered preview is replaced as a whole, not just in its format, because its other
    // options were chosen for a format that cannot be picked here.
    for (int i = 0; i < m_state->GetCount(); ++i) {
        ExportOptions& preview = m_state->GetPreview(i);
        if (std::find(m_formats.begin(), m_formats.end(), preview.formatGuid) == m_formats.end())
            preview = m_settings;
    }
    showOptions(m_state->GetCurrentPreview());

    // The web page switches: the page for this export only, slices and maps as last chosen.
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // A switch saved earlier wins over the caller's value, which counts only when nothing is
    // stored or there is no registry.
    const auto stored = [registry](const char* name, int fallback) {
        return registry ? registry->GetBool(QStringLiteral("Preferences"), QString::fromLatin1(name), fallback != 0) : fallback != 0;
    };
    CheckDlgButton(kHtmlPageId, m_settings.m_htmlPage ? 1 : 0);
    CheckDlgButton(kImageSlicesId, stored("ImageSlices", m_settings.m_imageSlices) ? 1 : 0);
    CheckDlgButton(kImageMapsId, stored("ImageMaps", m_settings.m_imageMaps) ? 1 : 0);

    fillFrames();
    // Without a usable remembered rectangle the window stays where it was placed by default.
    if (QDialog* window = GetDialogWindow(); window && m_state->GetWindowRect().isValid())
        window->setGeometry(m_state->GetWindowRect());
    // The order matters from here on. setPreviewCount does nothing without the grid, and each
    // preview it starts captures the receiver, so both must exist first. m_showing is cleared
    // before the signals are connected, and the last call starts the first drawings.
    m_receiver = std::make_unique<QObject>();
    m_grid = std::make_unique<CExportPreviewGrid>(GetDlgItem(kPreviewAreaId));
    m_showing = false;
    connectControls();
    setZoom(m_state->GetZoom());
    setPreviewCount(m_state->GetCount());
    return TRUE;
}

void CExportOptionsDialog::fillFormats()
{
    const CVantilFilterManager& manager = GetFilterManager();
    // Row i of the format list is m_formats[i]. Rows are turned into formats and back by position
    // alone, so the two must be filled together.
    m_formats.clear();
    auto* formats = qobject_cast<QComboBox*>(GetDlgItem(kFormatId));
    if (!formats)
        return;
    // An animation offers its animated formats first, then the pictures of one frame.
    std::vector<const OrvexGDI::Filter*> offered;
    if (isAnimationMode()) {
        // The manager has no count to ask for here: the loop runs until an index gives no filter.
        for (int i = 0; const OrvexGDI::Filter* filter = manager.ExportFilterFromIndex(i, true, true); ++i)
            offered.push_back(filter);
    }
    for (int i = 0; const OrvexGDI::Filter* filter = manager.ExportFilterFromIndex(i, true, false); ++i)
        offered.push_back(filter);
    for (const OrvexGDI::Filter* filter : offered) {
        m_formats.push_back(filter->GetGuid());
        formats->addItem(filter->GetDescription());
    }
}

void CExportOptionsDialog::fillAreas()
{
    CSelection* selection = m_document ? m_document->GetSelection() : nullptr;
    const bool hasSelection = selection && !selection->IsEmpty();
    // Areas that are left out shift the rows, so m_areas maps a row to its area number. Without a
    // selection it holds 0, 3, 4, 5, and row 1 then means area 3.
    m_areas.clear();
    auto* areas = qobject_cast<QComboBox*>(GetDlgItem(kAreaId));
    if (!areas)
        return;
    for (int area = 0; area < 6; ++area) {
        // The selection areas need selected objects; with an export overlay its area is what is exported.
        if ((area == 1 || area == 2) && !hasSelection)
            continue;
        if (m_exportOverlay && area != 1)
            continue;
        m_areas.push_back(area);
        areas->addItem(QString::fromLatin1(kExportAreaNames[area]));
    }
    const int wanted = m_exportOverlay ? 1 : m_settings.area;
    const auto at = std::find(m_areas.begin(), m_areas.end(), wanted);
    areas->setCurrentIndex(at == m_areas.end() ? 0 : int(at - m_areas.begin()));
}

void CExportOptionsDialog::showOptions(const ExportOptions& options)
{
    // The earlier value is put back at the end instead of false, because OnInitDialog calls this
    // with the flag already set and still has controls to fill.
    const bool wasShowing = std::exchange(m_showing, true);
    if (auto* formats = qobject_cast<QComboBox*>(GetDlgItem(kFormatId))) {
        const auto at = std::find(m_formats.begin(), m_formats.end(), options.formatGuid);
        // A format that is not in the list leaves the list's choice as it is.
        if (at != m_formats.end())
            formats->setCurrentIndex(int(at - m_formats.begin()));
    }
    SetDlgItemText(kDpiId, QString::number(options.dpi));
    // The field shows quality, the options hold compression: a compression of 25 reads as 75, and
    // readControls turns it back the same way.
    SetDlgItemText(kQualityId, QString::number(100 - options.compression));
    CheckDlgButton(kTransparentId, options.transparent ? 1 : 0);
    m_showing = wasShowing;
}

bool CExportOptionsDialog::readControls(ExportOptions& options) const
{
    bool ok = false;
    const double dpi = GetDlgItemText(kDpiId).trimmed().toDouble(&ok);
    // This is the one refusal, and it comes before anything is written, so a caller that gets
    // false still has its options unchanged.
    if (!ok || dpi < 1.0)
        return false;
    const auto* formats = qobject_cast<QComboBox*>(GetDlgItem(kFormatId));
    const auto* areas = qobject_cast<QComboBox*>(GetDlgItem(kAreaId));
    const QUuid format = formats && formats->currentIndex() >= 0 ? m_formats.at(size_t(formats->currentIndex())) : options.formatGuid;
    if (format != options.formatGuid) {
        // A new format starts from what was last used with it.
        ExportOptions chosen = options;
        GetFilterManager().LoadExportOptions(chosen, format);
        // The loaded options may bring an area of their own, so the present one is put back. The
        // resolution needs no such care, since the field's value is written below.
        chosen.area = options.area;
        options = chosen;
    }
    options.formatGuid = format;
    options.dpi = dpi;
    options.yDpi = -1.0;
    options.area = areas && areas->currentIndex() >= 0 ? m_areas.at(size_t(areas->currentIndex())) : 0;
    options.m_fromExportOverlay = m_exportOverlay ? 1 : 0;
    const int quality = GetDlgItemText(kQualityId).trimmed().toInt(&ok);
    // Unlike the resolution, a quality that is not a whole number does not stop the reading: the
    // compression stays as it was.
    if (ok)
        options.SetCompression(100 - quality);
    options.transparent = IsDlgButtonChecked(kTransparentId) != 0;
    options.m_htmlPage = IsDlgButtonChecked(kHtmlPageId) != 0 ? 1 : 0;
    options.m_imageSlices = IsDlgButtonChecked(kImageSlicesId) != 0 ? 1 : 0;
    options.m_imageMaps = IsDlgButtonChecked(kImageMapsId) != 0 ? 1 : 0;
    OrvexGDI::ExportCaps caps;
    if (GetFilterManager().GetExportCaps(format, caps)) {
        // What the format can do overrides the check box. The opaque test comes second, so a
        // format that reports neither ability ends up transparent. When the capabilities cannot be
        // had, the transparency and the pixel format stay as chosen.
        if (!caps.SupportsTransparent())
            options.transparent = false;
        if (!caps.SupportsOpaque())
            options.transparent = true;
        options.pixelFormat = Kernel::SupportedFormat::NearestSupportedFormat(options.pixelFormat, caps.AllSupportedFormats());
    }
    return true;
}

void CExportOptionsDialog::connectControls()
{
    if (auto* formats = qobject_cast<QComboBox*>(GetDlgItem(kFormatId))) {
        QObject::connect(formats, &QComboBox::currentIndexChanged, formats, [this](int index) {
            // An index below 0 means that the list has no current row, and so there is no entry in
            // m_formats to look up.
            if (m_showing || index < 0 || !m_state)
                return;
            // The format's own last options show, at the resolution and area chosen here.
            ExportOptions& current = m_state->GetCurrentPreview();
            ExportOptions chosen = current;
            GetFilterManager().LoadExportOptions(chosen, m_formats.at(size_t(index)));
            chosen.formatGuid = m_formats.at(size_t(index));
            chosen.dpi = current.dpi;
            chosen.yDpi = -1.0;
            chosen.area = current.area;
            // The new format is stored before TakeControls runs. readControls then finds the list
            // and the options in agreement and does not load the format's options a second time.
            current = chosen;
            showOptions(current);
            TakeControls();
        });
    }
    if (auto* areas = qobject_cast<QComboBox*>(GetDlgItem(kAreaId)))
        QObject::connect(areas, &QComboBox::currentIndexChanged, areas, [this] { TakeControls(); });
    // The text fields are taken when editing finishes, not at each key, so typing 300 does not
    // start drawings for 3 and 30.
    for (const int id : {kDpiId, kQualityId}) {
        if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
            QObject::connect(edit, &QLineEdit::editingFinished, edit, [this] { TakeControls(); });
    }
    if (auto* transparent = qobject_cast<QAbstractButton*>(GetDlgItem(kTransparentId)))
        QObject::connect(transparent, &QAbstractButton::toggled, transparent, [this] { TakeControls(); });
    for (size_t i = 0; i < std::size(kExportPreviewCountIds); ++i) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(kExportPreviewCountIds[i]))) {
            const int count = kExportPreviewCounts[i];
            QObject::connect(button, &QAbstractButton::clicked, button, [this, count] { setPreviewCount(count); });
        }
    }
    // A direction of 0 stands for the Fit button; 1 and -1 step the zoom from its present value.
    const std::pair<int, int> kZoomButtons[] = {{kZoomInId, 1}, {kZoomOutId, -1}, {kZoomFitId, 0}};
    for (const auto& [id, direction] : kZoomButtons) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) {
            // The init-capture makes a plain copy, as C++17 does not let a lambda capture a
            // structured binding directly.
            QObject::connect(button, &QAbstractButton::clicked, button, [this, direction = direction] {
                setZoom(direction == 0 ? CExportPreviewState::kFitZoom : CExportPreviewState::StepZoom(GetZoom(), direction));
            });
        }
    }
}

void CExportOptionsDialog::TakeControls()
{
    if (m_showing || !m_state)
        return;
    ExportOptions& current = m_state->GetCurrentPreview();
    // The controls are read into a copy: a resolution that does not parse leaves the current
    // preview and its drawing untouched.
    ExportOptions taken = current;
    if (!readControls(taken))
        return;
    // The areas must be compared before the assignment below, which would make them equal.
    const bool areaChanged = taken.area != current.area;
    current = taken;
    if (!areaChanged) {
        startPreview(m_state->GetCurrent());
        return;
    }
    // Every preview shows the same part of the project.
    for (int i = 0; i < m_state->GetCount(); ++i) {
        m_state->GetPreview(i).area = taken.area;
        startPreview(i);
    }
}

// ---- Previews ----

int CExportOptionsDialog::GetPreviewCount() const
{
    return m_state ? m_state->GetCount() : 0;
}

int CExportOptionsDialog::GetCurrentPreview() const
{
    return m_state ? m_state->GetCurrent() : 0;
}

const ExportOptions& CExportOptionsDialog::GetPreviewOptions(int index) const
{
    return m_state->GetPreview(index);
}

QByteArray CExportOptionsDialog::GetPreviewPicture(int index) const
{
    return index >= 0 && index < int(m_pictures.size()) ? m_pictures.at(size_t(index)) : QByteArray();
}

bool CExportOptionsDialog::ArePreviewsReady() const
{
    // A worker that has finished is not enough. Its picture counts only once onPreviewReady has
    // stored it on this thread.
    for (int i = 0; i < GetPreviewCount(); ++i) {
        if (!m_workers.at(size_t(i)) || !m_delivered.at(size_t(i)))
            return false;
    }
    // With no previews, as before the dialog is set up, the answer is false, not true for want of
    // anything to wait for.
    return GetPreviewCount() > 0;
}

int CExportOptionsDialog::GetZoom() const
{
    return m_state ? m_state->GetZoom() : CExportPreviewState::kFitZoom;
}

void CExportOptionsDialog::SelectPreview(int index)
{
    if (!m_state || index < 0 || index >= m_state->GetCount())
        return;
    m_state->SetCurrent(index);
    if (m_grid)
        m_grid->SetCurrent(index);
    // showOptions holds m_showing while it fills the controls, so switching previews does not read
    // the values back or draw anything again.
    showOptions(m_state->GetCurrentPreview());
}

void CExportOptionsDialog::setPreviewCount(int count)
{
    if (!m_state || !m_grid)
        return;
    // All workers are stopped, not just those to be restarted: going from 4 to 2, the loop below
    // reaches only slots 0 and 1, and those in 2 and 3 would otherwise go on.
    stopPreviews();
    m_state->SetCount(count);
    m_grid->SetCount(m_state->GetCount(), m_state->GetCurrent());
    for (size_t i = 0; i < std::size(kExportPreviewCountIds); ++i)
        CheckDlgButton(kExportPreviewCountIds[i], kExportPreviewCounts[i] == m_state->GetCount() ? 1 : 0);
    showOptions(m_state->GetCurrentPreview());
    for (int i = 0; i < m_state->GetCount(); ++i)
        startPreview(i);
}

void CExportOptionsDialog::setZoom(int percent)
{
    if (!m_state)
        return;
    // Zoom changes only how the grid shows the pictures; no preview is drawn again for it.
    m_state->SetZoom(percent);
    if (m_grid)
        m_grid->SetZoom(percent);
    if (auto* text = qobject_cast<QLabel*>(GetDlgItem(kZoomTextId)))
        text->setText(percent == CExportPreviewState::kFitZoom ? QObject::tr("Fit") : QStringLiteral("%1%").arg(percent));
}

void CExportOptionsDialog::startPreview(int index)
{
    if (!m_state || index < 0 || index >= m_state->GetCount())
        return;
    auto& worker = m_workers.at(size_t(index));
    // The old worker goes first, then its picture and its delivered mark, so that the slot reads
    // as not ready until the new run delivers.
    worker.reset();
    m_pictures.at(size_t(index)).clear();
    m_delivered.at(size_t(index)) = false;
    if (m_grid)
        m_grid->ShowBusy(index);
    QObject* receiver = m_receiver.get();
    // A worker made later may sit at the address of one gone: what a worker posts names its run by number.
    const unsigned run = ++m_previewRuns.at(size_t(index));
    worker = std::make_unique<CExportPreviewThread>(m_document, m_spreadIndex, exportPreviewOptions(m_state->GetPreview(index)));
    // The callback is set before Start, so even a very quick run can report. The queued call moves
    // the work to the receiver's thread, where widgets may be touched. If run 1 has posted and the
    // preview is restarted as run 2, the late call carries 1 and is dropped.
    worker->SetReadyCallback([this, receiver, index, run] {
        QMetaObject::invokeMethod(receiver, [this, index, run] { onPreviewReady(index, run); }, Qt::QueuedConnection);
    });
    worker->Start();
}

void CExportOptionsDialog::stopPreviews()
{
    // Each is asked to stop first, so that they wind down together.
    for (const auto& worker : m_workers) {
        if (worker)
            worker->Abort();
    }
    // The run numbers are not raised here. A call still queued is dropped all the same, because
    // onPreviewReady finds the slot empty.
    for (auto& worker : m_workers)
        worker.reset();
}

void CExportOptionsDialog::onPreviewReady(int index, unsigned run)
{
    // A preview started again since drops what the earlier one made.
    if (index < 0 || index >= int(m_workers.size()) || m_previewRuns.at(size_t(index)) != run)
        return;
    const CExportPreviewThread* worker = m_workers.at(size_t(index)).get();
    if (!worker || !worker->IsDone())
        return;
    // An empty result is delivered as well: the preview then counts as ready and its caption says
    // that there is none.
    m_pictures.at(size_t(index)) = worker->GetEncoded();
    m_delivered.at(size_t(index)) = true;
    if (m_grid)
        m_grid->ShowPicture(index, m_pictures.at(size_t(index)), captionOf(index, m_pictures.at(size_t(index))));
    // The callback comes last, so it finds the picture stored and the grid up to date.
    if (m_previewReady)
        m_previewReady(index);
}

QString CExportOptionsDialog::captionOf(int index, const QByteArray& encoded) const
{
    const ExportOptions& options = m_state->GetPreview(index);
    const OrvexGDI::Filter* filter = GetFilterManager().ExportFilterFromGuid(options.formatGuid);
    const QString name = filter ? filter->GetDescription() : QString();
    if (encoded.isEmpty())
        return QObject::tr("%1: no preview").arg(name);
    const QString size = QLocale().formattedDataSize(encoded.size());
    // The size in pixels is read by decoding the picture. For a format that QImage cannot read it
    // is empty, and the caption stops after the name and the data size.
    const QSize pixels = QImage::fromData(encoded).size();
    if (pixels.isEmpty())
        return QStringLiteral("%1, %2").arg(name, size);
    return QStringLiteral("%1, %2, %3 \u00d7 %4 px").arg(name, size).arg(pixels.width()).arg(pixels.height());
}

bool CExportOptionsDialog::PreTranslateInput(QObject* target, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_grid) {
        const int index = m_grid->IndexOf(target);
        if (index >= 0)
            SelectPreview(index);
    }
    // The click is passed on after selecting the preview, so the control under the mouse still
    // gets it.
    return OCBaseDialog::PreTranslateInput(target, event);
}

// ---- Animation frames ----

void CExportOptionsDialog::fillFrames()
{
    const bool animation = isAnimationMode();
    // Visibility is set before the early return, since it is for documents without frames that
    // these controls must be hidden.
    for (const int id : {kFramesId, kLoopId, kFramesLabelId, kLoopLabelId}) {
        if (QWidget* control = GetDlgItem(id))
            control->setVisible(animation);
    }
    auto* table = qobject_cast<QTableWidget*>(GetDlgItem(kFramesId));
    if (!animation || !table)
        return;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({QObject::tr("Frame"), QObject::tr("Duration (s)")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->setRowCount(m_document->GetSpreadCount());
    for (int i = 0; i < m_document->GetSpreadCount(); ++i) {
        const CPtr<CSpread> spread = m_document->GetSpread(i);
        auto* name = new QTableWidgetItem(spread->GetDisplayName(false, false));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table->setItem(i, kFrameNameColumn, name);
        // Durations are kept in milliseconds and shown in seconds: 150 appears as 0.15.
        table->setItem(i, kFrameSecondsColumn, new QTableWidgetItem(QString::number(exportFrameDuration(*m_document, *spread) / 1000.0)));
    }
    if (auto* loop = qobject_cast<QSpinBox*>(GetDlgItem(kLoopId)))
        loop->setValue(std::max(0, m_document->GetAnimationInfo()->GetLoopValue()));
}

// The frames' durations and the loop count, changed in the table, become one step of the document.
void CExportOptionsDialog::applyFrames()
{
    const auto* table = qobject_cast<QTableWidget*>(GetDlgItem(kFramesId));
    if (!isAnimationMode() || !table)
        return;
    auto command = MakePtr<CCmdAnimationTiming>(m_document);
    // The smaller of the two counts keeps both the table and the document within their rows.
    for (int i = 0; i < std::min(table->rowCount(), m_document->GetSpreadCount()); ++i) {
        const QTableWidgetItem* item = table->item(i, kFrameSecondsColumn);
        bool ok = false;
        const double seconds = item ? item->text().trimmed().toDouble(&ok) : 0.0;
        // A row that does not read as a duration is skipped and its frame keeps what it had. The
        // upper limit, about 2147483 seconds, keeps the milliseconds within an int.
        if (!ok || !std::isfinite(seconds) || seconds < 0.0 || seconds > INT_MAX / 1000.0)
            continue;
        const CPtr<CSpread> spread = m_document->GetSpread(i);
        const int milliseconds = int(std::lround(seconds * 1000.0));
        // The comparison is with the duration in effect, so a frame that follows the default and
        // was not edited does not get a fixed duration of its own.
        if (milliseconds != exportFrameDuration(*m_document, *spread))
            command->SetDuration(spread, milliseconds);
    }
    if (const auto* loop = qobject_cast<const QSpinBox*>(GetDlgItem(kLoopId))) {
        const int before = m_document->GetAnimationInfo()->GetLoopValue();
        // The box shows a negative loop value as 0, so the comparison uses the same clamped value.
        // A stored -1 left at 0 is no change and stays -1.
        if (loop->value() != std::max(0, before))
            command->SetLoopValue(loop->value());
    }
    // Without a change no command is run, so pressing Export alone adds no step to the document.
    if (command->ChangesSomething())
        m_document->DoCommand(command);
}

// ---- Ending ----

void CExportOptionsDialog::saveState()
{
    if (!m_state)
        return;
    // The window's place must be in the state before Save writes it.
    if (const QDialog* window = GetDialogWindow())
        m_state->SetWindowRect(window->geometry());
    m_state->Save();
    // The area an export overlay forces is not the person's choice.
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (registry && !m_exportOverlay)
        registry->Set(kExportPreferences, kExportSelectedRegion, m_state->GetCurrentPreview().area);
}

void CExportOptionsDialog::OnOK()
{
    ExportOptions chosen = m_state ? m_state->GetCurrentPreview() : m_settings;
    // With an unreadable resolution the dialog stays open, and its previews go on, as nothing has
    // been stopped yet.
    if (!readControls(chosen))
        return;
    stopPreviews();
    if (m_state) {
        // The controls' last values are put into the current preview first, because saveState
        // remembers the previews and the area from there.
        m_state->GetCurrentPreview() = chosen;
        saveState();
    }
    m_settings = chosen;
    const QUuid format = m_settings.formatGuid;
    if (OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)) {
        registry->Set(QStringLiteral("Preferences"), QStringLiteral("ImageSlices"), m_settings.m_imageSlices != 0);
        registry->Set(QStringLiteral("Preferences"), QStringLiteral("ImageMaps"), m_settings.m_imageMaps != 0);
    }
    GetFilterManager().SaveExportOptions(m_settings, format);
    // The new timing goes into the document before the data source below is made from it.
    applyFrames();

    // The size in pixels of what is exported, from its area.
    CVantilDataSource source(m_document, m_spreadIndex, m_settings);
    const CRect area = source.GetArea();
    // An area 612000 units wide at 96 dpi becomes 816 pixels. Both sides use the one resolution.
    m_settings.SetSize(CSize(LONG(std::lround(area.Width() * m_settings.dpi / kExportDialogUnitsPerInch)),
                             LONG(std::lround(area.Height() * m_settings.dpi / kExportDialogUnitsPerInch))));
    m_image = {};
    if (m_settings.area == 1 || m_settings.area == 2) {
        // A format that supports a render tree gets encoded bytes, the others a bitmap; just one
        // half of m_image is filled.
        if (GetFilterManager().SupportsRenderTree(format, true))
            m_image.encoded = source.RenderToMemory(m_settings);
        else
            m_image.bitmap = source.RenderBitmap(m_settings);
    }
    EndDialog(kExport);
}

void CExportOptionsDialog::OnCancel()
{
    stopPreviews();
    // Cancelling still remembers the previews, the zoom and the window's place. The export
    // settings, the web page switches and the frame timing are left as they were.
    saveState();
    OCBaseDialog::OnCancel();
}

CPreviewImage CExportOptionsDialog::DetachExportImage()
{
    // The picture is handed over and m_image left empty, so a second call returns an empty
    // picture.
    return std::exchange(m_image, CPreviewImage{});
}
