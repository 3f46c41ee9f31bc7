/*
 * Reads named trace settings from XML and uses one of them to turn a picture into filled outlines.
 * A trace first shrinks the picture, then picks a palette from the shrunken copy and has the store
 * build an index map from both. Each layer's outline is then cut from that map, so the map must
 * exist before a layer asks for an index. Progress runs from 0 to 30 for the colour analysis and
 * from 30 up for the layers.
 */
#include "platform/trace/AutoTraceProfiles.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/trace/AutoTracer.h"
#include "platform/trace/PotraceOutline.h"
#include "platform/trace/TraceCurveNotify.h"

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMinTracedSide = 200;
constexpr int kMaxTracedSide = 2000;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A missing or non-numeric value gives the fallback, while a number out of range is pulled to the
// nearest bound: colours="500" reads as 64.
int attribute(const QXmlStreamAttributes& attributes, const char* name, int fallback, int low, int high)
{
    bool ok = false;
    const int value = attributes.value(QLatin1String(name)).toInt(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

// The picture at the size its detail asks for: large pictures are traced smaller, which keeps a trace quick
// and its outlines clean.
QImage tracedImage(const OrvexGDI::CLtBitmap& picture, int detail)
{
    QImage image = picture.ToImage().convertToFormat(QImage::Format_ARGB32);
    // Detail 70 gives 200 + 1800 * 70 / 100 = 1460, so a 3000 x 1500 picture is traced at 1460 x
    // 730. Smaller pictures are never enlarged.
    const int side = kMinTracedSide + (kMaxTracedSide - kMinTracedSide) * std::clamp(detail, 0, 100) / 100;
    if (image.width() > side || image.height() > side)
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::vector<std::uint32_t> coloursOf(const QImage& image, const AutoTraceProfile& profile,
                                     const std::function<bool(int)>& progress)
{
    // The order matters: black is index 0, the one layer a mono trace outlines.
    if (profile.mono)
        return {kBlack, kWhite};
    TracerParameters parameters;
    parameters.accuracy = profile.detail;
    parameters.smoothing = profile.smoothing;
    parameters.maxColours = std::clamp(profile.colours, 2, 64);
    // The analysis counts 0 to 10, which becomes 0 to 30 here.
    const auto analysed = [&progress](int step) { return !progress || progress(step * 3); };
    return AutoTracer::AnalysePixels(reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
                                     image.height(), parameters, analysed);
}

} // namespace

int AutoTraceProfiles::Load(const AutoTraceUtilityParameters& parameters)
{
    m_profiles.clear();
    if (!parameters.profilesFolder.isEmpty())
        m_profiles = ReadFile(parameters.profilesFolder + QStringLiteral("/Profiles.xml"));
    if (!parameters.userProfilesFile.isEmpty()) {
        const std::vector<AutoTraceProfile> own = ReadFile(parameters.userProfilesFile);
        // Own profiles come last and Find takes the first match, so an installation profile hides
        // an own one of the same name.
        m_profiles.insert(m_profiles.end(), own.begin(), own.end());
    }
    return m_profiles.empty() ? -1 : 0;
}

// The pointer leads into m_profiles and is valid only until the next Load.
const AutoTraceProfile* AutoTraceProfiles::Find(const QString& name) const
{
    const auto found = std::find_if(m_profiles.begin(), m_profiles.end(),
                                    [&name](const AutoTraceProfile& profile) { return profile.name == name; });
    return found == m_profiles.end() ? nullptr : &*found;
}

std::vector<AutoTraceProfile> AutoTraceProfiles::ReadFile(const QString& path)
{
    std::vector<AutoTraceProfile> profiles;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return profiles;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("AutoTraceProfiles"))
            return {};
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("Profile")) {
                const QXmlStreamAttributes a = xml.attributes();
                AutoTraceProfile profile;
                profile.name = a.value(QLatin1String("name")).toString().trimmed();
                profile.colours = attribute(a, "colours", profile.colours, 2, 64);
                profile.smoothing = attribute(a, "smoothing", profile.smoothing, 0, 100);
                profile.detail = attribute(a, "detail", profile.detail, 0, 100);
                profile.mono = attribute(a, "mono", 0, 0, 1) == 1;
                if (!profile.name.isEmpty())
                    profiles.push_back(profile);
            }
            // Moves past the Profile's end tag. Without it the next read would meet that tag and
            // end the loop after one profile.
            xml.skipCurrentElement();
        }
    }
    // A damaged file gives what was read before the damage.
    return profiles;
}

int TraceWithProfile(const OrvexGDI::CLtBitmap& picture, const AutoTraceProfile& profile, TraceCurveNotify& store,
                     const std::function<bool(int)>& progress)
{
    const QImage image = tracedImage(picture, profile.detail);
    if (image.isNull() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0)
        return -1;
    const std::vector<std::uint32_t> colours = coloursOf(image, profile, progress);
    if (colours.empty() || !store.GenerateIndexMap(*OrvexGDI::CLtBitmap::FromImage(image), colours))
        return -1;
    // Traced pixels back to the picture's own, then as the store maps them.
    O2DLtGeneral toStore(CRect(0, 0, picture.GetWidth(), picture.GetHeight()), CRect(0, 0, image.width(), image.height()));
    // The order counts: a traced point (730, 365) of the 1460 x 730 copy first becomes (1500, 750)
    // in the 3000 x 1500 picture, and only then goes through the store's transform.
    toStore += store.GetTransform();
    OrvexTrace::OutlineSettings settings;
    // Smoothing 30 ignores specks of up to 8 pixels. Detail 70 gives 810, a corner threshold of
    // 0.81; more detail lowers it and keeps more corners.
    settings.turd = 2 + profile.smoothing / 5;
    settings.alphaMax = 1300 - 7 * std::clamp(profile.detail, 0, 100);
    // In black and white the light parts stay clear; otherwise the first colour covers every traced pixel.
    const int last = profile.mono ? 1 : int(colours.size());
    int reported = 0;
    for (int layer = 0; layer < last; ++layer) {
        if (progress && !progress(30 + 70 * layer / last))
            return -2;
        const auto inside = [&store, layer, mono = profile.mono](int x, int y) {
            const int index = store.GetCurveIndex(x, y);
            // With three colours, layer 1 takes indexes 1 and 2, so it also lies beneath layer 2.
            return mono ? index == layer : index >= layer;
        };
        O2DPolyCurve curves;
        // A layer without an outline is passed over and the rest still run; the result is 1 only
        // when no layer gave one.
        if (OrvexTrace::TraceMaskOutline(image.width(), image.height(), inside, toStore, settings, curves) != 0)
            continue;
        store.AddCurve(curves, colours[size_t(layer)]);
        ++reported;
    }
    return reported > 0 ? 0 : 1;
}
