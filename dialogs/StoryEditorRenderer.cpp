/*
 * Paints the edit area into a local image and copies it to the painter at the end. The order gives
 * the layering: background, then selection highlight, then text on top. The story's root stays
 * locked while its layout is read.
 */
#include "dialogs/StoryEditorRenderer.h"

#include "platform/gdi/BrushSession.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/gdi/TransformSession.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine_ui/TextSelectionHighlighter.h"
#include "platform/ui/EditCtrl.h"
#include "text/TextRunRenderer.h"

#include <QPainter>

#include <mutex>
#include <optional>

namespace {

// The highlight under selected text: the system's selection blue, half covering.
constexpr COLORREF kStoryEditorHighlight = RGB(51, 153, 255);
constexpr BYTE kStoryEditorHighlightAlpha = 96;

} // namespace

void CStoryEditorRenderer::Render(QPainter& dc, const CRect& rect, OuiLettrix::CEditCtrl& ctrl)
{
    OrvexGDI::CLocalScreenRC rc(rect);
    if (!rc.HasImage())
        return;
    const O2DLtGeneral transform = ctrl.GetTransform();
    Lettrix::CStory* story = ctrl.GetStory();
    // Optional because the control may have no story, or the story no root; drawing then goes on
    // without a lock.
    std::optional<std::unique_lock<std::recursive_mutex>> lock;
    if (Lettrix::CRoot* root = story ? story->GetRoot() : nullptr)
        lock.emplace(root->GetLock());
    CPlainTextRenderer text(rc, &transform);
    text.FillBackground();
    const Lettrix::CSelection& selection = ctrl.GetSelection();
    // The transform, null pen and brush sessions last only for this block, and the null pen keeps
    // outlines off the highlight.
    if (!selection.empty() && ctrl.GetLayout()) {
        OrvexGDI::CTransformSession place(rc, transform);
        OrvexGDI::CPenSession pen(rc, CGDIPen::GetNull());
        OrvexGDI::CBrushSession brush(rc, MakePtr<CGDIBrush>(kStoryEditorHighlight, kStoryEditorHighlightAlpha));
        OuiLettrix::CTextSelectionHighlighter highlighter(rc);
        highlighter.VisitRange(*ctrl.GetLayout(), selection.gbegin().GetIndex(), selection.gend().GetIndex());
    }
    if (Lettrix::CColumn* column = ctrl.GetColumn())
        text.VisitColumn(*column);
    // The image is complete, so the lock is released before the copy to the screen and held no
    // longer than needed.
    lock.reset();
    rc.UpdateDC(dc);
}
