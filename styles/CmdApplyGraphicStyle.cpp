#include "styles/CmdApplyGraphicStyle.h"

#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "styles/GraphicStyle.h"
#include "text/TextAtt.h"

namespace LocalCmdApplyGraphicStyle {

constexpr unsigned kApplyGraphicStyleText = 1776;

std::unique_ptr<CSelection> WithoutFrozen(const CSelection& selection)
{
    auto styled = std::make_unique<CSelection>(selection);
    for (int i = styled->GetCount() - 1; i >= 0; --i) {
        const CPtr<const CBaseDo> object = styled->GetChildConst(i);
        if (!object || object->IsFrozen())
            styled->RemoveAt(i);
    }
    return styled;
}

} // namespace LocalCmdApplyGraphicStyle

using namespace LocalCmdApplyGraphicStyle;

CCmdApplyGraphicStyle::CCmdApplyGraphicStyle(const CGraphicStyle& style) : m_style(style.Clone()) {}

CCmdApplyGraphicStyle::CCmdApplyGraphicStyle(const CCmdApplyGraphicStyle& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_style(other.m_style->Clone())
{
}

CCmdApplyGraphicStyle::~CCmdApplyGraphicStyle() = default;

QString CCmdApplyGraphicStyle::GetDescription(int) const { return LoadResString(kApplyGraphicStyleText); }

bool CCmdApplyGraphicStyle::CanUndo() const { return true; }

bool CCmdApplyGraphicStyle::CanRepeat(IOCCmdTarget*) const { return false; }

CPtr<OCCmd> CCmdApplyGraphicStyle::Clone() const { return MakePtr<CCmdApplyGraphicStyle>(*this); }

void CCmdApplyGraphicStyle::InnerDo(CSelection& selection)
{
    if (!m_styled)
        m_styled = WithoutFrozen(selection);
    // A redo records afresh from the objects as they are now.
    m_old.Take(*m_styled, m_style->GetLookParts());
    m_oldTexts.clear();
    if (m_style->SetsText()) {
        for (const CPtr<CBaseDo>& object : m_styled->GetObjects()) {
            CTextAtt* text = object ? object->GetTextAtts() : nullptr;
            if (!text)
                continue;
            CPtr<CTextAtt> copy = text->Clone();
            // The copy is a record, not text of the project: spelling, finding and drawing never see it.
            copy->SetRoot(nullptr);
            m_oldTexts.emplace_back(object, std::move(copy));
        }
    }
    for (const CPtr<CBaseDo>& object : m_styled->GetObjects()) {
        if (object)
            m_style->ApplyTo(*object);
    }
    // A 3D effect is drawn from the object's look: switching it off and on again remakes it from the new one.
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (object && object->Has3dEffects()) {
            object->Set3dEffectsEnabled(false);
            object->Set3dEffectsEnabled(true);
        }
    }
}

void CCmdApplyGraphicStyle::InnerUndo(CSelection&)
{
    if (m_styled)
        m_old.Restore(*m_styled);
    // After the looks, so that a fill the look gives back to a text object does not flatten its runs' fills.
    for (const auto& [object, copy] : m_oldTexts) {
        CTextAtt* text = object->GetTextAtts();
        if (!text)
            continue;
        text->Assign(*copy);
        text->NotifyOwner();
    }
}
