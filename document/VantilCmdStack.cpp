#include "document/VantilCmdStack.h"

#include "document/BroadcastCodes.h"
#include "document/DocumentRecorder.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "platform/textengine/Cmd.h"
#include "render/ViewRedrawHint.h"
#include "text/TextAtt.h"

#include <algorithm>
#include <vector>

namespace {

// Around the undo or redo of a step: the texts its text commands change are drawn again where they stood and
// where they stand after it. Text commands leave the document's selection alone, so the redraw of the selection
// that closes a step does not reach a text that is not selected.
class TextStepRedraw {
public:
    TextStepRedraw(CVantilDoc* document, const std::vector<const OCCmd*>& commands) : m_document(document)
    {
        for (const OCCmd* command : commands) {
            const auto* edit = dynamic_cast<const Lettrix::CCmdEdit*>(command);
            Lettrix::CStory* story = edit ? edit->GetStory() : nullptr;
            CPtr<CTextAtt> text = story ? GetTextAttOfLogPos(story->gpos(0)) : nullptr;
            if (text && std::find(m_texts.begin(), m_texts.end(), text) == m_texts.end())
                m_texts.push_back(text);
        }
        invalidate(0);
    }

    ~TextStepRedraw()
    {
        // The objects' geometry follows their stories before their new areas are read.
        for (const CPtr<CTextAtt>& text : m_texts)
            text->NotifyOwner();
        invalidate(CViewRedrawHint::kRedrawWaiting);
    }

    TextStepRedraw(const TextStepRedraw&) = delete;
    TextStepRedraw& operator=(const TextStepRedraw&) = delete;

private:
    void invalidate(int flags) const
    {
        if (!m_document)
            return;
        for (const CPtr<CTextAtt>& text : m_texts) {
            auto* object = dynamic_cast<CBaseDo*>(text->GetOwner());
            const CSpread* spread = object ? object->GetSpread() : nullptr;
            if (!spread)
                continue;
            const CSpreadRect area(spread->GetIndex(), object->GetRenderBounds(), true);
            CViewRedrawHint hint(CViewRedrawHint::kArea | flags, area);
            m_document->BroadcastHint(Broadcast::Redraw, &hint);
        }
    }

    CVantilDoc* m_document;
    std::vector<CPtr<CTextAtt>> m_texts;
};

} // namespace

CVantilCmdStack::CVantilCmdStack(IOCCmdStackListener* listener, CVantilDoc* document)
    : OCCmdStack(kCapacity, listener), m_document(document)
{
}

CVantilCmdStack::~CVantilCmdStack() = default;

bool CVantilCmdStack::Undo()
{
    const TextStepRedraw redraw(m_document, GetUndoStepCommands(0));
    const bool done = OCCmdStack::Undo();
    IDocumentRecorder* recorder = GetDocumentRecorder();
    if (done && recorder && m_document && m_document->GetScriptState())
        recorder->OnUndone(*m_document);
    return done;
}

bool CVantilCmdStack::Redo()
{
    const TextStepRedraw redraw(m_document, GetRedoStepCommands(0));
    const bool done = OCCmdStack::Redo();
    IDocumentRecorder* recorder = GetDocumentRecorder();
    if (done && recorder && m_document && m_document->GetScriptState())
        recorder->OnRedone(*m_document);
    return done;
}

bool CVantilCmdStack::Repeat(IOCCmdTarget* target)
{
    const bool done = OCCmdStack::Repeat(target);
    IDocumentRecorder* recorder = GetDocumentRecorder();
    if (done && recorder && m_document && m_document->GetScriptState())
        recorder->OnRepeated(*m_document, dynamic_cast<CSelection*>(target));
    return done;
}
