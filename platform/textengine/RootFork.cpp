// The root's "story" fork: "Schema", "Language" and one "Story" item per story that is not temporary.
#include "platform/textengine/Root.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/StyleSheet.h"

namespace Lettrix {

namespace {

constexpr qint32 kRootForkSchema = 1;

// A story laid into a client's frame is written by that client with the rest of it; the fork keeps the others.
bool IsShownInFrame(const CStory& story)
{
    const CLayout* layout = story.GetFirstLayout();
    const CColumn* column = layout ? layout->GetFirstColumn() : nullptr;
    return column && column->GetFrame();
}

} // namespace

bool CRoot::Write(IClassProperty* fork) const
{
    if (!fork)
        return false;
    fork->PutValue("Schema", CVariant(kRootForkSchema));
    fork->PutValue("Language", CVariant(qint32(m_language)));
    for (const auto& story : m_stories) {
        if (!story->IsTemporary() && !IsShownInFrame(*story))
            fork->PutChild("Story")->PutObject(story.get(), story->GetRuntimeClassName());
    }
    return true;
}

bool CRoot::Read(IClassProperty* fork)
{
    CVariant value;
    qint32 schema = 0;
    if (!fork || !fork->GetValue("Schema", value) || !value.ToInt32(schema) || schema < 1)
        return false;
    qint32 language = 0;
    if (fork->GetValue("Language", value) && value.ToInt32(language) && language != m_language) {
        m_language = language;
        m_styleSheet->Reset(m_language);
    }
    OCClassPropertySession* session = fork->GetSession();
    void* const context = session ? session->GetContext() : nullptr;
    if (session)
        session->SetContext(this);
    std::vector<IClassProperty*> items;
    fork->GetItems("Story", items);
    for (IClassProperty* item : items) {
        IPropHandler* handler = nullptr;
        int error = 0;
        const bool created = item->CreateObject(handler, error);
        CPtr<CStory> story(dynamic_cast<CStory*>(handler));
        if (!story) {
            // Only stories belong here; another class named in the fork is let go.
            if (handler)
                item->ReportLoadError(IClassProperty::UnknownClass, handler);
            continue;
        }
        // A story whose text was damaged is left out; the load records the failure.
        if (created)
            Append(story);
    }
    if (session)
        session->SetContext(context);
    MakeValid();
    return true;
}

} // namespace Lettrix
