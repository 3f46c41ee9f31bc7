#include "commands/CmdBlendMode.h"

#include "colour/BlendModeName.h"
#include "objects/GroupDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Fill.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kBlendModeText = 2870;   // "Blend Mode"

qint32 BlendModeOf(const OrvexGDI::CFill* fill) { return fill ? fill->GetBlendMode() : -1; }

} // namespace

CCmdBlendMode::CCmdBlendMode(int mode, int parts, bool toText)
    : m_toText(toText ? 1 : 0), m_parts(parts), m_mode(mode), m_valid(OC_VERIFY(mode >= 0 && mode <= kLastBlendMode))
{
}

QString CCmdBlendMode::GetDescription(int) const
{
    return LoadResString(kBlendModeText) + QStringLiteral(" (") + GetBlendModeName(m_mode) + QLatin1Char(')');
}

bool CCmdBlendMode::CanUndo() const { return true; }
bool CCmdBlendMode::CanRepeat(IOCCmdTarget*) const { return false; }
bool CCmdBlendMode::CanBaseDo(IOCCmdTarget* target) const { return m_valid && CCmdSelection::CanBaseDo(target); }
bool CCmdBlendMode::BaseDo(IOCCmdTarget* target) { return m_valid && CCmdSelection::BaseDo(target); }
CPtr<OCCmd> CCmdBlendMode::Clone() const { return nullptr; }

void CCmdBlendMode::InnerDo(CSelection& selection)
{
    m_oldBrushModes.clear();
    m_oldPenModes.clear();
    m_oldGroupModes.clear();
    const bool toText = m_toText != 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        if (CGroupDo* group = dynamic_cast<CGroupDo*>(object.get())) {
            m_oldGroupModes.push_back(group->GetBlendMode());
            group->SetBlendMode(m_mode);
            group->InvalidateEffects();
            continue;
        }
        if (m_parts & kBrushPart) {
            m_oldBrushModes.push_back(BlendModeOf(object->GetBrushFill(toText, true)));
            object->SetBrushBlendMode(m_mode, toText, true);
        }
        if (m_parts & kPenPart) {
            m_oldPenModes.push_back(BlendModeOf(object->GetPenFill()));
            object->SetPenBlendMode(m_mode);
        }
    }
}

void CCmdBlendMode::InnerUndo(CSelection& selection)
{
    const bool toText = m_toText != 0;
    size_t brush = 0;
    size_t pen = 0;
    size_t groups = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (!object)
            continue;
        if (CGroupDo* group = dynamic_cast<CGroupDo*>(object.get())) {
            if (groups < m_oldGroupModes.size()) {
                group->SetBlendMode(m_oldGroupModes[groups++]);
                group->InvalidateEffects();
            }
            continue;
        }
        if ((m_parts & kBrushPart) && brush < m_oldBrushModes.size()) {
            const qint32 mode = m_oldBrushModes[brush++];
            if (mode >= 0)
                object->SetBrushBlendMode(mode, toText, true);
        }
        if ((m_parts & kPenPart) && pen < m_oldPenModes.size()) {
            const qint32 mode = m_oldPenModes[pen++];
            if (mode >= 0)
                object->SetPenBlendMode(mode);
        }
    }
}
