#include "document/TextAtts.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/StyleSheet.h"
#include "text/TextAttAtts.h"

OC_IMPLEMENT_DYNCREATE(CTextAtts, "CTextAtts")

namespace {

// The object made from a child written by class, when it is a T; anything else is let go.
template <class T>
std::unique_ptr<T> createTextAttsChild(IClassProperty* child)
{
    if (!child)
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool created = child->CreateObject(handler, error);
    if (!handler)
        return nullptr;
    auto* object = dynamic_cast<T*>(handler);
    if (!object || !created) {
        child->ReportLoadError(object ? error : IClassProperty::UnknownClass, handler);
        return nullptr;
    }
    return std::unique_ptr<T>(object);
}

template <class T>
CPtr<T> createCountedTextAttsChild(IClassProperty* child)
{
    if (!child)
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool created = child->CreateObject(handler, error);
    CPtr<T> object(dynamic_cast<T*>(handler));
    if (!object || !created) {
        if (handler && !object)
            child->ReportLoadError(IClassProperty::UnknownClass, handler);
        return nullptr;
    }
    return object;
}

} // namespace

CTextAtts::CTextAtts() : m_frame(std::make_unique<CTextAttAtts>()) {}

CTextAtts::CTextAtts(Lettrix::CRoot* root, int kind) : m_root(root), m_frame(std::make_unique<CTextAttAtts>())
{
    const bool textObject = kind == KindArtistic || kind == KindDimension || kind == KindFrame;
    m_frame->scaleWithObject = kind == KindArtistic;
    m_frame->align = textObject ? 0 : 1;
    m_frame->SetWrapping(!(kind == KindArtistic || kind == KindDimension));
    if (!textObject)
        m_frame->SetWrapMargins(kShapeTextMargin);
    if (!root)
        return;
    const Lettrix::CStyleSheet& sheet = root->GetStyleSheet();
    m_glyph.emplace(sheet.GetDefaultGlyphAtts());
    const auto align = Lettrix::Delta(Lettrix::ParaIntAlign, textObject ? 0 : 1);
    m_para.emplace(sheet.GetDefaultParaAtts()->ApplyToCopy(*align));
}

CTextAtts::~CTextAtts() = default;

void CTextAtts::Assign(Lettrix::CRoot* root, CPtr<Lettrix::CGlyphAtts> glyph, CPtr<Lettrix::CParaAtts> para,
                       const CTextAttAtts& frame)
{
    m_root = root;
    m_glyph.reset();
    m_para.reset();
    if (glyph)
        m_glyph.emplace(std::move(glyph));
    if (para)
        m_para.emplace(std::move(para));
    m_frame->CopyFrom(frame);
}

CPtr<Lettrix::CGlyphAttsDelta> CTextAtts::GetGlyphDelta() const
{
    return m_root && m_glyph ? m_glyph->GetDelta(m_root->GetStyleSheet()) : nullptr;
}

CPtr<Lettrix::CParaAttsDelta> CTextAtts::GetParaDelta() const
{
    return m_root && m_para ? m_para->GetDelta(m_root->GetStyleSheet()) : nullptr;
}

void CTextAtts::ApplyGlyphDelta(const Lettrix::CGlyphAttsDelta& delta)
{
    if (m_glyph)
        m_glyph->ApplyDelta(delta);
}

namespace {

bool SameTextAttsFrames(const CTextAttAtts& a, const CTextAttAtts& b)
{
    return a.scaleWithObject == b.scaleWithObject && a.align == b.align && a.GetWrapping() == b.GetWrapping() &&
           a.wrapLeft == b.wrapLeft && a.wrapTop == b.wrapTop && a.wrapRight == b.wrapRight &&
           a.wrapBottom == b.wrapBottom && a.measure == b.measure;
}

bool SameTextAttsParaDeltas(const Lettrix::CParaAttsDelta* a, const Lettrix::CParaAttsDelta* b)
{
    const bool aEmpty = !a || a->Values().empty();
    const bool bEmpty = !b || b->Values().empty();
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    return *a == *b;
}

} // namespace

bool CTextAtts::IsEqual(const CTextAtts& other) const
{
    return SameTextAttsFrames(*m_frame, *other.m_frame) &&
           Lettrix::SameGlyphDeltas(GetGlyphDelta().get(), other.GetGlyphDelta().get()) &&
           SameTextAttsParaDeltas(GetParaDelta().get(), other.GetParaDelta().get());
}

bool CTextAtts::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    if (m_root && m_glyph) {
        const CPtr<Lettrix::CGlyphAttsDelta> delta = m_glyph->GetDelta(m_root->GetStyleSheet());
        node->PutChild("TextAttGlyphDelta")->PutObject(delta.get(), delta->GetRuntimeClassName());
    } else if (all) {
        node->PutChild("TextAttGlyphDelta");
    }
    if (m_root && m_para) {
        const CPtr<Lettrix::CParaAttsDelta> delta = m_para->GetDelta(m_root->GetStyleSheet());
        node->PutChild("TextAttParaDelta")->PutObject(delta.get(), delta->GetRuntimeClassName());
    } else if (all) {
        node->PutChild("TextAttParaDelta");
    }
    if (m_frame)
        node->PutChild("TextAttAtts")->PutObject(m_frame.get(), m_frame->GetRuntimeClassName());
    else if (all)
        node->PutChild("TextAttAtts");
    return true;
}

bool CTextAtts::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    OCClassPropertySession* session = node->GetSession();
    auto* root = session ? static_cast<Lettrix::CRoot*>(session->GetContext()) : nullptr;
    if (!root)
        return true;
    m_root = root;
    const Lettrix::CStyleSheet& sheet = root->GetStyleSheet();
    if (auto frame = createTextAttsChild<CTextAttAtts>(node->GetChild("TextAttAtts")))
        m_frame = std::move(frame);
    CPtr<Lettrix::CGlyphAtts> glyph = sheet.GetDefaultGlyphAtts();
    if (const auto delta = createCountedTextAttsChild<Lettrix::CGlyphAttsDelta>(node->GetChild("TextAttGlyphDelta")))
        glyph = glyph->ApplyToCopy(*delta);
    m_glyph.emplace(glyph);
    CPtr<Lettrix::CParaAtts> para = sheet.GetDefaultParaAtts();
    if (const auto delta = createCountedTextAttsChild<Lettrix::CParaAttsDelta>(node->GetChild("TextAttParaDelta")))
        para = para->ApplyToCopy(*delta);
    m_para.emplace(para);
    return true;
}
