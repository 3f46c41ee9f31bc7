/*
 * Saves the look and transform of the first selected thirds guide, then resets it. The copies in
 * the members belong to the command and live from a do to the following undo, which gives them
 * back and releases them; a redo saves a new set. Both directions find the guide through the
 * selection.
 */
#include "commands/CmdResetThirds.h"

#include "commands/DesignGuideTarget.h"
#include "objects/ThirdsDo.h"
#include "platform/common/OCResString.h"

namespace {
constexpr unsigned kResetThirdsText = 1202;

// Serves fills and line styles alike, and keeps null as null, so an attribute the guide lacks can
// be saved too.
template <class T>
std::unique_ptr<T> resetThirdsCopy(const T* value)
{
    return value ? value->Clone() : nullptr;
}
} // namespace

CCmdResetThirds::CCmdResetThirds(const CCmdResetThirds& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_pen(resetThirdsCopy(other.m_pen.get())),
      m_transparency(resetThirdsCopy(other.m_transparency.get())), m_line(resetThirdsCopy(other.m_line.get()))
{
}

CCmdResetThirds::~CCmdResetThirds() = default;

QString CCmdResetThirds::GetDescription(int) const { return LoadResString(kResetThirdsText); }

CPtr<OCCmd> CCmdResetThirds::Clone() const { return MakePtr<CCmdResetThirds>(*this); }

void CCmdResetThirds::InnerDo(CSelection& selection)
{
    CThirdsDo* guide = FirstGuideOf<CThirdsDo>(selection);
    if (!guide)
        return;
    // The attributes are cloned rather than kept as pointers, because Reset on the guide would
    // change what such pointers refer to.
    m_transform = guide->GetTransform();
    m_pen = resetThirdsCopy(guide->GetPenFill());
    m_transparency = resetThirdsCopy(guide->GetTransparency());
    m_line = resetThirdsCopy(guide->GetLineStyleForRead());
    guide->Reset();
}

void CCmdResetThirds::InnerUndo(CSelection& selection)
{
    CThirdsDo* guide = FirstGuideOf<CThirdsDo>(selection);
    if (!guide)
        return;
    // The transform first: it would scale the line put back.
    guide->Transform(m_transform);
    if (m_pen)
        guide->SetPenFill(m_pen.get());
    if (m_transparency)
        guide->SetTransparency(m_transparency.get());
    // MaskAll applies the whole saved line style, not a selection of its attributes.
    if (m_line)
        guide->SetLineStyle(m_line.get(), static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    m_pen.reset();
    m_transparency.reset();
    m_line.reset();
}
