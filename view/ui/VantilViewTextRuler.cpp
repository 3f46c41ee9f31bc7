// The horizontal ruler in text mode: the frame, indents and tab stops of the paragraph being edited.
#include "view/ui/VantilView.h"

#include "controls/Ruler.h"
#include "controls/RulerMan.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/TabStops.h"
#include "platform/textengine_ui/Caret.h"
#include "text/TextAtt.h"
#include "view/ui/TextRulerCaret.h"

#include <cmath>

namespace {

// The selected object whose text is being edited; null when none is.
CPtr<CBaseDo> EditedTextObjectOf(CSelection* selection, const Lettrix::CSelection* current)
{
    if (!selection || !current)
        return nullptr;
    for (const CPtr<CBaseDo>& object : selection->GetObjects()) {
        const CTextAtt* text = object ? object->GetTextAttsConst() : nullptr;
        if (text && &text->GetStory() == current->GetStory())
            return object;
    }
    return nullptr;
}

// The ruler measures stops from the text's left side, the paragraph from its start indent.
std::vector<RulerTabStop> RulerTabsOf(const Lettrix::CParaAtts& atts)
{
    std::vector<RulerTabStop> tabs;
    const int indent = atts.Get(Lettrix::ParaIntStartIndent);
    if (const auto* stops = dynamic_cast<const Lettrix::CTabStops*>(atts.Get(Lettrix::ParaAttTabStops))) {
        for (const Lettrix::CTabStop& stop : stops->Stops())
            tabs.push_back({int(stop.GetPosition()) + indent, stop.GetType()});
    }
    return tabs;
}

} // namespace

// The caret's foot in the rulers' units; none while no caret is shown.
static std::optional<CPoint> CaretOnRulers(const OuiLettrix::CCaret* caret, const RulerMan& rulers)
{
    const std::optional<QLineF> line = caret ? caret->GetLine() : std::nullopt;
    if (!line)
        return std::nullopt;
    // The caret's foot, from client pixels into the rulers' units.
    CPoint at(LONG(std::lround(line->p2().x())), LONG(std::lround(line->p2().y())));
    rulers.GetClientToView().ApplyTo(at);
    return at;
}

void MarkCaretOnRulers(const OuiLettrix::CCaret* caret, RulerMan* rulers)
{
    // Only over the column the rulers show: out of text mode there is no caret to mark.
    if (rulers)
        rulers->SetCaret(rulers->IsTextMode() ? CaretOnRulers(caret, *rulers) : std::nullopt);
}

void CVantilView::UpdateTextRuler()
{
    if (!m_rulers)
        return;
    CVantilDoc* document = GetDocument();
    Lettrix::CRoot* root = document ? document->GetTextRoot() : nullptr;
    const Lettrix::CSelection* current = root ? root->GetCurrentSelection() : nullptr;
    CSelection* selection = GetSelection();
    const CPtr<CBaseDo> object = EditedTextObjectOf(selection, current);
    const int spreadIndex = selection ? selection->GetSpreadIndex() : -1;
    if (!object || spreadIndex < 0) {
        if (m_rulers->IsTextMode())
            m_rulers->ClearFrameExtent();
        return;
    }
    CPtr<Lettrix::CParaAtts> atts;
    CRect frame;
    {
        const CTextAtt& text = *object->GetTextAttsConst();
        const auto guard = text.Lock();
        const Lettrix::CStory* story = current->GetStory();
        atts = story->GetParagraph(story->GetParagraphIndexAt(current->gbegin().GetIndex()))->GetParaAtts();
        // Wrapping text: the column the caret is in, not the object's bounds, since indents and tabs are
        // measured from its edge. Unwrapped text sizes itself to its lines, and its column says nothing of that.
        if (text.IsWrapping()) {
            const Lettrix::CLayRect column = text.GetColumnRect();
            frame = CRect(LONG(std::floor(column.left)), LONG(std::floor(column.top)), LONG(std::ceil(column.right)),
                          LONG(std::ceil(column.bottom)));
            text.GetTextTransform().ApplyToMaxRect(frame);
        } else {
            frame = object->GetBounds();
        }
    }
    if (!atts)
        return;
    GetSpreadToTileTransform(spreadIndex, false).ApplyToMaxRect(frame);
    frame.NormalizeRect();
    m_rulers->SetFrameExtent(frame);
    m_rulers->SetTextMode(true);
    MarkCaretOnRulers(m_caret.get(), m_rulers.get());
    const std::vector<RulerTabStop> tabs = RulerTabsOf(*atts);
    const Ruler* ruler = m_rulers->GetHorizontalRuler();
    // A drag in progress keeps its own marks until it ends.
    if (ruler && ruler->GetIndentDrag() != Ruler::IndentDrag::None)
        return;
    m_rulers->SetParagraph(atts->Get(Lettrix::ParaIntStartIndent), atts->Get(Lettrix::ParaIntRightIndent),
                           atts->Get(Lettrix::ParaIntFirstIndent), tabs, 0, frame.Width());
}
