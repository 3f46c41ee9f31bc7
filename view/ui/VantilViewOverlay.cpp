// The drawing view's tool overlay: the bitmap the current tool draws its feedback into and the preview its
// worker renders, both laid over the back buffer when the view paints.
#include "view/ui/VantilView.h"
#include "view/ui/VnOleDropTarget.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/textengine_ui/Caret.h"
#include "view/ui/TextRulerCaret.h"
#include "view/ui/ToolOverlay.h"
#include "view/ui/ViewRenderer.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <mutex>

OrvexGDI::CAlphaBitmapRC* CVantilView::GetLockedToolOverlayRC()
{
    if (!m_toolOverlay)
        m_toolOverlay = std::make_unique<CToolOverlay>();
    return m_toolOverlay->Lock(GetClientSize());
}

OuiLettrix::CCaret& CVantilView::GetCaret()
{
    if (!m_caret)
        m_caret = std::make_unique<OuiLettrix::CCaret>([this] {
            PaintFromBackBuffer(false);
            // The caret moved, showed or hid: the rulers' mark follows it.
            MarkCaretOnRulers(m_caret.get(), m_rulers.get());
        });
    return *m_caret;
}

void CVantilView::UnlockToolOverlayRC()
{
    if (m_toolOverlay)
        m_toolOverlay->Unlock();
}

void CVantilView::PaintFromBackBuffer(bool now)
{
    QWidget* viewport = GetViewport();
    if (!viewport)
        return;
    if (now)
        viewport->repaint();
    else
        viewport->update();
}

void CVantilView::paintToolLayers(QPainter& painter)
{
    if (m_mouseTool) {
        // The preview bitmap is kept alive by its reference while it is drawn, whatever the worker does.
        CPtr<OrvexGDI::CLtBitmap> preview;
        {
            std::lock_guard lock(m_mouseTool->GetPreviewLock());
            preview = m_mouseTool->GetPreviewObject1();
        }
        if (preview && preview->IsValid())
            painter.drawImage(QPoint(0, 0), preview->ToImage());
    }
    if (m_toolOverlay)
        m_toolOverlay->PaintOver(painter);
    if (m_dropTarget)
        m_dropTarget->PaintFeedback(painter);
    if (m_caret)
        m_caret->Paint(painter);
    if (m_mouseTool)
        m_mouseTool->PaintXorReadout(painter);
}

void CVantilView::ShowToolContextBar(IViewMouseTool* tool, bool force)
{
    if (!tool || !tool->CanShowContextBar())
        return;
    if (tool == m_contextBarTool && !force)
        return;
    // While a script drives the program nobody sees the window: the bar is built once the script lets the event
    // loop run again, for the tool then current, rather than torn down and built again at every scripted step.
    if (CViewRenderer::IsScreenDrawingSuspended()) {
        deferContextBar();
        return;
    }
    buildContextBar(tool);
}

void CVantilView::deferContextBar()
{
    if (m_contextBarDeferred)
        return;
    m_contextBarDeferred = true;
    QTimer::singleShot(0, GetWidget(), [this] {
        m_contextBarDeferred = false;
        if (m_mouseTool && m_mouseTool->CanShowContextBar() && IsActiveView(this))
            buildContextBar(m_mouseTool);
    });
}

void CVantilView::buildContextBar(IViewMouseTool* tool)
{
    tool->ClearContextBar();
    tool->BuildContextBar();
    tool->OnContextBarBuilt();
    m_contextBarTool = tool;
}
