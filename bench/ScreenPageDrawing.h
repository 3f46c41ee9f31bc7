#pragma once
// A document's first spread drawn as a drawing view draws it, for the benches that time screen redraws: the grey
// desk, the white page at its place, then the spread in screen-drawing mode at a fixed zoom, with the effect
// rasters cached as on screen. Give a ScreenDrawing engine a BenchPageClient as its client.
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/gdi/AbortFlag.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/ScreenDrawingClient.h"
#include "platform/geom/O2DLtGeneral.h"
#include "render/ClippedModeView.h"
#include "render/DrawContext.h"

#include <QCoreApplication>
#include <QElapsedTimer>

class BenchPageView : public IClippedModeView {
public:
    BenchPageView(CVantilDoc& doc, double scale) : m_doc(doc), m_scale(scale) {}
    bool IsClippedMode() const override { return false; }
    CSpread* GetCurrentSpread() const override { return m_doc.GetSpread(0).get(); }
    CRect GetCurrentPagesRect() const override
    {
        const CSpread* spread = GetCurrentSpread();
        return spread ? spread->GetPagesRect() : CRect();
    }
    int GetRotation() const override { return 0; }
    O2DLtGeneral GetSpreadToScreenTransform() const override { return O2DLtGeneral(m_scale, 0, 0, 0, m_scale, 0); }

private:
    CVantilDoc& m_doc;
    double m_scale;
};

class BenchPageClient : public OrvexGDI::ScreenDrawingClient {
public:
    // screen: the window's size in pixels; page: the page's size in document units, its top left at the origin.
    BenchPageClient(CVantilDoc& doc, double scale, const CSize& screen, const CSize& page)
        : m_doc(doc), m_scale(scale), m_screen(screen), m_page(page), m_view(doc, scale),
          m_desk(MakePtr<OrvexGDI::CGDIBrush>(RGB(128, 128, 128), BYTE(255))),
          m_paper(MakePtr<OrvexGDI::CGDIBrush>(RGB(255, 255, 255), BYTE(255)))
    {
    }
    void RenderBackground(const CPtr<OrvexGDI::IRenderTarget>& target, const CPtr<OrvexGDI::AbortFlag>&) override
    {
        target->DrawRectangle(CRect(-10, -10, m_screen.cx + 10, m_screen.cy + 10), m_desk.get(), nullptr);
        target->DrawRectangle(CRect(0, 0, static_cast<int>(m_page.cx * m_scale), static_cast<int>(m_page.cy * m_scale)),
                              m_paper.get(), nullptr);
    }
    void RenderForeground(const CPtr<OrvexGDI::IRenderTarget>& target, const CPtr<OrvexGDI::AbortFlag>& abort) override
    {
        CPtr<CDrawContext> context = MakePtr<CDrawContext>(target, abort, nullptr);
        context->SetClippedModeView(&m_view);
        context->SetRenderingMode(1);
        target->PushWorldTransform(O2DLtGeneral(m_scale, 0, 0, 0, m_scale, 0));
        m_doc.GetSpread(0)->Render(context.get());
        target->PopWorldTransform();
    }

private:
    CVantilDoc& m_doc;
    double m_scale;
    CSize m_screen;
    CSize m_page;
    BenchPageView m_view;
    CPtr<OrvexGDI::CGDIBrush> m_desk;
    CPtr<OrvexGDI::CGDIBrush> m_paper;
};

// Lets the sub-sampling worker finish what the draws asked for (a minute at most).
inline void SettleBenchSubSampling(CVantilDoc& doc)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        doc.StartSubSampling();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (doc.GetPendingSubSampleCount() == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
            if (doc.GetPendingSubSampleCount() == 0)
                break;
        }
    }
}
