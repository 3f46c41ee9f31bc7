/*
 * Keeps two process-wide lists of pressure curves, each filled with built-in curves or read from a
 * property node. Bare curves, whether built in, handed to AddProfile or read from the older list,
 * become profiles through Append, while profiles stored as such go straight into the list. Changes
 * stay in memory until SaveDefaultConfiguration runs, which AddProfile and RemoveProfile do on
 * request. The response table shares this machinery and replaces its value name and built-in set.
 */
#include "view/PressureProfileTable.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"

#include <initializer_list>

OC_IMPLEMENT_DYNCREATE(PressureProfileTable, "PressureProfileTable")
OC_IMPLEMENT_DYNCREATE(CPressureInputResponseProfileTable, "CPressureInputResponseProfileTable")

namespace {

constexpr const char* kProfilesList = "PressureProfiles";
constexpr const char* kOlderCurvesList = "Profiles";
constexpr double kThird = 1.0 / 3.0;
constexpr double kSixth = 1.0 / 6.0;
constexpr int kSmartNode = 4;
constexpr unsigned kFirstResponseLabel = 35401;

// A curve through the nodes: each further node a cubic whose first control point is the previous node (or,
// fromFirst, the first node) and whose second control point and end are the node.
O2DDblCurve CurveThrough(std::initializer_list<O2DDblPoint> nodes, bool fromFirst)
{
    // Without fromFirst both handles sit on the segment's own ends, which makes it a straight
    // line. With it, (0, 0), (0.3, 0.15), (1, 1) gives a second cubic that starts at (0.3, 0.15)
    // with its first handle at (0, 0), so it bends. The first cubic is the same either way. The
    // list must hold at least one node.
    O2DDblCurve curve;
    const O2DDblPoint* previous = nullptr;
    const O2DDblPoint first = *nodes.begin();
    for (const O2DDblPoint& node : nodes) {
        if (!previous)
            curve.StartCurve(node);
        else
            curve.AddCubic(fromFirst ? first : *previous, node, node, kSmartNode, kSmartNode, true);
        // node refers to an element of the list's own array, so its address stays good into the
        // next round.
        previous = &node;
    }
    return curve;
}

} // namespace

PressureProfileTable::PressureProfileTable() = default;
PressureProfileTable::~PressureProfileTable() = default;

PressureProfileTable& PressureProfileTable::Instance()
{
    static PressureProfileTable table;
    return table;
}

const OrvexGDI::CPressureProfile* PressureProfileTable::GetProfile(int index) const
{
    return index >= 0 && index < GetCount() ? m_profiles[size_t(index)].get() : nullptr;
}

// The pointer leads into a profile the table owns. Later additions leave it valid, because the
// profiles are held by pointer, but removing that profile or clearing the table ends it.
const O2DDblCurve* PressureProfileTable::GetCurve(int index) const
{
    const OrvexGDI::CPressureProfile* profile = GetProfile(index);
    return profile ? &profile->GetProfile() : nullptr;
}

void PressureProfileTable::Append(const O2DDblCurve& curve, const QString& label)
{
    m_profiles.push_back(std::make_unique<OrvexGDI::CPressureProfile>(curve, label));
}

bool PressureProfileTable::AddProfile(const O2DDblCurve* curve, bool save, const QString& label)
{
    if (!OC_VERIFY(curve))
        return false;
    Append(*curve, label);
    if (save)
        SaveDefaultConfiguration();
    return true;
}

bool PressureProfileTable::RemoveProfile(int index, bool save)
{
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return false;
    m_profiles.erase(m_profiles.begin() + index);
    if (save)
        SaveDefaultConfiguration();
    return true;
}

void PressureProfileTable::ClearBeforeLoad() { m_profiles.clear(); }

QString PressureProfileTable::GetDefaultKey() const { return QStringLiteral("Pressure Profiles"); }

QString PressureProfileTable::GetValueName() const { return QStringLiteral("Profile Table"); }

void PressureProfileTable::ResetToDefaults()
{
    m_profiles.clear();
    // The arrays behind these inner lists live as long as kDefaults, so the loop below can still
    // read them.
    const std::initializer_list<O2DDblPoint> kDefaults[] = {
        {{0, 0.1}, {1, 1}},
        {{0, 0.1}, {2 * kThird, 0.4}, {1, 1}},
        {{0, 0.1}, {kThird, 0.7}, {1, 1}},
        {{0, 1}, {1, 0.1}},
        {{0, 1}, {kThird, 0.4}, {1, 0.1}},
        {{0, 1}, {2 * kThird, 0.7}, {1, 0.1}},
        {{0, 0.1}, {0.5, 1}, {1, 0.1}},
        {{0, 1}, {0.5, 0.1}, {1, 1}},
        {{0, 0.1}, {kSixth, 1}, {kThird, 0.1}, {0.5, 1}, {2 * kThird, 0.1}, {5 * kSixth, 1}, {1, 0.1}},
        {{0, 1}, {kSixth, 0.1}, {kThird, 1}, {0.5, 0.1}, {2 * kThird, 1}, {5 * kSixth, 0.1}, {1, 1}},
    };
    for (const auto& nodes : kDefaults)
        Append(CurveThrough(nodes, false), QString());
}

bool PressureProfileTable::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->PutChild(kProfilesList);
    list->SetIsList(true);
    for (const auto& profile : m_profiles)
        list->PutChild(IClassProperty::ITEM_TAG)->PutObject(profile.get(), profile->GetRuntimeClassName());
    return true;
}

bool PressureProfileTable::SetProperties(IClassProperty* node)
{
    if (!node)
        return true;
    IClassProperty* list = node->GetChild(kProfilesList);
    // A stored list, even an empty one, replaces the current profiles. Without it they stay,
    // unless the node asks for missing values to be reset.
    if (list || node->ResetsMissing())
        m_profiles.clear();
    std::vector<IClassProperty*> items;
    if (list)
        list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items)
        if (OrvexGDI::CPressureProfile* profile = ReadChildObject<OrvexGDI::CPressureProfile>(item))
            m_profiles.emplace_back(profile);
    // Tables written before profiles had labels hold bare curves.
    items.clear();
    if (IClassProperty* older = node->GetChild(kOlderCurvesList))
        older->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        const std::unique_ptr<O2DDblCurve> curve(ReadChildObject<O2DDblCurve>(item));
        if (curve)
            Append(*curve, QString());
    }
    return true;
}

CPressureInputResponseProfileTable& CPressureInputResponseProfileTable::Instance()
{
    static CPressureInputResponseProfileTable table;
    return table;
}

QString CPressureInputResponseProfileTable::GetValueName() const { return QStringLiteral("Pressure Response Table"); }

void CPressureInputResponseProfileTable::ResetToDefaults()
{
    // The vector is private to the base class, so it is emptied through ClearBeforeLoad.
    ClearBeforeLoad();
    const std::initializer_list<O2DDblPoint> kPresets[] = {
        {{0, 0}, {1, 1}},
        {{0, 0}, {0.3, 0.15}, {1, 1}},
        {{0, 0}, {0.45, 0.15}, {1, 1}},
        {{0, 0}, {0.7, 0.85}, {1, 1}},
        {{0, 0}, {0.55, 0.85}, {1, 1}},
    };
    // Labels go by position: the five presets take 35401 to 35405, so a preset inserted in the
    // middle shifts the names of those after it.
    unsigned label = kFirstResponseLabel;
    for (const auto& nodes : kPresets)
        Append(CurveThrough(nodes, true), LoadResString(label++));
}
