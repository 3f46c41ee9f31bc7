#pragma once
// A drawing view of 400 by 300 pixels, offscreen, on a document of one landscape page of 10 by 8 inches, with
// what the rendering tests ask of it: serving events, waiting for the passes, and where a page point shows.
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCInUIThread.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <memory>

struct CRenderedViewFixture {
    // startHidden: the view is made hidden, as a project window is while its file opens.
    explicit CRenderedViewFixture(bool startHidden = false)
    {
        OCInUIThreadInit();
        CPtr<CSpread> spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        spread->SetDocument(&doc);
        spread->AttachLayers();
        doc.SetNotReady(false);   // as after a page model was applied: the document may be drawn
        view = std::make_unique<CVantilView>();
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), startHidden ? 0 : WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        ServeEvents(20);
        view->OnInitialUpdate();
        ServeEvents(20);
    }
    ~CRenderedViewFixture()
    {
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
    }
    CRenderedViewFixture(const CRenderedViewFixture&) = delete;
    CRenderedViewFixture& operator=(const CRenderedViewFixture&) = delete;

    static void ServeEvents(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        } while (timer.elapsed() < ms);
    }
    CViewRenderer& Renderer() const { return *view->GetRenderer(); }
    CRenderSchedule& Schedule() const { return Renderer().Schedule(); }
    // Serves events until no pass runs and the whole client area is current.
    bool WaitUntilRendered() const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (Schedule().GetState() == CRenderSchedule::State::Idle && !Schedule().NeedsRedraw())
                return true;
        }
        return false;
    }
    // Serves events until a pass has been shown after `presented` passes (PresentedPasses() read before the
    // change that asks for it) and the whole client area is current. The time limit only keeps a broken view
    // from hanging the run; a busy machine never comes near it.
    int PresentedPasses() const { return Schedule().GetPresentedPassCount(); }
    bool WaitForPassAfter(int presented) const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 120000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (PresentedPasses() > presented && Schedule().GetState() == CRenderSchedule::State::Idle &&
                !Schedule().NeedsRedraw())
                return true;
        }
        return false;
    }
    QImage Picture() const { return view->GetViewport()->grab().toImage(); }
    QPoint ScreenPointOf(const CPoint& spreadPoint) const
    {
        CPoint point = spreadPoint;
        view->GetSpreadToScreenTransform(0, true).ApplyTo(point);
        return QPoint(point.x, point.y);
    }
    QPoint PageCentreOnScreen() const { return ScreenPointOf(CPoint(360000, 288000)); }

    CVantilDoc doc;
    std::unique_ptr<CVantilView> view;
};
