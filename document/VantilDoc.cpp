#include "document/VantilDoc.h"

#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "platform/common/OCCmd.h"

#include <algorithm>

CVantilDoc::CVantilDoc(int mode) : m_nDocMode(mode) {}

CVantilDoc::~CVantilDoc() = default;

CPtr<CSpread> CVantilDoc::GetSpread(int index) const
{
    if (index < 0 || index >= GetSpreadCount())
        return nullptr;
    return m_spreads[static_cast<size_t>(index)];
}

int CVantilDoc::GetSpreadIndex(const CSpread* spread) const
{
    for (int i = 0; i < GetSpreadCount(); ++i) {
        if (m_spreads[static_cast<size_t>(i)].get() == spread)
            return i;
    }
    return -1;
}

void CVantilDoc::InsertSpread(int index, const CPtr<CSpread>& spread)
{
    const auto at = index < 0 || index > GetSpreadCount() ? m_spreads.end() : m_spreads.begin() + index;
    m_spreads.insert(at, spread);
}

void CVantilDoc::RemoveSpreads(int first, int count)
{
    if (first < 0 || count <= 0 || first >= GetSpreadCount())
        return;
    const int last = std::min(GetSpreadCount(), first + count);
    m_spreads.erase(m_spreads.begin() + first, m_spreads.begin() + last);
}

void CVantilDoc::RaiseMaxID(quint32 id)
{
    if (id != 0xFFFFFFFFu && id > m_maxId)
        m_maxId = id;
}

void CVantilDoc::RaiseMaxAnimationID(quint32 id)
{
    if (id != 0xFFFFFFFFu && id > m_maxAnimationId)
        m_maxAnimationId = id;
}

// ---- Placeholders until the document's parts are built ----
CSelection* CVantilDoc::GetSelection() const { return nullptr; }
CVantilCmdStack* CVantilDoc::GetCmdStack() const { return nullptr; }
CVnDocModel* CVantilDoc::GetDocModel() const { return nullptr; }
CVnDocPrintInfo* CVantilDoc::GetPrintInfo() const { return nullptr; }
CDrawingScale* CVantilDoc::GetDrawingScale() const { return nullptr; }
CAnimationInfo* CVantilDoc::GetAnimationInfo() const { return nullptr; }
void CVantilDoc::BeginCommand(const QString&) {}
void CVantilDoc::EndCommand(bool) {}
bool CVantilDoc::DoCommand(const CPtr<OCCmd>&, CSelection*) { return false; }
void CVantilDoc::AddCommand(const CPtr<OCCmd>&) {}
bool CVantilDoc::AddAndDoCommand(const CPtr<OCCmd>&, CSelection*) { return false; }
void CVantilDoc::ClearUndo() {}
bool CVantilDoc::IsCommandOpen() const { return false; }
int CVantilDoc::BroadcastHint(int, OCObject*) { return 0; }
void CVantilDoc::AddView(IDocListener*) {}
void CVantilDoc::RemoveView(IDocListener*) {}
void CVantilDoc::SetDockFarm(IDocListener*) {}
bool CVantilDoc::IsModified() const { return false; }
void CVantilDoc::SetModifiedFlag(bool) {}
CPtr<CBaseDo> CVantilDoc::FindDocumentObjectById(quint32) const { return nullptr; }
