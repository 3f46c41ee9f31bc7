// The drawing view and the text engine: the engine's events carried to the main window, the placement of an
// object's text in the view, and showing a piece of text that a dialog found.
#include "view/ui/VantilView.h"

#include "view/ui/TextEngineEvents.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/FrameTextDo.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/ui/OUIMonitor.h"
#include "platform/ui/WinApp.h"
#include "text/TextAtt.h"
#include "text/TextRangeBox.h"
#include "view/ScrollToShow.h"

#include <QWidget>

#include <cmath>
#include <memory>

namespace {

// Pixels kept between a scrolled-to text and the edge of the window or of the window kept clear.
constexpr int kTextScrollMarginPixels = 16;

// A handle on an engine object for a record: one count of the object is kept until the last copy goes, so
// the receiver reads it safely even when the engine has let go of it meanwhile.
template <class T>
std::shared_ptr<const T> KeepCounted(T* object)
{
    if (!object)
        return nullptr;
    return std::shared_ptr<const T>(object, [kept = CPtr<T>(object)](const T*) {});
}

// A caret position for a record, with its layout kept alive for as long as the record needs it.
std::shared_ptr<const Lettrix::CLayPos> KeepPosition(const Lettrix::CLayPos& position)
{
    struct Kept {
        CPtr<Lettrix::CLayout> layout;
        Lettrix::CLayPos position;
    };
    auto kept = std::make_shared<Kept>(Kept{CPtr<Lettrix::CLayout>(position.GetLayout()), position});
    return std::shared_ptr<const Lettrix::CLayPos>(kept, &kept->position);
}

RECT OutwardRect(const Lettrix::CLayRect& r)
{
    return RECT{LONG(std::floor(r.left)), LONG(std::floor(r.top)), LONG(std::ceil(r.right)), LONG(std::ceil(r.bottom))};
}

void PostTextDraw(HWND frame, const Lettrix::CDrawEvent* event)
{
    using namespace TextEngineEvents;
    if (!event || !event->column)
        return;
    PostTextEngineEvent(frame, std::make_unique<RepaintRecord>(KeepCounted(event->column), OutwardRect(event->rect),
                                                               event->flag));
}

void PostShowCaret(HWND frame, const Lettrix::CShowCaretEvent* event)
{
    using namespace TextEngineEvents;
    if (!event || !event->position)
        return;
    PostTextEngineEvent(frame, std::make_unique<ShowCaretRecord>(KeepPosition(*event->position), event->flag));
}

// The engine's selection may change or go on its thread before the frame reads it: the record keeps a counted
// copy of it as it was when the event came.
void PostTextSelection(HWND frame, const Lettrix::CSelection* selection)
{
    using namespace TextEngineEvents;
    if (!selection)
        return;
    const CPtr<Lettrix::CSelection> copy = selection->Clone();
    PostTextEngineEvent(frame, std::make_unique<SelectionRecord>(Event::ScrollCaretIntoView, KeepCounted(copy.get())));
}

} // namespace

// ---- Text events ----

void CVantilView::AttachTextEvents()
{
    detachTextEvents();
    CVantilDoc* document = GetDocument();
    Lettrix::CRoot* root = document ? document->GetTextRoot() : nullptr;
    const CWnd* main = AfxGetMainWnd();
    if (!root || !main || !main->GetSafeHwnd())
        return;
    // The listeners run on the engine's thread: they take the frame's handle, never the view.
    const HWND frame = main->GetSafeHwnd();
    OCEventRouter& events = root->GetEventRouter();
    events.AddListener(Lettrix::EventId::Draw, this,
                       [frame](void* payload) { PostTextDraw(frame, static_cast<Lettrix::CDrawEvent*>(payload)); });
    events.AddListener(Lettrix::EventId::ShowCaret, this, [frame](void* payload) {
        PostShowCaret(frame, static_cast<Lettrix::CShowCaretEvent*>(payload));
    });
    events.AddListener(Lettrix::EventId::Selection, this, [frame](void* payload) {
        PostTextSelection(frame, static_cast<Lettrix::CSelection*>(payload));
    });
    m_textEventRoot = root;
}

void CVantilView::detachTextEvents()
{
    if (!m_textEventRoot)
        return;
    // A root the document has replaced went with its listeners.
    const CVantilDoc* document = m_listenedDocument ? m_listenedDocument : GetDocument();
    if (document && document->GetTextRoot() == m_textEventRoot)
        m_textEventRoot->GetEventRouter().RemoveListeners(this);
    m_textEventRoot = nullptr;
}

// ---- Text placement ----

O2DLtGeneral CVantilView::GetTextToTileTransform(CBaseDo& object, bool withRotation) const
{
    const CTextAtt* text = object.GetTextAttsConst();
    const CSpread* spread = object.GetSpread();
    const int index = spread ? spread->GetIndex() : -1;
    if (!text || index < 0)
        return O2DLtGeneral();
    O2DLtGeneral transform = text->GetTextTransform();
    transform += GetSpreadToTileTransform(index, withRotation);
    return transform;
}

void CVantilView::QueueTextRedraw(CBaseDo& object, const RECT& layoutRect, int spreadIndex)
{
    const CTextAtt* text = object.GetTextAttsConst();
    if (!text)
        return;
    CRect area(layoutRect);
    text->GetTextTransform().ApplyToMaxRect(area);
    QueueInvalidRect(spreadIndex, area);
    RedrawIfNeeded();
}

CRect CVantilView::textRangeViewRect(const Lettrix::CLogRange& range, CPtr<CBaseDo>* owner)
{
    TextRangeBox found = FindTextRangeBox(range);
    CBaseDo* object = found.text ? dynamic_cast<CBaseDo*>(found.text->GetOwner()) : nullptr;
    // A frame lays its text out when it is drawn; one on a spread not shown yet has to do it now.
    if (auto* frame = dynamic_cast<CFrameTextDo*>(object)) {
        frame->FitTextToFrame();
        found = FindTextRangeBox(range);
    }
    if (owner)
        *owner = object;
    if (!object || !found.box)
        return CRect();
    const RECT box = OutwardRect(*found.box);
    CRect rect(box.left, box.top, box.right, box.bottom);
    GetTextToTileTransform(*object, true).ApplyToMaxRect(rect);
    // A caret is a line: give it a pixel of width so that it counts as an area.
    const LONG pixel = std::max<LONG>(ClientToPaper(CSize(1, 1)).cx, 1);
    if (rect.Width() < pixel)
        rect.right = rect.left + pixel;
    return rect;
}

// The window's place on screen as an area of the paper; empty without a window. Client pixels are those of
// the viewport, where the paper is drawn, not of the frame around it.
CRect CVantilView::keptClearArea(CWnd* window) const
{
    const QWidget* viewport = GetViewport();
    if (!window || !window->GetSafeHwnd() || !viewport)
        return CRect();
    RECT place;
    window->GetWindowRect(&place);
    const QPoint topLeft = viewport->mapFromGlobal(QPoint(place.left, place.top));
    const QPoint bottomRight = viewport->mapFromGlobal(QPoint(place.right, place.bottom));
    CRect area = ClientToPaper(CRect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()));
    area.NormalizeRect();
    return area;
}

void CVantilView::ScrollTextIntoView(const Lettrix::CLogRange& range, CWnd* keepClear)
{
    CPtr<CBaseDo> owner;
    textRangeViewRect(range, &owner);
    const CSpread* spread = owner ? owner->GetSpread() : nullptr;
    const int spreadIndex = spread ? spread->GetIndex() : -1;
    if (spreadIndex >= 0 && !IsSpreadShown(spreadIndex))
        GoToSpread(spreadIndex);

    const CRect area = textRangeViewRect(range);
    if (area.IsRectEmpty())
        return;
    const int margin = ClientToPaper(CSize(kTextScrollMarginPixels, kTextScrollMarginPixels)).cx;
    const CSize scroll = ScrollToShowArea(GetPaperClientRect(), keptClearArea(keepClear), area, std::abs(margin));
    if (scroll.cx || scroll.cy) {
        ScrollBy(scroll, TRUE);
        RedrawIfNeeded();
    }

    // The scroll stops at the paper's edge: what it could not clear, the window kept clear moves away from.
    const CRect after = textRangeViewRect(range);
    if (!keepClear || after.IsRectEmpty() || IsAreaShownClear(GetPaperClientRect(), keptClearArea(keepClear), after))
        return;
    const QWidget* viewport = GetViewport();
    if (!viewport)
        return;
    CRect client = PaperToClient(after);
    client.NormalizeRect();
    const QPoint topLeft = viewport->mapToGlobal(QPoint(client.left, client.top));
    const QPoint bottomRight = viewport->mapToGlobal(QPoint(client.right, client.bottom));
    OUIMoveToAvoid(keepClear, CRect(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()));
}
