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
