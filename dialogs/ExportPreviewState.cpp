/*
 * Keeps the list of preview options with the current index, zoom and window rectangle, and moves
 * them to and from the user's registry settings. Load starts from the options given to the
 * constructor and replaces what it can read and accept; Save writes the same values back. The
 * current index must stay inside the list, so each change of the list is followed by a clamp. The
 * list itself must not be empty, since defaultPreview and Load read an element of it without
 * asking.
 */
#include "dialogs/ExportPreviewState.h"

#include "exchange/FilterManager.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/ui/OUIMonitor.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

const QString kPreviewStateSection = QStringLiteral("Preferences");
const QString kPreviewCountValue = QStringLiteral("Export Optimizer Previews");
const QString kPreviewStateValue = QStringLiteral("Export Optimizer State");
const QString kPreviewRectValue = QStringLiteral("Export Optimizer Rect");
const QString kPreviewFormatValue = QStringLiteral("Format");

// The steps must stay in ascending order, because StepZoom searches them by bisection.
constexpr std::array kPreviewZoomSteps{6, 12, 25, 50, 100, 200, 400, 800, 1600};

// The state word: the current preview in the low byte, the zoom above it.
constexpr unsigned kPreviewCurrentMask = 0xFFu;
// Preview 2 at 200 percent is stored as 200 * 256 + 2 = 51202; Load gets 2 from the low byte and
// 200 from the shift.
constexpr int kPreviewZoomShift = 8;

OCRegistry* previewStateRegistry()
{
    OCAppRegistry* app = OCAppRegistry::Instance();
    return app ? app->GetRegistry(OCAppRegistry::kUserSettings) : nullptr;
}

bool isPreviewCount(int n)
{
    return n == 1 || n == 2 || n == 4;
}

bool isPreviewZoom(int percent)
{
    return percent == CExportPreviewState::kFitZoom || std::find(kPreviewZoomSteps.begin(), kPreviewZoomSteps.end(), percent) != kPreviewZoomSteps.end();
}

// Expects the text Save writes: x, y, width and height, separated by commas. A missing value,
// another number of parts or a part that is no integer gives an empty rectangle.
QRect readPreviewWindowRect(const OCRegistry& registry)
{
    QString text;
    if (!registry.Get(kPreviewStateSection, kPreviewRectValue, text))
        return {};
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    std::array<int, 4> v{};
    for (size_t i = 0; i < v.size(); ++i) {
        bool ok = false;
        v[i] = parts[int(i)].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    const QRect rect(v[0], v[1], v[2], v[3]);
    // The right and bottom edges are computed from the width and height because QRect::right() is
    // one less: left 100 and width 800 give 900 here, but right() gives 899.
    const RECT screen{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    return rect.isValid() && OUIIsOnScreen(screen) ? rect : QRect();
}

} // namespace

CExportPreviewState::CExportPreviewState(const ExportOptions& first) : m_previews{first} {}

QString CExportPreviewState::SectionOf(int index)
{
    return QStringLiteral("Export Preview %1").arg(index);
}

// The percentage need not be a step itself: 150 goes in to 200 and out to 100. Fitted goes in to
// 200 and out to 50. At the ends the value stays, 1600 going in and 6 going out. A direction of 0
// counts as out.
int CExportPreviewState::StepZoom(int percent, int direction)
{
    const int from = percent == kFitZoom ? 100 : percent;
    if (direction > 0) {
        const auto next = std::upper_bound(kPreviewZoomSteps.begin(), kPreviewZoomSteps.end(), from);
        return next == kPreviewZoomSteps.end() ? kPreviewZoomSteps.back() : *next;
    }
    const auto at = std::lower_bound(kPreviewZoomSteps.begin(), kPreviewZoomSteps.end(), from);
    // lower_bound finds the first step not below the start, so the one before it is strictly
    // smaller.
    return at == kPreviewZoomSteps.begin() ? kPreviewZoomSteps.front() : *(at - 1);
}

// A new preview compares another of the usual formats: the first that no preview shows yet and that this
// installation writes; the current preview's other options go with it.
ExportOptions CExportPreviewState::defaultPreview(int index) const
{
    static const QUuid kFormats[] = {OrvexGDI::ContainerFormat::Png, OrvexGDI::ContainerFormat::Jpeg,
                                     OrvexGDI::ContainerFormat::Bmp, OrvexGDI::ContainerFormat::Tiff};
    const ExportOptions& base = m_previews.at(size_t(std::clamp(m_current, 0, GetCount() - 1)));
    if (index == 0)
        return base;
    for (const QUuid& format : kFormats) {
        const bool shown = std::any_of(m_previews.begin(), m_previews.end(),
                                       [&format](const ExportOptions& preview) { return preview.formatGuid == format; });
        // With one JPEG preview, growing to four adds PNG, BMP and TIFF in that order if filters
        // for them exist. When no format is left, the result is a plain copy of the current
        // preview.
        if (shown || !GetFilterManager().ExportFilterFromGuid(format))
            continue;
        ExportOptions options = base;
        GetFilterManager().LoadExportOptions(options, format);
        // These are set after the load, so whatever it put there, the new preview has its own
        // format and the current one's resolution, area and size.
        options.formatGuid = format;
        options.dpi = base.dpi;
        options.yDpi = base.yDpi;
        options.area = base.area;
        options.size = base.size;
        return options;
    }
    return base;
}

void CExportPreviewState::SetCount(int n)
{
    if (!isPreviewCount(n))
        return;
    while (GetCount() > n)
        m_previews.pop_back();
    // Previews are added one at a time so that defaultPreview sees the formats already taken by
    // those before.
    while (GetCount() < n)
        m_previews.push_back(defaultPreview(GetCount()));
    // Going from four previews to two with the last one current makes preview 1 current.
    m_current = std::clamp(m_current, 0, n - 1);
}

void CExportPreviewState::SetCurrent(int index)
{
    if (index >= 0 && index < GetCount())
        m_current = index;
}

void CExportPreviewState::Load()
{
    const OCRegistry* registry = previewStateRegistry();
    if (!registry)
        return;
    // This has to be a copy, since the list it comes from is cleared below.
    const ExportOptions first = m_previews.front();
    const int count = registry->GetInt(kPreviewStateSection, kPreviewCountValue, 0);
    // A count that was never stored reads as 0, which is not accepted, so the previews stay as
    // they are.
    if (isPreviewCount(count)) {
        m_previews.clear();
        for (int i = 0; i < count; ++i) {
            ExportOptions options = first;
            QString format;
            const QUuid guid = registry->Get(SectionOf(i), kPreviewFormatValue, format) ? QUuid::fromString(format) : QUuid();
            // A preview whose format is missing, unreadable or without a filter keeps the first
            // preview's format and options, and its section is not read further.
            if (!guid.isNull() && GetFilterManager().ExportFilterFromGuid(guid)) {
                options.formatGuid = guid;
                options.LoadFromRegistry(SectionOf(i));
            }
            // The area and the size come from the document, not from the last run.
            options.area = first.area;
            options.size = first.size;
            options.yDpi = -1.0;
            m_previews.push_back(options);
        }
    }
    const unsigned state = unsigned(registry->GetInt(kPreviewStateSection, kPreviewStateValue, 0));
    // The clamp comes after the list is rebuilt, because the stored index must fit the new count.
    m_current = std::clamp(int(state & kPreviewCurrentMask), 0, GetCount() - 1);
    const int zoom = int(state >> kPreviewZoomShift);
    m_zoom = isPreviewZoom(zoom) ? zoom : kFitZoom;
    m_windowRect = readPreviewWindowRect(*registry);
}

void CExportPreviewState::Save() const
{
    OCRegistry* registry = previewStateRegistry();
    if (!registry)
        return;
    const unsigned state = unsigned(m_current) | (unsigned(m_zoom) << kPreviewZoomShift);
    registry->Set(kPreviewStateSection, kPreviewStateValue, state);
    // Without a valid rectangle the one stored earlier is left alone.
    if (m_windowRect.isValid()) {
        registry->Set(kPreviewStateSection, kPreviewRectValue,
                      QStringLiteral("%1,%2,%3,%4").arg(m_windowRect.x()).arg(m_windowRect.y()).arg(m_windowRect.width()).arg(m_windowRect.height()));
    }
    if (GetCount() <= 0)
        return;
    registry->Set(kPreviewStateSection, kPreviewCountValue, GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const ExportOptions& options = GetPreview(i);
        options.SaveToRegistry(SectionOf(i));
        // The format has a value of its own so that Load can check it before reading the other
        // options.
        registry->Set(SectionOf(i), kPreviewFormatValue, options.formatGuid.toString(QUuid::WithBraces));
    }
}
