/*
 * Keeps the tween curves and moves them to and from one binary settings value. Instance loads the
 * table once; Load falls back to a single straight curve and saves it when the value cannot be
 * read. Add is the gate for both callers and FromBinary, so every curve from outside passes the
 * same end point checks.
 */
#include "animation/TweenProfileTable.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <QtEndian>

#include <cmath>

namespace {

const QString kKey = QStringLiteral("TweenProfiles");
const QString kValue = QStringLiteral("TweenTable");
constexpr quint32 kSchema = 1;
constexpr int kSmartFunction = 2;   // the profile is y over x
constexpr int kSmartNode = 4;

void appendUInt(QByteArray& out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

bool readUInt(const QByteArray& in, qsizetype& at, quint32& value)
{
    // On a short input neither the position nor the value changes.
    if (in.size() - at < qsizetype(sizeof value))
        return false;
    value = qFromLittleEndian<quint32>(in.constData() + at);
    at += sizeof value;
    return true;
}

bool isProfile(const O2DDblCurve& curve)
{
    if (curve.GetPointCount() < 2)
        return false;
    for (const O2DDblPoint& p : curve.GetPoints()) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    const O2DDblPoint& first = curve.GetPoints().front();
    const O2DDblPoint& last = curve.GetPoints().back();
    // The ends are compared exactly, without tolerance, so a curve ending at 0.9999 is refused.
    return first.x == 0.0 && first.y == 0.0 && last.x == 1.0 && last.y == 1.0;
}

} // namespace

TweenProfileTable& TweenProfileTable::Instance()
{
    // The lambda runs once, on the first call, and later calls return the same table.
    static TweenProfileTable table = [] {
        TweenProfileTable read;
        if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
            read.Load(*settings);
        else
            read.SetDefaults();
        return read;
    }();
    return table;
}

void TweenProfileTable::SetDefaults()
{
    O2DDblCurve straight;
    straight.SetSmartCurveType(kSmartFunction);
    straight.StartCurve(O2DDblPoint(0, 0));
    // The control points lie on the two ends, which makes the cubic a straight line.
    straight.AddCubic(O2DDblPoint(0, 0), O2DDblPoint(1, 1), O2DDblPoint(1, 1), kSmartNode, kSmartNode, false);
    straight.EndCurve();
    m_profiles.clear();
    m_profiles.push_back(straight);
}

bool TweenProfileTable::Add(const O2DDblCurve& profile)
{
    if (!isProfile(profile))
        return false;
    m_profiles.push_back(profile);
    return true;
}

QByteArray TweenProfileTable::ToBinary() const
{
    QByteArray out;
    appendUInt(out, kSchema);
    // Profiles of 100 and 60 bytes give 8 header bytes, then 4 + 100 and 4 + 60, so 176 in all.
    appendUInt(out, static_cast<quint32>(m_profiles.size()));
    for (const O2DDblCurve& profile : m_profiles) {
        const QByteArray curve = profile.ToBinary();
        appendUInt(out, static_cast<quint32>(curve.size()));
        out.append(curve);
    }
    return out;
}

bool TweenProfileTable::FromBinary(const QByteArray& bytes)
{
    qsizetype at = 0;
    quint32 schema = 0;
    quint32 count = 0;
    if (!readUInt(bytes, at, schema) || schema != kSchema || !readUInt(bytes, at, count))
        return false;
    // Curves are collected in a separate table, so a failure halfway leaves m_profiles untouched.
    TweenProfileTable read;
    for (quint32 i = 0; i < count; ++i) {
        quint32 size = 0;
        // The size is checked before slicing, which must stay within the bytes. An overstated
        // count fails here too, once the data runs out.
        if (!readUInt(bytes, at, size) || bytes.size() - at < qsizetype(size))
            return false;
        const std::optional<O2DDblCurve> curve = O2DDblCurve::FromBinary(QByteArrayView(bytes).sliced(at, size));
        if (!curve || !read.Add(*curve))
            return false;
        at += size;
    }
    // Bytes left over after the last profile make the whole value invalid.
    if (at != bytes.size())
        return false;
    m_profiles = std::move(read.m_profiles);
    return true;
}

bool TweenProfileTable::Load(OCRegistry& registry)
{
    QByteArray bytes;
    if (registry.Get(kKey, kValue, bytes) && FromBinary(bytes))
        return true;
    SetDefaults();
    Save(registry);
    return false;
}

bool TweenProfileTable::Save(OCRegistry& registry) const { return registry.Set(kKey, kValue, ToBinary()); }
