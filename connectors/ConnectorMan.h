#pragma once
// CConnectorMan: the document's connector manager: the entries that keep working caches of their own, which the
// document empties, the tagging that keeps connectors paired across a copy, and the connector settings (the
// layout lengths, kept in the project and as preferences, and whether the project keeps the old connector
// behaviour).
#include "platform/common/OCConfigurable.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QtGlobal>

#include <vector>

class CBaseDo;
class CConnectorBranchGroup;
class CConnectorDo;
class CSpread;
class CVantilDoc;
class IClassProperty;

class CConnectorMan : public OCConfigurable {
public:
    // An entry of the manager's list: a working record with a cached list of its own.
    class Entry : public virtual Kernel::CRefCount {
    public:
        virtual void EmptyCache() = 0;
    };

    explicit CConnectorMan(CVantilDoc* document);
    ~CConnectorMan() override;
    CConnectorMan(const CConnectorMan&) = delete;
    CConnectorMan& operator=(const CConnectorMan&) = delete;

    CVantilDoc* GetDocument() const { return m_document; }

    // Entries
    void AddEntry(const CPtr<Entry>& entry);
    void RemoveEntry(const Entry* entry);
    // A copy, so that an entry may leave the list while the copy is walked.
    std::vector<CPtr<Entry>> GetEntries() const { return m_entries; }
    // Back to the state of a new document: no entries, the new behaviour, and the lengths of the preferences.
    void Reset();

    // Layout settings (lengths): how far connectors keep from objects, and the size of the bridges where they
    // cross. Each setting is kept twice, as it is in use and as it was last set; a set writes both.
    static constexpr qint32 kDefaultLength = 7200;   // a tenth of an inch
    struct LayoutSetting {
        qint32 used = kDefaultLength;
        qint32 stored = kDefaultLength;
    };
    qint32 GetStandoff() const { return m_standoff.used; }
    qint32 GetBridgeRadius() const { return m_bridgeRadius.used; }
    qint32 GetBridgeGap() const { return m_bridgeGap.used; }
    void SetStandoff(qint32 length) { m_standoff = {length, length}; }
    void SetBridgeRadius(qint32 length) { m_bridgeRadius = {length, length}; }
    void SetBridgeGap(qint32 length) { m_bridgeGap = {length, length}; }
    // How the routing graph searches: 0 the weighted search with bend costs, 1 the breadth-first search that
    // keeps nodes along other routes waiting. A new or reset manager searches with 0.
    enum SearchMode { SearchAStar = 0, SearchBreadthFirst = 1 };
    int GetSearchMode() const { return m_searchMode; }
    void SetSearchMode(int mode) { m_searchMode = mode; }
    // From this many connectors on, a drag no longer redraws the dragged objects' connectors live.
    int GetComplexityLimit() const { return m_complexityLimit; }
    static constexpr qint32 kLongestLength = 720000;   // ten inches; longer stored lengths are cut to it

    // Preferences ("Preferences": "Connector Standoff", "Connector Bridge Gap", "Connector Bridge Radius" and
    // "Connector Complexity Limit"). Loading sets the lengths in use and as set; saving writes the lengths as
    // set, never the complexity limit. False without a settings store.
    QString GetDefaultKey() const override;
    bool SaveConfiguration(const QString& section) const override;
    bool LoadConfiguration(const QString& section) override;

    // The project's values ("Margin", "JumpLength", "JumpSize", "OldDoc") in its own node. A project written
    // before the new connector behaviour keeps the old one whatever it says.
    void GetProperties(IClassProperty* node) const;
    void SetProperties(IClassProperty* node, bool writtenBeforeNewBehaviour);
    bool IsOldDoc() const { return m_oldDoc; }
    void SetOldDoc(bool old) { m_oldDoc = old; }
    // After a project with the old behaviour was opened: without connectors it quietly takes the new one, with
    // some the person is asked (50011); yes takes the new behaviour.
    void AskConvertOldDoc(bool hasConnectors);

    // ---- Branch groups ----
    // The groups of connectors that leave one object at one connection point, as the last re-route of each
    // spread formed them: those of one spread, or of every spread. A spread's re-route keeps the other spreads'
    // groups, so that their paths can still be trimmed again when line ends change.
    std::vector<CPtr<CConnectorBranchGroup>> GetBranchGroups(const CSpread* spread) const;
    std::vector<CPtr<CConnectorBranchGroup>> GetBranchGroups() const;
    // Drops every group, or those of one spread; their members name no group afterwards.
    void ResetBranchGroups();
    void ResetBranchGroups(const CSpread* spread);
    // Puts the connector into the groups of its ends' connection points on the spread that more than one
    // connector leaves, making a group where none fits. A project with the old connector behaviour forms none.
    void AssignBranchGroup(CConnectorDo& connector, const CSpread* spread);
    // How many ends of the object's connectors stand on its connection point; an automatic end of an automatic
    // connector counts at the side its router chose. A null object or a negative id counts 0.
    static int CountBranchConnections(CBaseDo* object, int connectionId);
    // The end's connection id, for an automatic end of an automatic connector the side its router chose.
    static int GetEffectiveConnectionId(const CConnectorDo& connector, int end);

    // Numbers the ends of the listed connectors whose end objects are listed too, on both sides, so that
    // copies made afterwards keep the pairing. A null list is a failed check.
    static void TagConnections(const std::vector<CPtr<CBaseDo>>* objects);
    // Re-links each tagged connector of a list of copies to the copies carrying the matching tags.
    static void RelinkTaggedConnections(const std::vector<CPtr<CBaseDo>>& objects);

private:
    CVantilDoc* m_document;
    std::vector<CPtr<Entry>> m_entries;
    LayoutSetting m_standoff;
    LayoutSetting m_bridgeRadius;
    LayoutSetting m_bridgeGap;
    static constexpr int kDefaultComplexityLimit = 50;
    int m_complexityLimit = kDefaultComplexityLimit;
    int m_searchMode = SearchAStar;
    bool m_oldDoc = false;
    struct SpreadGroup {
        const CSpread* spread = nullptr;
        CPtr<CConnectorBranchGroup> group;
    };
    std::vector<SpreadGroup> m_branchGroups;   // in the order they were formed
};
