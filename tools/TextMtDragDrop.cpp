// The text tools: dragging selected text out of its story and dropping text into the story being edited.
#include "tools/TextMt.h"

#include "commands/StoryCommands.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "platform/common/OCVersionString.h"
#include "platform/textengine/CmdDeleteText.h"
#include "platform/textengine/CmdPaste.h"
#include "platform/textengine/Exporter.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine_ui/ControllerMouse.h"
#include "text/TextAtt.h"
#include "platform/textengine_ui/Caret.h"
#include "view/ui/VantilView.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>

namespace {

constexpr unsigned kTextMtDragTextUndo = 1812;   // "Drag Text"
constexpr int kTextMtStoryEditBefore = 6;
constexpr int kTextMtStoryEditAfter = 7;

// The text being dragged out: where it came from, shifted when a drop into the same story lands before it, so
// that a move deletes what was dragged and not what now stands there.
struct TextMtDraggedText {
    CPtr<CTextAtt> text;
    int begin = 0;
    int end = 0;
};

TextMtDraggedText*& textMtDragged()
{
    static TextMtDraggedText* dragged = nullptr;
    return dragged;
}

// Deletes the dragged text after a move, as part of the undo step the drag opened.
void textMtDeleteDragged(CVantilDoc& document, const TextMtDraggedText& dragged)
{
    CTextAtt& text = *dragged.text;
    document.BroadcastHint(kTextMtStoryEditBefore);
    {
        const auto guard = text.Lock();
        Lettrix::CStory& story = text.GetStory();
        // The dropped text, selected, closes up over the gap; read before the story shrinks under it.
        Lettrix::CSelection* own = text.GetSelection();
        const std::pair<int, int> dropped = own ? std::pair(own->gbegin().GetIndex(), own->gend().GetIndex())
                                                : std::pair(-1, -1);
        const CPtr<Lettrix::CSelection> range = MakePtr<Lettrix::CSelection>(&story);
        range->SetRange(story.gpos(dragged.begin), story.gpos(dragged.end));
        document.DoTextCommand(CPtr<OCCmd>(MakePtr<Lettrix::CCmdDeleteText>(1)), range.get());
        if (own && dropped.first >= dragged.end) {
            const int gap = dragged.end - dragged.begin;
            own->SetRange(story.gpos(dropped.first - gap), story.gpos(dropped.second - gap));
        }
    }
    text.NotifyOwner();
    document.BroadcastHint(kTextMtStoryEditAfter);
}

} // namespace

bool CTextMt::beginTextDragPress(UINT flags, const CPoint& tile)
{
    Lettrix::CRoot* root = GetTextRoot();
    const Lettrix::CSelection* current = GetTextSelection();
    if (!root || !current || current->empty() || (flags & MK_SHIFT) || hasLockedSelection())
        return false;
    syncMouseController();
    CPoint client = tile;
    GetTileToScreenTransform().ApplyTo(client);
    {
        const Lettrix::StoryRootLock lock(*root);
        const std::optional<int> index = m_mouse->PositionAt(client);
        if (!index || !current->Contains(current->GetStory()->gpos(*index)) || *index == current->gend().GetIndex())
            return false;
    }
    m_textDragPress = client;
    return true;
}

void CTextMt::continueTextDragPress(UINT flags, const CPoint& client)
{
    const CPoint press = *m_textDragPress;
    if (!(flags & MK_LBUTTON)) {
        m_textDragPress.reset();
        return;
    }
    const int distance = std::abs(client.x - press.x) + std::abs(client.y - press.y);
    if (distance < QGuiApplication::styleHints()->startDragDistance())
        return;
    m_textDragPress.reset();
    StartTextDrag();
}

void CTextMt::OnLButtonUp(UINT flags, const CPoint& point)
{
    if (!m_textDragPress) {
        CSelectMt::OnLButtonUp(flags, point);
        return;
    }
    // A click in the selected text that never became a drag puts the caret where it was pressed.
    const CPoint press = *m_textDragPress;
    m_textDragPress.reset();
    PlaceCaretAt(ClientToTile(press));
}

bool CTextMt::StartTextDrag()
{
    CVantilView* view = GetView();
    CVantilDoc* document = GetDocument();
    Lettrix::CRoot* root = GetTextRoot();
    CTextAtt* text = GetEditableSelectedText();
    if (!view || !document || !root || !text || !text->IsSelectionCurrent() || !CanRunDrag())
        return false;
    TextMtDraggedText dragged;
    std::unique_ptr<QMimeData> data;
    {
        const Lettrix::StoryRootLock lock(*root);
        const Lettrix::CSelection* current = root->GetCurrentSelection();
        if (!current || current->empty())
            return false;
        data = root->GetExporter().OfferFormats(*current);
        dragged = TextMtDraggedText{CPtr<CTextAtt>(text), current->gbegin().GetIndex(), current->gend().GetIndex()};
    }
    if (!data)
        return false;
    QPointer<QWidget> viewport = view->GetViewport();
    auto* drag = new QDrag(viewport.data());
    drag->setMimeData(data.release());
    Qt::DropAction result = Qt::IgnoreAction;
    {
        // The drop (into this document) and the deletion of a move undo together.
        const CCmdGroupScope group(document, OCVersionString(kTextMtDragTextUndo));
        textMtDragged() = &dragged;
        OuiLettrix::CStoryDropTarget::BeginOwnDrag(drag->mimeData());
        result = RunDrag(*drag, Qt::CopyAction | Qt::MoveAction);
        OuiLettrix::CStoryDropTarget::EndOwnDrag();
        textMtDragged() = nullptr;
        // The drag runs its own event loop: the view, and this tool with it, may have closed meanwhile.
        if (viewport && result == Qt::MoveAction && dragged.text->GetRoot())
            textMtDeleteDragged(*document, dragged);
    }
    drag->deleteLater();
    if (!viewport)
        return true;
    syncMouseController();
    textSelectionChanged();
    return true;
}

// ---- Dropping into the edited text ----

int CTextMt::OnToolDragOver(const QMimeData& data, UINT keyState, const CPoint& point)
{
    Lettrix::CRoot* root = GetTextRoot();
    if (!root || !IsInEditMode())
        return -1;
    const CPoint tile = ClientToTile(point);
    const bool inEdited = isPointInEditedText(tile);
    // While text is edited, the texts on the page take drags: only the edited one takes drops.
    if (!inEdited) {
        setDropCaret(std::nullopt);
        return hitTestText(0, tile) == kHitOtherText ? OuiLettrix::CStoryDropTarget::kEffectNone : -1;
    }
    const int effect = m_dropTarget->OnDragOver(data, *root, keyState,
                                                OuiLettrix::CStoryDropTarget::kEffectCopy |
                                                    OuiLettrix::CStoryDropTarget::kEffectMove,
                                                point);
    std::optional<int> index;
    if (effect != OuiLettrix::CStoryDropTarget::kEffectNone) {
        const Lettrix::StoryRootLock lock(*root);
        index = m_dropTarget->GetPos(point);
    }
    if (!index || !dropPositionAllowed(*index)) {
        setDropCaret(std::nullopt);
        return OuiLettrix::CStoryDropTarget::kEffectNone;
    }
    setDropCaret(index);
    return effect;
}

void CTextMt::OnToolDragLeave()
{
    setDropCaret(std::nullopt);
    m_dropTarget->OnDragLeave();
}

bool CTextMt::OnToolDrop(const QMimeData& data, int effect, const CPoint& point)
{
    setDropCaret(std::nullopt);
    Lettrix::CRoot* root = GetTextRoot();
    return root && m_dropTarget->OnDrop(data, *root, effect, point) != OuiLettrix::CStoryDropTarget::kEffectNone;
}

void CTextMt::setDropCaret(std::optional<int> index)
{
    if (index == m_dropCaret)
        return;
    m_dropCaret = index;
    if (CVantilView* view = GetView())
        view->GetCaret().Restart();
}

O2DLtGeneral CTextMt::GetLtColumnToDevice(const Lettrix::CColumn& column) const
{
    CTextAtt* text = GetEditableSelectedText();
    return text && text->GetColumn(0) == &column ? GetColumnToClientTransform(*text) : O2DLtGeneral();
}

Lettrix::CColumn* CTextMt::GetDropTargetColumn(const CPoint&) const
{
    CTextAtt* text = GetEditableSelectedText();
    return IsInEditMode() && text && text->IsSelectionCurrent() ? text->GetColumn(0) : nullptr;
}

bool CTextMt::dropPositionAllowed(int index) const
{
    // Onto the selected text itself, or just after it, a drop changes nothing.
    const Lettrix::CSelection* current = GetTextSelection();
    if (!current)
        return false;
    if (current->empty())
        return true;
    return index < current->gbegin().GetIndex() || index > current->gend().GetIndex();
}

int CTextMt::DoDrop(const QMimeData& data, int effect, const CPoint& point)
{
    Lettrix::CRoot* root = GetTextRoot();
    CTextAtt* text = GetEditableSelectedText();
    Lettrix::CSelection* current = GetTextSelection();
    if (!root || !text || !current || !text->IsSelectionCurrent() || hasLockedSelection())
        return OuiLettrix::CStoryDropTarget::kEffectNone;
    int before = 0;
    int at = 0;
    {
        const auto guard = text->Lock();
        text->Compose();
        const std::optional<int> index = m_dropTarget->GetPos(point);
        if (!index || !dropPositionAllowed(*index))
            return OuiLettrix::CStoryDropTarget::kEffectNone;
        at = *index;
        before = text->GetStory().GetClientGlyphCount();
        current->SetCaret(current->GetStory()->gpos(at));
    }
    const CPtr<Lettrix::CCmdPaste> paste = MakePtr<Lettrix::CCmdPaste>(nullptr, &data);
    paste->SetIsSelectNewText(true);
    ApplyTextCommand(CPtr<Lettrix::CCmd>(paste.get()));
    int added = 0;
    {
        const auto guard = text->Lock();
        added = text->GetStory().GetClientGlyphCount() - before;
    }
    // Data the importer refused (too large, damaged) inserted nothing.
    if (added <= 0)
        return OuiLettrix::CStoryDropTarget::kEffectNone;
    // Text dragged out of this story from after the drop now stands further on.
    if (TextMtDraggedText* dragged = textMtDragged(); dragged && dragged->text.get() == text && at <= dragged->begin) {
        dragged->begin += added;
        dragged->end += added;
    }
    return effect;
}
