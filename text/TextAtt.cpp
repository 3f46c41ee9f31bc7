#include "text/TextAtt.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"

OC_IMPLEMENT_DYNCREATE(CTextAtt, "CTextAtt")

CTextAtt::CTextAtt(Lettrix::CRoot* root) : m_story(MakePtr<Lettrix::CStory>(root))
{
    auto layout = MakePtr<Lettrix::CLayout>();
    layout->ClientAppend(MakePtr<Lettrix::CColumn>());
    AdoptLayout(layout);
}

CTextAtt::~CTextAtt()
{
    if (m_layout)
        m_story->Remove(m_layout.get());
}

void CTextAtt::AdoptLayout(CPtr<Lettrix::CLayout> layout)
{
    if (m_layout)
        m_story->Remove(m_layout.get());
    if (layout->GetColumnCount() == 0)
        layout->ClientAppend(MakePtr<Lettrix::CColumn>());
    m_layout = std::move(layout);
    m_story->Append(m_layout.get());
}

Lettrix::CColumn& CTextAtt::GetColumn() const { return *m_layout->GetFirstColumn(); }

std::unique_lock<std::recursive_mutex> CTextAtt::Lock() const
{
    if (Lettrix::CRoot* root = m_story->GetRoot())
        return std::unique_lock(root->GetLock());
    return std::unique_lock(m_ownLock);
}

void CTextAtt::Compose()
{
    const auto guard = Lock();
    if (!m_layout->IsComposedClient())
        m_layout->ComposeClient();
}

CPtr<CTextAtt> CTextAtt::Clone() const
{
    const auto guard = Lock();
    auto copy = MakePtr<CTextAtt>(m_story->GetRoot());
    *copy->m_story = *m_story;
    copy->AdoptLayout(m_layout->Clone(true));
    copy->m_transform = m_transform;
    copy->m_frame = m_frame;
    return copy;
}

QString CTextAtt::GetText() const
{
    const auto guard = Lock();
    return m_story->GetText();
}

void CTextAtt::SetText(const QString& text)
{
    const auto guard = Lock();
    m_story->SetText(text);
}

bool CTextAtt::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const auto guard = Lock();
    m_story->GetProperties(node->PutChild("Story"));
    m_layout->GetProperties(node->PutChild("Layout"));
    node->PutValue("TextTransform", m_transform.ToVariant());
    m_frame.GetProperties(node->PutChild("TextAttAtts"));
    return true;
}

bool CTextAtt::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const auto guard = Lock();
    if (IClassProperty* layoutNode = node->GetChild("Layout")) {
        auto layout = MakePtr<Lettrix::CLayout>();
        if (layout->SetProperties(layoutNode))
            AdoptLayout(layout);
    }
    if (IClassProperty* storyNode = node->GetChild("Story")) {
        // Read into a copy so that a damaged story leaves the text as it was.
        auto story = MakePtr<Lettrix::CStory>(m_story->GetRoot());
        if (story->SetProperties(storyNode))
            *m_story = *story;
    }
    CVariant value;
    if (node->GetValue("TextTransform", value)) {
        if (const auto t = O2DLtGeneral::FromVariant(value))
            m_transform = *t;
    }
    if (IClassProperty* frameNode = node->GetChild("TextAttAtts"))
        m_frame.SetProperties(frameNode);
    m_layout->Uncompose();
    return true;
}
