/*
 * Runs text commands over the stories of a selection and supplies undo events for text changes.
 * ApplyStoryCommand counts the stories, then a visitor gives each one the command with a
 * CStoryTextSelection as its target, either through the document's stack or directly. The undo
 * events swap recorded state with the present one: each Apply builds its opposite before it
 * writes. The creator and the remover do all their work in the constructor, collecting filled
 * objects and recording one event for each object they change. Hints sent before and after bracket
 * these edits.
 */
#include "commands/StoryCommands.h"

#include "document/CmdGroupScope.h"
#include "document/ObjectDefaults.h"
#include "document/Layer.h"
#include "document/VantilDoc.h"
#include "objects/DoContainer.h"
#include "objects/FilledDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/CmdApplyGlyphDelta.h"
#include "platform/textengine/CmdApplyParaDelta.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/Selection.h"
#include "objects/StoryVisitors.h"
#include "text/TextAtt.h"
#include "document/Selection.h"
#include "view/SelectionDelete.h"
#include "render/ViewRedrawHint.h"

#include <optional>

namespace {

constexpr int kStoryEditBeforeHint = 6;
constexpr int kStoryEditAfterHint = 7;
constexpr int kStoryRedrawHint = 30;
constexpr int kStoryRedrawFlags = 6;
constexpr unsigned kIdsAddText = 1644;
constexpr unsigned kIdsRemoveText = 1645;

// Hands the command to every story of a selection: copies to all but the story visited last.
class CSelectionStoryApplyer : public CStoryVisitor {
public:
    CSelectionStoryApplyer(CVantilDoc* document, CPtr<Lettrix::CCmd> command, int stories, bool selectAll,
                           bool selectAtStart, bool record)
        : m_document(document), m_command(std::move(command)), m_left(stories), m_selectAll(selectAll),
          m_selectAtStart(selectAtStart), m_record(record)
    {
    }

    void VisitStory(CTextAtt& text) override
    {
        // Held until the visit ends. The target is declared after the guard, so it is destroyed
        // first, while the story is still locked.
        const auto guard = text.Lock();
        const CStoryTextSelection target(&text, m_selectAll, m_selectAtStart);
        if (!target.Get())
            return;
        // Counts down before the choice between copy and original: with three stories m_left
        // becomes 2, 1 and 0, so the first two get clones and the third the command itself. The
        // count passed in must therefore match the stories visited.
        --m_left;
        CPtr<Lettrix::CCmd> command = m_command;
        // A clone that is missing or of another command family becomes null here, and the story is
        // then skipped.
        if (m_left > 0)
            command = CPtr<Lettrix::CCmd>(dynamic_cast<Lettrix::CCmd*>(m_command->Clone().get()));
        if (!command)
            return;
        // Counted before the command runs, so a story on which it reports false is included in the
        // result.
        ++m_applied;
        // An edit that is recorded goes through the stack, which keeps it only when it changed something.
        const bool recorded = m_record && m_document && command->IsEdit();
        // An edit that is not recorded acts on the story directly and leaves no step on the undo
        // stack.
        const bool done = recorded ? m_document->DoTextCommand(command, target.Get()) : command->Do(*target.Get());
        if (!done)
            return;
        text.NotifyOwner();
    }

    int GetApplied() const { return m_applied; }

private:
    CVantilDoc* m_document;
    CPtr<Lettrix::CCmd> m_command;
    int m_left;
    bool m_selectAll;
    bool m_selectAtStart;
    bool m_record;
    int m_applied = 0;
};

// Every filled object of the selection (inside containers too), in visiting order.
class CFilledObjectCollector : public CObjectVisitor {
public:
    CFilledObjectCollector() { SetVisitContainers(false); }
    void VisitObject(const CPtr<CBaseDo>& object) override
    {
        // The test for a filled object comes first, so one that is also a container is collected
        // itself and its children are not visited.
        if (dynamic_cast<CFilledDo*>(object.get())) {
            found.push_back(object);
            return;
        }
        if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
            VisitChildren(container);
    }
    std::vector<CPtr<CBaseDo>> found;
};

} // namespace

CStoryTextSelection::CStoryTextSelection(CTextAtt* text, bool selectAll, bool selectAtStart)
{
    if (!text)
        return;
    Lettrix::CSelection* own = text->GetSelection();
    // Only this case hands out the story's own selection, so a command that moves it moves the
    // current one. The other cases work on a copy and leave the current selection as it was.
    if (own && !selectAll && !selectAtStart) {
        m_target = own;
        return;
    }
    m_copy = own ? MakePtr<Lettrix::CSelection>(*own) : MakePtr<Lettrix::CSelection>(&text->GetStory());
    if (selectAll || !own)
        m_copy->SelectAll();
    // The start is taken from the copy as it stands now: after SelectAll it is the start of the
    // whole story, otherwise the start of the current selection.
    if (selectAtStart)
        m_copy->Select(m_copy->gbegin(), 4, false);
    // m_target points at what m_copy owns, so it is valid only as long as this object lives; a
    // copy of the object could outlast it.
    m_target = m_copy.get();
}

CStoryTextSelection::CStoryTextSelection(const CPtr<CBaseDo>& object, bool selectAll)
    : CStoryTextSelection(object ? object->GetTextAtts() : nullptr, selectAll, false)
{
}

int ApplyStoryCommand(CSelection& selection, const CPtr<Lettrix::CCmd>& command, bool selectAll,
                      const QString& undoText, bool record, bool selectAtStart)
{
    if (!command)
        return 0;
    // This first pass changes nothing. It finds out whether there is any story at all, before a
    // group is opened or a hint is sent, and gives the visitor its starting count.
    CStoryCounter counter;
    counter.VisitSelection(&selection);
    if (counter.GetCount() == 0)
        return 0;
    CVantilDoc* document = selection.GetDocument();
    const bool edit = command->IsEdit() && document;
    std::optional<CCmdGroupScope> group;
    if (edit) {
        // The group opens before the first hint and closes after the second, so the steps of all
        // stories fall into one undo step.
        group.emplace(document, undoText);
        document->BroadcastHint(kStoryEditBeforeHint);
    }
    CSelectionStoryApplyer applyer(document, command, counter.GetCount(), selectAll, selectAtStart, record);
    applyer.VisitSelection(&selection);
    if (edit) {
        document->BroadcastHint(kStoryEditAfterHint);
        group.reset();
    }
    // Commands that are not recorded, whether edits or not, end with this redraw hint.
    if (!record && document) {
        CViewRedrawHint hint(kStoryRedrawFlags);
        document->BroadcastHint(kStoryRedrawHint, &hint);
    }
    return applyer.GetApplied();
}

int ApplySelectionGlyphDelta(CSelection& selection, const Lettrix::CGlyphAttsDelta& delta, bool selectAll,
                             const QString& undoText, bool record)
{
    return ApplyStoryCommand(selection, MakePtr<Lettrix::CCmdApplyGlyphDelta>(delta), selectAll, undoText, record);
}

int ApplySelectionParagraphDelta(CSelection& selection, const Lettrix::CParaAttsDelta& delta, bool selectAll,
                                 const QString& undoText, bool record)
{
    return ApplyStoryCommand(selection, MakePtr<Lettrix::CCmdApplyParaDelta>(delta), selectAll, undoText, record);
}

void ApplySelectionParagraphDeltaTwice(CSelection& selection, const Lettrix::CParaAttsDelta& delta)
{
    CVantilDoc* document = selection.GetDocument();
    // The outer group spans both passes, each of which opens a group of its own, so that they undo
    // together.
    std::optional<CCmdGroupScope> group;
    if (document)
        group.emplace(document);
    const auto kind = Lettrix::ParaBool(0);
    const bool turnsOn = delta.Get(kind, false);
    // The first pass carries the whole delta with the boolean forced off. For a delta with an
    // alignment and the boolean on, every selected paragraph gets the alignment and loses the
    // boolean; the second pass then sets only the boolean, at the start of each selection.
    CPtr<Lettrix::CParaAttsDelta> allOff = delta.GetMutable();
    allOff->Add(kind, false);
    ApplyStoryCommand(selection, MakePtr<Lettrix::CCmdApplyParaDelta>(*allOff), false, QString(), true);
    if (turnsOn)
        ApplyStoryCommand(selection, MakePtr<Lettrix::CCmdApplyParaDelta>(*Lettrix::Delta(kind, true)), false,
                          QString(), true, true);
}

// ---- Undo events ----

CUndoAddTextAtt::CUndoAddTextAtt(CVantilDoc* document, int spreadIndex, const CPtr<CBaseDo>& object)
    : CUndoEvent(document, spreadIndex), m_object(object), m_text(object ? object->GetTextAtts() : nullptr)
{
}

std::unique_ptr<CUndoEvent> CUndoAddTextAtt::Apply()
{
    auto* filled = dynamic_cast<CFilledDo*>(m_object.get());
    if (!OC_VERIFY(filled))
        return nullptr;
    if (CVantilDoc* document = GetDocument())
        document->GetSelection()->SelectOnlyOnSpread(m_object, GetSpreadIndex());
    // The constructor reads the object's present text, so the opposite must be built before
    // SetTextAtts replaces it. A null m_text takes the text away, which is how the same event
    // undoes both adding and removing.
    auto opposite = std::make_unique<CUndoAddTextAtt>(GetDocument(), GetSpreadIndex(), m_object);
    filled->SetTextAtts(m_text);
    return opposite;
}

CUndoTextAttAtts::CUndoTextAttAtts(CVantilDoc* document, CTextAtt* text) : CUndoEvent(document, -1)
{
    // The qualified name spells out that a constructor runs this class's AddTextAtt, not an
    // override. With a null text the event starts empty, as Apply needs for its opposite.
    if (text)
        CUndoTextAttAtts::AddTextAtt(text);
}

void CUndoTextAttAtts::AddTextAtt(CTextAtt* text)
{
    if (!text)
        return;
    // The two lists are parallel: entry i of m_settings belongs to entry i of m_texts, so both
    // must grow together.
    m_texts.emplace_back(text);
    m_settings.push_back(text->GetFrameAtts());
}

std::unique_ptr<CUndoEvent> CUndoTextAttAtts::Apply()
{
    CVantilDoc* document = GetDocument();
    if (document)
        document->BroadcastHint(kStoryEditBeforeHint);
    auto opposite = std::make_unique<CUndoTextAttAtts>(document, nullptr);
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        // The opposite has to take the present settings before the next line overwrites them.
        opposite->AddTextAtt(m_texts[i].get());
        // Every field is written back, also those the edit left alone.
        m_texts[i]->ApplyAtts(m_settings[i], 0xFF);
        m_texts[i]->NotifyOwner();
    }
    if (document)
        document->BroadcastHint(kStoryEditAfterHint);
    return opposite;
}

// ---- Adding and removing text ----

COptionalTextAttCreator::COptionalTextAttCreator(CSelection& selection)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document || selection.GetObjects().size() != 1 || !selection.HasTextPermission(0))
        return;
    const CCmdGroupScope group(document);
    document->BroadcastHint(kStoryEditBeforeHint);
    CFilledObjectCollector collector;
    collector.VisitSelection(&selection);
    for (const CPtr<CBaseDo>& object : collector.found) {
        // The new text takes the font, size and paragraph settings of the object's kind.
        const CObjectDefaults* defaults = document->GetObjectDefaults();
        if (!OC_VERIFY(defaults))
            continue;
        document->DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                // The event records the object's text as it was, before the defaults are applied,
                // so it has to be made first. The static cast holds because the collector keeps
                // only objects that are CFilledDo.
                auto event = std::make_unique<CUndoAddTextAtt>(document, selection.GetSpreadIndex(), object);
                defaults->ApplyDefaultText(*static_cast<CFilledDo*>(object.get()));
                object->UpdateCachedGeometry();
                return event;
            },
            LoadResString(kIdsAddText));
    }
    document->BroadcastHint(kStoryEditAfterHint);
}

COptionalTextAttRemover::COptionalTextAttRemover(CSelection& selection, bool force)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document || selection.GetObjects().size() != 1)
        return;
    const CPtr<CBaseDo> only = selection.GetObjects().front();
    // A text object on a layer is settled here in full: it is deleted when forced or empty, and
    // otherwise left alone without going on to the part for filled objects.
    if (only && only->IsTextObject() && only->GetLayer()) {
        if (force || only->IsEmpty())
            DeleteSelected(selection);
        return;
    }
    if (!selection.HasTextPermission(1))
        return;
    std::optional<CCmdGroupScope> group;
    CFilledObjectCollector collector;
    collector.VisitSelection(&selection);
    for (const CPtr<CBaseDo>& object : collector.found) {
        auto* filled = static_cast<CFilledDo*>(object.get());
        CTextAtt* text = filled->GetTextAtts();
        if (!text || (!force && !text->HasNoWords()))
            continue;
        // The group and the first hint wait for the first text that is really removed. If every
        // text is missing or still has words and force is off, no group is opened and no hint is
        // sent.
        if (!group) {
            group.emplace(document);
            document->BroadcastHint(kStoryEditBeforeHint);
        }
        document->DoEdit(
            [&]() -> std::unique_ptr<CUndoEvent> {
                // The event's counted reference keeps the text alive after the object lets go of
                // it, so that undo can give it back.
                auto event = std::make_unique<CUndoAddTextAtt>(document, selection.GetSpreadIndex(), object);
                filled->SetTextAtts(nullptr);
                return event;
            },
            LoadResString(kIdsRemoveText));
    }
    // The group is still open here and closes when the constructor returns, so the hint is sent
    // inside it.
    if (group)
        document->BroadcastHint(kStoryEditAfterHint);
}
