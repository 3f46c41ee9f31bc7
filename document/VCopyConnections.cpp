/*
 * Gives copied objects the connectors that their sources have. Run visits the sources, and
 * VisitObject pairs each with its copy by position. It first restores the outside ends of a
 * connector that was itself copied, then duplicates the attached connectors that were left out of
 * the copy and moves the matching end to the copy. Duplicates go into the document, the selection
 * of copies and m_added.
 */
#include "document/VCopyConnections.h"

#include "connectors/ConnectorDo.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

namespace {

constexpr int kCopiedEnds = 2;

} // namespace

CVCopyConnections::CVCopyConnections(const std::vector<CPtr<CBaseDo>>& sources, CVantilDoc* document,
                                     CSelection* copies, int spreadIndex)
    : m_sources(sources), m_document(document), m_copies(copies), m_spreadIndex(spreadIndex)
{
}

void CVCopyConnections::Run()
{
    VisitRange(m_sources);
}

// Stops a duplicate from being duplicated again: one made for source A with its other end on
// source B already has an end on A's copy, so it is passed over if it turns up among B's
// connectors.
bool CVCopyConnections::HangsOnACopy(const CBaseDo& connector) const
{
    const auto* source = dynamic_cast<const CConnectorDo*>(&connector);
    if (!source || !m_copies)
        return false;
    for (int end = 0; end < std::min(kCopiedEnds, source->GetConnectionCount()); ++end) {
        const CPtr<CBaseDo> object = source->GetEndObject(end);
        if (object && m_copies->IndexOf(object.get()) >= 0)
            return true;
    }
    return false;
}

void CVCopyConnections::keepOutsideEnds(CConnectorDo& source, CConnectorDo& copy) const
{
    bool changed = false;
    // Limited by both connectors' connection counts as well as kCopiedEnds, so with a single
    // connection on either side just end 0 is handled.
    for (int end = 0; end < std::min({kCopiedEnds, source.GetConnectionCount(), copy.GetConnectionCount()}); ++end) {
        const CPtr<CBaseDo> endObject = source.GetEndObject(end);
        // An end is left alone when the source's end is free, when the copy's end already holds an
        // object, or when the end object is itself among the sources and so was not left behind.
        if (!endObject || copy.GetEndObject(end)
            || std::find(m_sources.begin(), m_sources.end(), endObject) != m_sources.end())
            continue;
        copy.SetLocation(end, source.GetLocation(end));
        copy.SetConnection(end, endObject.get(), source.GetConnectionId(end));
        changed = true;
    }
    // Without a changed end the copy keeps its present route.
    if (!changed)
        return;
    copy.UpdateConnections();
    copy.Reroute(false);
}

void CVCopyConnections::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!OC_VERIFY(object) || !m_document || !m_copies)
        return;
    const auto at = std::find(m_sources.begin(), m_sources.end(), object);
    // The third source has index 2 and takes child 2 of the copies. An object that is not a
    // source, or whose index is past the copies, gets a null copy.
    const int index = at == m_sources.end() ? -1 : int(at - m_sources.begin());
    const CPtr<CBaseDo> copy = index >= 0 && index < m_copies->GetCount() ? m_copies->GetChild(index) : nullptr;
    // A connector copied along keeps its ends on the objects left behind.
    if (auto* source = AsConnectorDo(object.get()))
        if (CConnectorDo* made = AsConnectorDo(copy.get()))
            keepOutsideEnds(*source, *made);
    DrawObjectList attached;
    object->GetAttachedConnectors(attached);
    for (const CPtr<CBaseDo>& connector : attached) {
        auto* source = AsConnectorDo(connector.get());
        // A connector copied along with the objects was already joined to the copies.
        if (!source || HangsOnACopy(*source) || std::find(m_sources.begin(), m_sources.end(), connector) != m_sources.end())
            continue;
        const CPtr<CBaseDo> duplicate = connector->Duplicate(true);
        CConnectorDo* made = AsConnectorDo(duplicate.get());
        // Tested before anything is added, so a failed duplication leaves the document and the
        // selection untouched.
        if (!made)
            continue;
        m_document->AddObject(duplicate, m_spreadIndex);
        m_copies->AddObjectOnSpread(duplicate, m_spreadIndex);
        m_added.push_back(duplicate);
        for (int end = 0; end < std::min(kCopiedEnds, source->GetConnectionCount()); ++end) {
            CPtr<CBaseDo> endObject = source->GetEndObject(end);
            // A free end stays as Duplicate left it.
            if (!endObject)
                continue;
            made->SetLocation(end, source->GetLocation(end));
            // Only the end on the visited object moves: a connector from X to Y, visited for X,
            // runs from X's copy to Y. If both ends are on X, both move; without a copy, they stay
            // on X.
            if (endObject == object && copy)
                endObject = copy;
            made->SetConnection(end, endObject.get(), source->GetConnectionId(end));
        }
        // Updated and rerouted once after the loop, when both ends have their final objects.
        made->UpdateConnections();
        made->Reroute(false);
    }
}
