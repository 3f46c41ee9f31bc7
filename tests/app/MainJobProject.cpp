/*
 * Helpers in the mainjob namespace build small projects for the main window tests, look up
 * documents, layers and objects, and read or press what the window shows. Lookups report absence
 * through null, -1 or an empty result, so a test can assert on it. The context bar helpers build
 * on one another, from control to widget to usable button to click. Those that click the bar or
 * read the overlay or status text first let the window settle, so they see its current state.
 */
#include "MainJobProject.h"

#include "MainJobGestures.h"

#include "app/CommandBarRows.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "app/VantilStatusBar.h"
#include "document/VantilCmdStack.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/NotificationWindowManager.h"
#include "platform/ui/XTPCommandBars.h"
#include "view/ui/ToolOverlay.h"
#include "view/ui/VantilView.h"

#include <QLabel>
#include <QToolBar>

namespace mainjob {

// Toasts without a label named "title" are skipped, so the list can be shorter than the number of
// toasts.
QStringList ToastTitles(CVantilView& view)
{
    QStringList titles;
    for (QWidget* toast : view.GetNotificationManager()->GetToasts()) {
        if (const auto* title = toast->findChild<QLabel*>(QStringLiteral("title")))
            titles << title->text();
    }
    return titles;
}

// Repeats the menu command until the project has at least count pages, and does nothing if it
// already has. The count is read afresh each round, and a round that adds no page or leaves the
// dialog unanswered returns false, so the loop cannot run forever.
bool InsertPagesUpTo(Gestures& person, CVantilDoc& project, int count)
{
    while (project.GetPageCount() < count) {
        int answered = 0;
        const int before = project.GetPageCount();
        Gestures::AnswerDialogs({Gestures::ClickIn("ok", "insertCount")}, &answered);
        if (!person.ChooseMenu({"Insert", "Page"}) || answered != 1 || project.GetPageCount() <= before)
            return false;
    }
    return true;
}

// Gives null both when no project is open and when there are several.
CVantilDoc* OnlyProject(MivoApplication& app)
{
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    return projects.size() == 1 ? projects.front() : nullptr;
}

// Compares the path as an exact string, so another spelling of the same file is not found.
CVantilDoc* ProjectFrom(MivoApplication& app, const QString& path)
{
    for (CVantilDoc* document : app.GetDocTemplate()->GetDocuments()) {
        if (document->GetPathName() == path)
            return document;
    }
    return nullptr;
}

// Takes whichever layer is current on the first spread, not a fixed layer index.
CPtr<CLayer> FirstLayer(CVantilDoc& project)
{
    const CPtr<CSpread> spread = project.GetSpread(0);
    return spread ? spread->GetCurrentLayer() : nullptr;
}

std::vector<CPtr<CBaseDo>> FirstLayerObjects(CVantilDoc& project)
{
    std::vector<CPtr<CBaseDo>> objects;
    const CPtr<CLayer> layer = FirstLayer(project);
    for (int i = 0; layer && i < layer->GetObjectCount(); ++i)
        objects.push_back(layer->GetObject(i));
    return objects;
}

// -1 means there is no first spread, which keeps that case apart from an empty one, 0.
int FirstSpreadObjectCount(CVantilDoc& project)
{
    const CPtr<CSpread> spread = project.GetSpread(0);
    return spread ? spread->GetObjectCount() : -1;
}

QString NewestStep(CVantilDoc& project)
{
    const OCCmd* step = project.GetCmdStack()->GetUndo(0);
    return step ? step->GetDescription(255) : QString();
}

// Without a fill the shape keeps the brush it was created with.
CPtr<CBaseDo> RectangleShape(const CRect& rect, std::optional<COLORREF> fill)
{
    O2DPolyCurve curve;
    curve.AddRect(rect);
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>(curve);
    if (fill) {
        const OrvexGDI::CFillSolid solid(*fill, QString());
        shape->SetBrushFill(&solid, false, false);
    }
    return CPtr<CBaseDo>(shape.get());
}

CXTPControl* ContextBarControl(CMainFrame& frame, int command)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    return context ? context->GetControls()->FindControl(command) : nullptr;
}

QWidget* ContextBarWidget(CMainFrame& frame, int command)
{
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    CXTPControl* control = ContextBarControl(frame, command);
    QToolBar* bar = context ? context->GetToolBar() : nullptr;
    return control && bar ? bar->widgetForAction(control->GetAction()) : nullptr;
}

// A hidden or disabled button counts as missing, so a click is never sent to one a person could
// not use.
QWidget* ContextBarButton(CMainFrame& frame, int command)
{
    QWidget* button = ContextBarWidget(frame, command);
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

bool ClickContextBarButton(CMainFrame& frame, int command)
{
    Gestures::Settle();
    QWidget* button = ContextBarButton(frame, command);
    if (!button)
        return false;
    ClickWidget(button);
    Gestures::Settle();
    return true;
}

// Counts the overlay pixels that are not fully transparent in a square of side 2 * radius + 1:
// radius 0 tests one pixel, radius 1 nine. Points outside the image, or a missing overlay, add
// nothing, because the bounds test comes before the pixel is read.
int InkAround(CVantilView& view, const QPoint& at, int radius)
{
    Gestures::Settle();
    const QImage overlay = view.GetToolOverlay() ? view.GetToolOverlay()->GetImage() : QImage();
    int ink = 0;
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            ink += overlay.rect().contains(x, y) && qAlpha(overlay.pixel(x, y)) != 0 ? 1 : 0;
    return ink;
}

// Needs ink at all four diagonal points two pixels away: for (50, 40) these are (52, 42), (48,
// 42), (52, 38) and (48, 38). The centre itself is not tested.
bool HandleAt(CVantilView& view, const QPoint& at)
{
    for (const QPoint& off : {QPoint(2, 2), QPoint(-2, 2), QPoint(2, -2), QPoint(-2, -2)}) {
        if (InkAround(view, at + off, 0) == 0)
            return false;
    }
    return true;
}

// Strips every '|' from the status text, so "Drag| to draw" is returned as "Drag to draw".
QString Prompt(MivoApplication& app)
{
    Gestures::Settle();
    CVantilStatusBar* status = app.GetMainFrame() ? app.GetMainFrame()->GetStatusBar() : nullptr;
    return status ? status->GetPaneText(status->CommandToIndex(0)).remove(QLatin1Char('|')) : QString();
}

} // namespace mainjob
