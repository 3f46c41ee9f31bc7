// CVantilDoc: the text root (every story of the project), its "story" fork and text commands.
#include "document/VantilDoc.h"

#include "document/CmdGroupScope.h"
#include "document/DefaultFontMap.h"
#include "document/ProjectArchive.h"
#include "document/Preferences.h"
#include "document/VantilCmdStack.h"
#include "objects/PropertySubtree.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/fonts/FontMap.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "render/ViewRedrawHint.h"
#include "text/SpellChecker.h"
#include "text/StoryFactory.h"
#include "text/TextAtt.h"
#include "objects/StoryVisitors.h"

#include <mutex>

namespace {

std::mutex g_textEventHookLock;   // guards g_textEventHook
CVantilDoc::TextEventHook g_textEventHook;

// The hook is copied under the lock and called after the lock is released. A hook may therefore
// call SetTextEventHook itself, which would deadlock on this non-recursive mutex if the lock were
// still held, and a slow hook does not hold up other threads. An empty hook drops the event.
void forwardTextEvent(CVantilDoc& doc, int event, void* payload)
{
    CVantilDoc::TextEventHook hook;
    {
        std::lock_guard<std::mutex> guard(g_textEventHookLock);
        hook = g_textEventHook;
    }
    if (hook)
        hook(doc, event, payload);
}

} // namespace

// One hook serves every document of the process; the document comes to it as an argument. Passing
// an empty function turns forwarding off. A call already under way finishes with the copy it took.
void CVantilDoc::SetTextEventHook(TextEventHook hook)
{
    std::lock_guard<std::mutex> guard(g_textEventHookLock);
    g_textEventHook = std::move(hook);
}

void CVantilDoc::createTextRoot()
{
    // The factory comes first because the root is given a bare pointer to it; destroyTextRoot
    // releases the two in the opposite order.
    m_storyFactory = std::make_unique<CStoryFactory>();
    m_textRoot = std::make_unique<Lettrix::CRoot>(m_storyFactory.get(), Lettrix::CUnit(72000));
    InitTextRoot();
}

void CVantilDoc::destroyTextRoot()
{
    // The listeners capture this document and the root holds a bare pointer to the spell checker,
    // so both ties are cut while the root still exists. Without a root the remaining resets do
    // nothing harmful, so a second call is fine.
    if (m_textRoot) {
        m_textRoot->GetEventRouter().RemoveListeners(this);
        m_textRoot->SetSpellChecker(nullptr);
    }
    m_textRoot.reset();
    m_spellChecker = nullptr;
    m_storyFactory.reset();
}

Lettrix::CRoot* CVantilDoc::GetTextRoot() const { return m_textRoot.get(); }

// Fits out an existing root: language, style sheet, spelling, fonts and event forwarding, under
// the root's lock. Without a root it does nothing.
void CVantilDoc::InitTextRoot()
{
    if (!OC_VERIFY(m_textRoot))
        return;
    Lettrix::CRoot& root = *m_textRoot;
    Lettrix::StoryRootLock lock(root);
    // The language first: the style sheet that Reinit builds again takes it.
    root.SetCurrentLanguage(GetStartLanguage());
    root.Reinit();
    m_spellChecker = MakePtr<CSpellChecker>(Lettrix::ProofReaderLanguages::GetInstance());
    root.SetSpellChecker(m_spellChecker.get());
    root.SetFontMap(LoadDefaultFontMap().get());
    root.SetIsSpellCheckEnabled(CPreferences::Instance()->GetAutoSpell());
    OCEventRouter& events = root.GetEventRouter();
    // Earlier listeners of this document are removed first, so running the set-up again leaves one
    // listener per event and each event is forwarded once.
    events.RemoveListeners(this);
    for (const int event : {int(Lettrix::EventId::Selection), int(Lettrix::EventId::TextChanged)})
        events.AddListener(event, this, [this, event](void* payload) { forwardTextEvent(*this, event, payload); });
}

// Brings the stories of the document's texts into the root by a visitor that walks the whole
// document. Without a root there is nothing to join, and the call returns.
void CVantilDoc::RegisterStories()
{
    if (!m_textRoot)
        return;
    CRegisterStoriesVisitor visitor(m_textRoot.get());
    visitor.VisitDocument(this);
}

namespace {

// Hands the story of every text to a function.
class CDocTextStoryWalk : public CStoryVisitor {
public:
    explicit CDocTextStoryWalk(const std::function<void(Lettrix::CStory&)>& visit) : m_visit(visit) {}
    void VisitStory(CTextAtt& text) override { m_visit(text.GetStory()); }

private:
    // A reference, not a copy: the function must outlive the walk. VisitStories keeps to this by
    // making the walk a local that ends before its argument does.
    const std::function<void(Lettrix::CStory&)>& m_visit;
};

} // namespace

void CVantilDoc::VisitStories(const std::function<void(Lettrix::CStory&)>& visit)
{
    CDocTextStoryWalk walk(visit);
    walk.VisitDocument(this);
}

// Runs a change that may touch any text between two redraw hints, one sent before it and one
// after, so that views hear of both states. The scope puts the commands issued inside the change
// into one group.
void CVantilDoc::ChangeAllText(const std::function<void()>& change)
{
    const CCmdGroupScope group(this);
    CViewRedrawHint before(1);
    BroadcastHint(30, &before);
    change();
    CViewRedrawHint after(2);
    BroadcastHint(30, &after);
}

// Runs a text command on the given target, or on the root's current selection when none is given.
// With neither a target nor a selection the stack is not touched and the result is false.
bool CVantilDoc::DoTextCommand(const CPtr<OCCmd>& command, IOCCmdTarget* target)
{
    if (!OC_VERIFY(command))
        return false;
    if (!target && m_textRoot)
        target = m_textRoot->GetCurrentSelection();
    // The parameter is only a reference to the caller's pointer, which may be changed while the
    // command runs. This second reference keeps the command alive until noteKeptCommand has used
    // it.
    const CPtr<OCCmd> held = command;
    const CCmdGroupScope group(this);
    // A text command changes no object, so the notes for the auto-key step stay as they are.
    const bool kept = target && stack().AddDo(held, target);
    if (kept)
        noteKeptCommand(*held);
    return kept;
}

// ---- The "story" fork ----

void CVantilDoc::ReadStoryFork(OCClassPropertySession& session)
{
    // The cast yields null both for a missing fork and for a node of another kind; in either case
    // the root stays as it is.
    auto* fork = dynamic_cast<OCClassPropertyNode*>(session.GetFork(ProjectArchive::kStoryFork, false));
    if (!fork || !fork->HasContent() || !m_textRoot)
        return;
    Lettrix::StoryRootLock lock(*m_textRoot);
    if (m_textRoot->Read(fork))
        return;
    // Not a fork of ours: kept as it is, so that saving does not lose it.
    auto kept = std::make_unique<CPropertySubtree>();
    if (kept->ReadFrom(fork) && !kept->IsEmpty())
        keptStoryFork() = std::move(kept);
}

// Writes the root's stories, or the subtree that ReadStoryFork set aside. The subtree goes out
// only while the root has no story: as soon as one exists, the root's own content takes the fork
// instead.
void CVantilDoc::WriteStoryFork(OCClassPropertySession& session) const
{
    if (!m_textRoot)
        return;
    Lettrix::StoryRootLock lock(*m_textRoot);
    const std::unique_ptr<CPropertySubtree>& kept = keptStoryFork();
    if (kept && m_textRoot->size() == 0) {
        kept->WriteTo(session.GetFork(ProjectArchive::kStoryFork, true));
        return;
    }
    m_textRoot->Write(session.GetFork(ProjectArchive::kStoryFork, true));
}
