/*
 * Makes the text frame for a drag or click: FrameRect turns the gesture into a rectangle, and
 * CreateObject builds the frame and fits it to that rectangle.
 */
#include "tools/FrameTextMt.h"

#include "document/ObjectDefaults.h"
#include "document/VantilDoc.h"
#include "objects/FrameTextDo.h"
#include "platform/common/OCVersionString.h"
#include "text/TextAtt.h"

namespace {
constexpr unsigned kFrameTextKindName = 1259;   // "Frame Text"
}

CFrameTextMt::CFrameTextMt() : CTextMt(QStringLiteral("CFrameTextMt")) {}
CFrameTextMt::~CFrameTextMt() = default;

QString CFrameTextMt::GetObjectKindName() const
{
    static const QString name = OCVersionString(kFrameTextKindName);
    return name;
}

// Normalising first keeps both sides positive, so the square grows right and down whichever way
// the drag ran: 300 by 100 with Shift becomes 300 by 300.
CRect CFrameTextMt::FrameRect(const CRect& spreadRect, UINT flags, bool click)
{
    CRect rect = spreadRect;
    rect.NormalizeRect();
    if (click)
        return CRect(rect.left, rect.top, rect.left + kDefaultSide, rect.top + kDefaultSide);
    if (flags & MK_SHIFT) {
        if (rect.Width() < rect.Height())
            rect.right = rect.left + rect.Height();
        else
            rect.bottom = rect.top + rect.Width();
    }
    return rect;
}

CPtr<CBaseDo> CFrameTextMt::CreateObject(const CRect& spreadRect, UINT flags, bool click)
{
    const CPtr<CFrameTextDo> frame = MakePtr<CFrameTextDo>(0);
    CVantilDoc* document = GetDocument();
    frame->RemapResources(GetTextRoot());
    CObjectDefaults::Of(document).ApplyTo(frame.get(), true);
    frame->FitShapeToRect(FrameRect(spreadRect, flags, click), O2DLtGeneral());
    // Comes last because the text is fitted to the shape set just before.
    frame->FitTextToFrame();
    return CPtr<CBaseDo>(frame);
}
