/*
 * Keeps seven easing curves and five switches, and turns a time fraction into an eased one.
 * SetTweenEnvelope checks a curve and measures it once; GetFactor then only searches the stored
 * lengths. A null slot stands for the diagonal throughout, so the getters, the comparison and the
 * persistence test the pointer and do not compare curves again. The measured envelopes are const
 * and shared between copies of the options, and a change replaces the pointer and leaves the
 * object behind it alone.
 */
#include "platform/gdi/TweenOptions.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DDblCurveMetrics.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CTweenOptions, "CTweenOptions")

namespace {

// Points of an envelope taken along x to measure its length; fine enough for easing curves.
constexpr int kLengthSamples = 64;

bool IsUsableEnvelope(const O2DDblCurve& curve)
{
    const std::vector<O2DDblPoint>& points = curve.GetPoints();
    if (points.size() < 2)
        return false;
    for (const O2DDblPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    // The tolerance lets end points that picked up rounding errors on the way through a file still
    // count as (0,0) and (1,1).
    const auto near = [](const O2DDblPoint& p, double x, double y) {
        return std::abs(p.x - x) < 1e-9 && std::abs(p.y - y) < 1e-9;
    };
    return near(points.front(), 0, 0) && near(points.back(), 1, 1);
}

QString EnvelopeName(int kind) { return QStringLiteral("Envelope%1").arg(kind); }

} // namespace

struct CTweenOptions::MeasuredEnvelope {
    explicit MeasuredEnvelope(const O2DDblCurve& envelope) : curve(envelope)
    {
        const O2DDblCurveMetrics metrics(curve, 1e-6);
        samples.reserve(kLengthSamples + 1);
        lengths.reserve(kLengthSamples + 1);
        // Runs to kLengthSamples inclusive, so 65 points bound 64 chords and the last sample is
        // the curve's end. lengths[i] is the sum of the chords up to sample i.
        for (int i = 0; i <= kLengthSamples; ++i) {
            samples.push_back(metrics.GetPointAtParam(double(i) / kLengthSamples));
            lengths.push_back(i == 0 ? 0.0
                                     : lengths.back() + std::hypot(samples[size_t(i)].x - samples[size_t(i) - 1].x,
                                                                   samples[size_t(i)].y - samples[size_t(i) - 1].y));
        }
    }

    // The y at fraction t of the length, along the measured points.
    double FactorAt(double t) const
    {
        const double target = t * lengths.back();
        // The search starts at the second entry so that i - 1 exists. With lengths 0, 0.5, 1.5 and
        // a target of 0.75 it stops at index 2, f is 0.25, and the result lies a quarter of the
        // way from sample 1 to sample 2.
        const auto after = std::lower_bound(lengths.begin() + 1, lengths.end(), target);
        // Reached when rounding puts the target just past the last length.
        if (after == lengths.end())
            return samples.back().y;
        const size_t i = size_t(after - lengths.begin());
        const double span = lengths[i] - lengths[i - 1];
        // The span can be zero only at the first chord, when its two samples coincide and the
        // target is 0.
        const double f = span > 0 ? (target - lengths[i - 1]) / span : 0.0;
        return samples[i - 1].y + f * (samples[i].y - samples[i - 1].y);
    }

    O2DDblCurve curve;
    std::vector<O2DDblPoint> samples;
    std::vector<double> lengths;
};

CTweenOptions::CTweenOptions() = default;
// Copies share the measured envelopes; setting one in a copy swaps only that copy's pointer.
CTweenOptions::CTweenOptions(const CTweenOptions& other) = default;
CTweenOptions& CTweenOptions::operator=(const CTweenOptions& other) = default;
CTweenOptions::~CTweenOptions() = default;

const O2DDblCurve& CTweenOptions::DiagonalEnvelope()
{
    static const O2DDblCurve diagonal = [] {
        O2DDblCurve curve;
        curve.StartCurve(O2DDblPoint(0, 0));
        curve.AddLine(O2DDblPoint(1, 1));
        return curve;
    }();
    return diagonal;
}

const O2DDblCurve& CTweenOptions::GetTweenEnvelope(int kind) const
{
    if (kind < 0 || kind >= kEnvelopeCount || !m_envelopes[size_t(kind)])
        return DiagonalEnvelope();
    // The reference points into the held envelope: setting this kind again can end its life,
    // unless another copy still shares it.
    return m_envelopes[size_t(kind)]->curve;
}

void CTweenOptions::SetTweenEnvelope(int kind, const O2DDblCurve& curve)
{
    if (kind < 0 || kind >= kEnvelopeCount)
        return;
    const bool diagonal = !IsUsableEnvelope(curve) || curve == DiagonalEnvelope();
    // The new envelope is complete before the old one is let go, so the argument may be the curve
    // this object itself returned.
    m_envelopes[size_t(kind)] = diagonal ? nullptr : std::make_shared<const MeasuredEnvelope>(curve);
}

bool CTweenOptions::HasDefaultEnvelope(int kind) const
{
    // An unknown kind counts as default, which is what lets GetFactor index the array without a
    // range check of its own.
    return kind < 0 || kind >= kEnvelopeCount || !m_envelopes[size_t(kind)];
}

double CTweenOptions::GetFactor(int kind, double t) const
{
    // NaN and both infinities become 0, so an infinite t gives the start of the tween and not its
    // end.
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    if (HasDefaultEnvelope(kind))
        return t;
    const double y = m_envelopes[size_t(kind)]->FactorAt(t);
    // A curve may swing outside its end points: a y of 1.2 comes back as 1.
    return std::clamp(y, 0.0, 1.0);
}

bool CTweenOptions::operator==(const CTweenOptions& other) const
{
    for (int kind = 0; kind < kEnvelopeCount; ++kind) {
        // The samples and lengths follow from the curve, so comparing the curves is enough.
        if (HasDefaultEnvelope(kind) != other.HasDefaultEnvelope(kind)
            || !(GetTweenEnvelope(kind) == other.GetTweenEnvelope(kind)))
            return false;
    }
    return m_shortestRotation == other.m_shortestRotation && m_decreasingAngle == other.m_decreasingAngle
           && m_curvedPath == other.m_curvedPath && m_durationTiming == other.m_durationTiming
           && m_rotateOnPath == other.m_rotateOnPath;
}

// One list for writing and reading, so that no setting is written without being read.
template <class Visit>
void CTweenOptions::VisitSettings(Visit&& visit)
{
    // The names are the keys in the written tree; a renamed one no longer matches trees written
    // before.
    visit("ShortestRotation", m_shortestRotation);
    visit("DecreasingAngle", m_decreasingAngle);
    visit("CurvedPath", m_curvedPath);
    visit("DurationTiming", m_durationTiming);
    visit("RotateOnPath", m_rotateOnPath);
}

bool CTweenOptions::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    VisitSettings([node, all](const char* name, bool& on) {
        if (all || on)
            node->PutValue(name, CVariant(on));
    });
    for (int kind = 0; kind < kEnvelopeCount; ++kind) {
        if (m_envelopes[size_t(kind)]) {
            // The held curve is const, so a copy does the writing.
            O2DDblCurve copy(m_envelopes[size_t(kind)]->curve);
            // The temporary byte array lives until the whole call ends; a pointer kept from it in
            // a separate statement would dangle.
            copy.GetProperties(node->PutChild(EnvelopeName(kind).toLatin1().constData()));
        }
    }
    return true;
}

bool CTweenOptions::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool reset = node->ResetsMissing();
    VisitSettings([node, reset](const char* name, bool& on) {
        CVariant value;
        bool read = false;
        // A value that is present but does not convert to a bool is treated like an absent one.
        if (node->GetValue(name, value) && value.ToBool(read))
            on = read;
        else if (reset)
            on = false;
    });
    for (int kind = 0; kind < kEnvelopeCount; ++kind) {
        IClassProperty* child = node->GetChild(EnvelopeName(kind).toLatin1().constData());
        if (!child) {
            if (reset)
                m_envelopes[size_t(kind)].reset();
            // Without the reset rule an absent child leaves the present envelope in place, while a
            // child that fails to read clears it under either rule.
            continue;
        }
        O2DDblCurve curve;
        // A curve that does not read, or reads wrong, eases nothing: the diagonal.
        if (curve.SetProperties(child))
            SetTweenEnvelope(kind, curve);
        else
            m_envelopes[size_t(kind)].reset();
    }
    return true;
}

} // namespace OrvexGDI
