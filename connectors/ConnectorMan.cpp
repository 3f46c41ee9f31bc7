/*
 * Keeps the connector settings of a document and groups connectors that share a place on an
 * object. Each length has a stored value, which goes to the user's preferences, and a used value,
 * which goes to the project's node, so opening a project does not alter the preferences. The
 * old-document flag is saved with the project and, while set, keeps connectors out of branch
 * groups. Grouping works from the sides the routers chose, so it depends on the attached
 * connectors having been routed.
 */
#include "connectors/ConnectorMan.h"

#include "connectors/ConnectorBranchGroup.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorLinks.h"
#include "connectors/ConnectorRouterGraph.h"
#include "objects/BaseDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

namespace {

constexpr unsigned kConvertOldConnectorsMessage = 50011;
// These names are the keys under which preferences are looked up; a changed name makes an existing
// setting read as missing, and the default is taken instead.
const char* const kStandoffValue = "Connector Standoff";
const char* const kBridgeGapValue = "Connector Bridge Gap";
const char* const kBridgeRadiusValue = "Connector Bridge Radius";
const char* const kComplexityLimitValue = "Connector Complexity Limit";

// Negative lengths become 0 and lengths above the limit become the limit, whether they come from
// the preferences or from a project.
qint32 ClampedConnectorLength(qint64 length)
{
    return qint32(std::clamp<qint64>(length, 0, CConnectorMan::kLongestLength));
}

// A length of the project's node. A missing one keeps the preferences' length even when the node resets missing
// values: projects saved before the lengths were kept with them would otherwise route with no standoff at all.
void ReadConnectorLength(IClassProperty* node, const char* name, CConnectorMan::LayoutSetting& setting)
{
    CVariant value;
    qint32 read = 0;
    // A value that cannot be converted to an integer is treated like a missing one. Only the used
    // length changes, so a later save of the preferences still writes the stored one.
    if (node->GetValue(name, value) && value.ToInt32(read))
        setting.used = ClampedConnectorLength(read);
}

} // namespace

CConnectorMan::CConnectorMan(CVantilDoc* document) : m_document(document) {}

CConnectorMan::~CConnectorMan()
{
    ResetBranchGroups();
}

void CConnectorMan::AddEntry(const CPtr<Entry>& entry)
{
    // Null and already listed entries are ignored, so an entry is held once however often it is
    // added.
    if (entry && std::find(m_entries.begin(), m_entries.end(), entry) == m_entries.end())
        m_entries.push_back(entry);
}

void CConnectorMan::RemoveEntry(const Entry* entry)
{
    std::erase_if(m_entries, [entry](const CPtr<Entry>& listed) { return listed.get() == entry; });
}

void CConnectorMan::Reset()
{
    m_entries.clear();
    ResetBranchGroups();
    m_oldDoc = false;
    m_searchMode = SearchAStar;
    // A new project takes the lengths of the preferences; zeroing them would have the next save of the
    // preferences write zero lengths.
    LoadDefaultConfiguration();
}

// ---- Preferences ----

QString CConnectorMan::GetDefaultKey() const
{
    return QStringLiteral("Preferences");
}

bool CConnectorMan::LoadConfiguration(const QString& section)
{
    // Without a registry every value falls back to its default and is still applied; the false
    // result only tells the caller that nothing was read.
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    const auto read = [&](const char* name, int fallback) {
        return registry ? registry->GetInt(section, QString::fromLatin1(name), fallback) : fallback;
    };
    const qint32 standoff = ClampedConnectorLength(read(kStandoffValue, kDefaultLength));
    const qint32 gap = ClampedConnectorLength(read(kBridgeGapValue, kDefaultLength));
    const qint32 radius = ClampedConnectorLength(read(kBridgeRadiusValue, kDefaultLength));
    // The complexity limit is kept from going below 0 but has no upper bound here, and
    // SaveConfiguration does not write it back.
    m_complexityLimit = std::max(read(kComplexityLimitValue, kDefaultComplexityLimit), 0);
    SetStandoff(standoff);
    SetBridgeGap(gap);
    SetBridgeRadius(radius);
    return registry != nullptr;
}

bool CConnectorMan::SaveConfiguration(const QString& section) const
{
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!registry)
        return false;
    OCRegistryBatch batch(registry);
    const bool standoff = registry->Set(section, QString::fromLatin1(kStandoffValue), int(m_standoff.stored));
    const bool gap = registry->Set(section, QString::fromLatin1(kBridgeGapValue), int(m_bridgeGap.stored));
    const bool radius = registry->Set(section, QString::fromLatin1(kBridgeRadiusValue), int(m_bridgeRadius.stored));
    // Commit stands first so that a value that failed to be set cannot short-circuit it away; the
    // others are still committed, and the result is false.
    return batch.Commit() && standoff && gap && radius;
}

// ---- The project's values ----

void CConnectorMan::GetProperties(IClassProperty* node) const
{
    if (!node)
        return;
    node->PutValue("Margin", CVariant(qint32(m_standoff.used)));
    node->PutValue("JumpLength", CVariant(qint32(m_bridgeGap.used)));
    node->PutValue("JumpSize", CVariant(qint32(m_bridgeRadius.used)));
    // The flag is normally written only when true, so a node without it reads as a document with
    // the new behaviour.
    if (m_oldDoc || node->WritesDefaults())
        node->PutValue("OldDoc", CVariant(m_oldDoc));
}

void CConnectorMan::SetProperties(IClassProperty* node, bool writtenBeforeNewBehaviour)
{
    if (!node)
        return;
    // The project's lengths are in use; the preferences' ones stay as set.
    ReadConnectorLength(node, "Margin", m_standoff);
    ReadConnectorLength(node, "JumpLength", m_bridgeGap);
    ReadConnectorLength(node, "JumpSize", m_bridgeRadius);
    if (writtenBeforeNewBehaviour) {
        m_oldDoc = true;
        return;
    }
    // Once the flag is set, a node holding false does not clear it.
    if (m_oldDoc)
        return;
    CVariant value;
    bool old = false;
    if (node->GetValue("OldDoc", value) && value.ToBool(old))
        m_oldDoc = old;
    else if (node->ResetsMissing())
        m_oldDoc = false;
}

void CConnectorMan::AskConvertOldDoc(bool hasConnectors)
{
    if (!m_oldDoc)
        return;
    // With no connectors there is nothing to convert, so the flag is dropped without asking the
    // user.
    if (!hasConnectors) {
        m_oldDoc = false;
        return;
    }
    // Any answer but Yes leaves the flag set, and AssignBranchGroup goes on skipping this
    // document's connectors.
    if (OCMessageBox(LoadResString(kConvertOldConnectorsMessage), MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_oldDoc = false;
}

// ---- Copies ----

void CConnectorMan::TagConnections(const std::vector<CPtr<CBaseDo>>* objects)
{
    NumberConnectorLinks(objects);
}

void CConnectorMan::RelinkTaggedConnections(const std::vector<CPtr<CBaseDo>>& objects)
{
    RelinkConnectors(objects);
}

// ---- Branch groups ----

void CConnectorMan::ResetBranchGroups()
{
    // Clearing the list only drops the manager's own references, and GetBranchGroups hands out
    // others, so each group is told to let go of its members first.
    for (const SpreadGroup& entry : m_branchGroups) {
        if (entry.group)
            entry.group->LetGoOfMembers();
    }
    m_branchGroups.clear();
}

void CConnectorMan::ResetBranchGroups(const CSpread* spread)
{
    // The predicate also detaches the members of the groups it selects; this works because
    // erase_if applies it exactly once to each entry.
    std::erase_if(m_branchGroups, [spread](const SpreadGroup& entry) {
        if (entry.spread != spread)
            return false;
        if (entry.group)
            entry.group->LetGoOfMembers();
        return true;
    });
}

std::vector<CPtr<CConnectorBranchGroup>> CConnectorMan::GetBranchGroups(const CSpread* spread) const
{
    std::vector<CPtr<CConnectorBranchGroup>> groups;
    for (const SpreadGroup& entry : m_branchGroups) {
        if (entry.spread == spread)
            groups.push_back(entry.group);
    }
    return groups;
}

std::vector<CPtr<CConnectorBranchGroup>> CConnectorMan::GetBranchGroups() const
{
    std::vector<CPtr<CConnectorBranchGroup>> groups;
    groups.reserve(m_branchGroups.size());
    for (const SpreadGroup& entry : m_branchGroups)
        groups.push_back(entry.group);
    return groups;
}

// An id of 0 leaves the side open, so the side the graph router chose stands in for it; any other
// id, or a connector without such a router, gives the id as it is. The end is clamped to the
// existing connections: with one connection, asking for end 1 answers for end 0. No connections
// gives -1, which CountBranchConnections counts as 0.
int CConnectorMan::GetEffectiveConnectionId(const CConnectorDo& connector, int end)
{
    if (connector.GetConnectionCount() == 0)
        return -1;
    end = std::clamp(end, 0, connector.GetConnectionCount() - 1);
    const int id = connector.GetConnectionId(end);
    const auto* router = dynamic_cast<const CConnectorRouterGraph*>(connector.GetRouter());
    if (id != 0 || !router)
        return id;
    return end != 0 ? router->GetEndSideChosen() : router->GetStartSideChosen();
}

int CConnectorMan::CountBranchConnections(CBaseDo* object, int connectionId)
{
    if (!object || connectionId < 0)
        return 0;
    DrawObjectList attached;
    object->GetAttachedConnectors(attached);
    int count = 0;
    for (const CPtr<CBaseDo>& listed : attached) {
        const CConnectorDo* connector = AsConnectorDo(listed.get());
        if (!connector || connector->IsDimensionLine())
            continue;
        // Ends are counted, not connectors: one whose two ends both sit on this object with the
        // same id adds 2.
        for (int end = 0; end < std::min(connector->GetConnectionCount(), 2); ++end) {
            if (connector->GetEndObject(end).get() == object && GetEffectiveConnectionId(*connector, end) == connectionId)
                ++count;
        }
    }
    return count;
}

void CConnectorMan::AssignBranchGroup(CConnectorDo& connector, const CSpread* spread)
{
    if (m_oldDoc || connector.IsDimensionLine() || connector.GetConnectionCount() < 2)
        return;
    const int startId = GetEffectiveConnectionId(connector, 0);
    const int endId = GetEffectiveConnectionId(connector, 1);
    const int atStart = CountBranchConnections(connector.GetEndObject(0).get(), startId);
    const int atEnd = CountBranchConnections(connector.GetEndObject(1).get(), endId);
    // A count of 2 or more means that another end shares the place; with less at both ends there
    // is nothing to branch.
    if (atStart <= 1 && atEnd <= 1)
        return;
    bool joined = false;
    // Every group is tried: a connector whose both ends are shared joins two, and draws with the last.
    for (const SpreadGroup& entry : m_branchGroups) {
        const CPtr<CConnectorBranchGroup>& group = entry.group;
        if (entry.spread != spread || !OC_VERIFY(group))
            continue;
        // Object and id must match at the same end, since the same id on another object is a
        // different place.
        const bool here = (group->GetObject() == connector.GetEndObject(0) && group->GetConnectionId() == startId) ||
                          (group->GetObject() == connector.GetEndObject(1) && group->GetConnectionId() == endId);
        if (here) {
            group->Add(&connector);
            joined = true;
        }
    }
    if (joined)
        return;
    // A new group is made for one end only, the one with more connections, and a tie goes to the
    // start: counts of 2 and 3 pick end 1, counts of 2 and 2 pick end 0.
    const int end = atEnd > atStart ? 1 : 0;
    const CPtr<CBaseDo> object = connector.GetEndObject(end);
    if (!object)
        return;
    // The group takes its location from the connector that founds it; connectors that join later
    // are matched by object and id alone.
    auto group = MakePtr<CConnectorBranchGroup>(object, end == 0 ? startId : endId, connector.GetLocation(end));
    group->Add(&connector);
    m_branchGroups.push_back({spread, group});
}
