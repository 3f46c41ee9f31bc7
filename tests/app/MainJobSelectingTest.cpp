// Selecting changes nothing: in the real main window an ellipse drawn with the quick-shape key, then every kind
// of quick shape, a text, a photo and a group are each clicked with the select tool. No click records an undo
// step or changes an object, and the project saved afterwards holds exactly the bytes it held before (but for the
// summary, which records each save's time and count). The photo
// lies over a rectangle: a click on it selects the photo, the topmost object under the pointer. A group is
// entered and left in solo mode with the bar that goes with it.
#include "MainJobGestures.h"

#include "platform/ui/MDIChildWnd.h"
#include "MainJobProject.h"
#include "support/SolidPng.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "attributes/QuickShapeInfo.h"
#include "commands/SoloModeManager.h"
#include "dialogs/SoloModeDialog.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/QShapeDo.h"
#include "panes/ApplicationDockFarm.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCUnit.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/FlexiDlgButton.h"
#include "platform/ui/OUIStripCtrl.h"
#include "view/ui/ToolOverlay.h"
#include "view/ui/VantilView.h"
#include "MainJobDirectEdit.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace {

// A point of the object's outline on the spread, where a click hits it whatever its inside is.
std::optional<CPoint> SelectingJobOutlinePoint(CBaseDo& object)
{
    O2DOutline outline;
    object.GetFlatOutline(outline, 100);
    for (int i = 0; i < outline.GetSize(); ++i) {
        const O2DPolyPolygon& polygons = outline.GetAt(i);
        for (int j = 0; j < polygons.GetPolyCount(); ++j) {
            const O2DArrayPoint polygon = polygons.GetPolyAt(j);
            if (!polygon.IsEmpty())
                return polygon.GetAt(0);
        }
    }
    return std::nullopt;
}

// Every entry of a saved project, by name.
std::map<QString, QByteArray> SelectingJobEntries(const QString& path)
{
    std::map<QString, QByteArray> entries;
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path))
        return entries;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        QString name;
        QByteArray bytes;
        if (archive.FindFile(i, &name) && archive.Extract(bytes, name))
            entries[name] = bytes;
    }
    return entries;
}

// How many pixels of the view's tool overlay carry any ink.
int SelectingJobOverlayInk(CVantilView& view)
{
    mainjob::Gestures::Settle();
    const QImage overlay = view.GetToolOverlay() ? view.GetToolOverlay()->GetImage() : QImage();
    int ink = 0;
    for (int y = 0; y < overlay.height(); ++y)
        for (int x = 0; x < overlay.width(); ++x)
            ink += qAlpha(overlay.pixel(x, y)) != 0 ? 1 : 0;
    return ink;
}

QString SelectingJobPhoto(const QTemporaryDir& dir)
{
    return SaveSolidPng(dir.filePath(QStringLiteral("photo.png")), 90, 60, qRgb(200, 60, 40));
}

} // namespace

TEST(MainJob, SelectingAnyObjectRecordsNothingAndTheSavedProjectKeepsItsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photoPath = SelectingJobPhoto(dir);
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    // Panes an earlier test showed stay in the dock layout of this test program; the clicks below are measured
    // against the view of the first start's layout.
    ASSERT_NE(app.GetMainFrame()->GetDockFarm(), nullptr);
    app.GetMainFrame()->GetDockFarm()->ResetLayout();
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    const long checks = OCAssertFailureCount();

    // An ellipse dragged out with L, then Escape, V and a click on its outline.
    person.PressKeyInView(Qt::Key_L);
    person.DragOnPage(person.OnPage(0.05, 0.05), person.OnPage(0.2, 0.15));
    std::vector<CPtr<CBaseDo>> drawn = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(drawn.size(), 1u);
    const CPtr<CQShapeDo> ellipse = drawn.front().Cast<CQShapeDo>();
    ASSERT_NE(ellipse, nullptr);
    ASSERT_EQ(ellipse->GetShapeType(), 1);
    OCUnit enclosedBefore;
    ellipse->GetHandleAsUnit(0, enclosedBefore);
    person.PressKeyInView(Qt::Key_Escape);
    person.PressKeyInView(Qt::Key_V);
    const int afterEllipse = project->GetCmdStack()->UndoSize();
    const std::optional<CPoint> onEllipse = SelectingJobOutlinePoint(*ellipse);
    ASSERT_TRUE(onEllipse);
    person.ClickOnPage(person.OnSpread(*onEllipse));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    EXPECT_EQ(project->GetSelection()->GetObjects().front(), CPtr<CBaseDo>(ellipse));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), afterEllipse) << "selecting the ellipse recorded a step";
    OCUnit enclosedAfter;
    ellipse->GetHandleAsUnit(0, enclosedAfter);
    EXPECT_EQ(enclosedAfter.GetValue(), enclosedBefore.GetValue()) << "the ellipse is still whole";
    person.PressKeyInView(Qt::Key_Escape);

    // Every other kind of quick shape, in a grid below it, each placed as a new object.
    const CPtr<CSpread> spread = project->GetSpread(0);
    const CRect page = spread->GetPage(0)->GetRect();
    constexpr int kColumns = 9;
    for (int type = 0; type < CQuickShapeInfo::kTypeCount; ++type) {
        if (type == 1)
            continue;
        const int cell = type < 1 ? type : type - 1;
        const LONG w = std::min(page.Width(), page.Height()) / 20;
        const LONG left = page.left + page.Width() / 20 + (cell % kColumns) * w * 3 / 2;
        const LONG top = page.top + page.Height() / 5 + (cell / kColumns) * w * 3 / 2;
        const CPtr<CQShapeDo> shape = MakePtr<CQShapeDo>();
        shape->SetShapeType(type);
        shape->FitShapeToRect(CRect(left, top, left + w, top + w), O2DLtGeneral());
        shape->ResetHandles(-1);
        view->InsertNewObject(project, CPtr<CBaseDo>(shape), QString(), nullptr, false, false);
    }
    ASSERT_EQ(int(mainjob::FirstLayerObjects(*project).size()), CQuickShapeInfo::kTypeCount);

    // A text typed onto the page, a rectangle with a photo placed over it, and two shapes grouped.
    person.TypeNewTextOnPage(person.OnPage(0.1, 0.8), QStringLiteral("Hello"));
    person.PressKeyInView(Qt::Key_Escape);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.55, 0.75), person.OnPage(0.9, 0.95)));
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    ASSERT_EQ(answered, 1);
    person.ClickOnPage(person.OnPage(0.6, 0.8));
    CPtr<CBaseDo> photo;
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(*project))
        if (object.Cast<CNewBitmapDo>())
            photo = object;
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    const std::vector<CPtr<CBaseDo>> beforeGroup = mainjob::FirstLayerObjects(*project);
    project->GetSelection()->RemoveAll();
    project->GetSelection()->AddObjectOnSpread(beforeGroup[2], 0);
    project->GetSelection()->AddObjectOnSpread(beforeGroup[3], 0);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Group"}));
    CPtr<CBaseDo> group;
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(*project))
        if (object.Cast<CGroupDo>())
            group = object;
    ASSERT_NE(group, nullptr);
    person.PressKeyInView(Qt::Key_Escape);

    const QString savedPath = dir.filePath(QStringLiteral("selecting.mivo"));
    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(savedPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Save As"}));
    ASSERT_EQ(answered, 1);
    const std::map<QString, QByteArray> saved = SelectingJobEntries(savedPath);
    ASSERT_FALSE(saved.empty());
    const int steps = project->GetCmdStack()->UndoSize();

    // The photo first: a click on it selects it, not the rectangle under it.
    const CRect photoBounds = photo->GetBounds();
    person.ClickOnPage(person.OnSpread(photoBounds.CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    EXPECT_EQ(project->GetSelection()->GetObjects().front(), photo) << "the topmost object is hit first";
    person.PressKeyInView(Qt::Key_Escape);

    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(*project)) {
        SCOPED_TRACE(object->GetTypeName().toStdString());
        const std::optional<CPoint> at = object == photo ? std::optional<CPoint>(photoBounds.CenterPoint())
                                                          : SelectingJobOutlinePoint(*object);
        ASSERT_TRUE(at);
        person.ClickOnPage(person.OnSpread(*at));
        ASSERT_EQ(project->GetSelection()->GetCount(), 1);
        EXPECT_EQ(project->GetSelection()->GetObjects().front(), object);
        EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps) << "selecting recorded a step";
        person.PressKeyInView(Qt::Key_Escape);
    }
    EXPECT_FALSE(project->IsModified());

    // Saved again: every entry of the project holds the bytes it held, but for the summary, which records the
    // save itself (its time and count).
    ASSERT_TRUE(person.ChooseMenu({"File", "Save"}));
    const std::map<QString, QByteArray> again = SelectingJobEntries(savedPath);
    EXPECT_EQ(again.size(), saved.size());
    for (const auto& [name, bytes] : saved) {
        if (name == QStringLiteral("summary.xml"))
            continue;
        SCOPED_TRACE(name.toStdString());
        const auto found = again.find(name);
        ASSERT_NE(found, again.end());
        EXPECT_TRUE(found->second == bytes);
    }
    EXPECT_EQ(OCAssertFailureCount(), checks);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// What the select tool drew for a selection goes with it: a photo selected on the first page leaves no outline
// once Page Down shows the second page (nor after Escape there), and two rectangles selected together leave
// neither handles nor their "Group" button once Delete has taken them away.
TEST(MainJob, TheSelectionsOutlineHandlesAndButtonsGoWithTheSelection)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photoPath = SelectingJobPhoto(dir);
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ClickIn("ok", "insertCount")}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Page"}));
    ASSERT_EQ(answered, 1);
    ASSERT_GE(project->GetSpreadCount(), 2);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    while (view->GetCurrentSpreadIndex() > 0) {
        const int at = view->GetCurrentSpreadIndex();
        person.PressKeyInView(Qt::Key_PageUp);
        ASSERT_LT(view->GetCurrentSpreadIndex(), at);
    }

    answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    ASSERT_EQ(answered, 1);
    person.ClickOnPage(person.OnPage(0.3, 0.3));
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    const CPtr<CBaseDo> photo = mainjob::FirstLayerObjects(*project).empty() ? nullptr : mainjob::FirstLayerObjects(*project).back();
    ASSERT_NE(photo, nullptr);
    person.ClickOnPage(person.OnSpread(photo->GetBounds().CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    EXPECT_GT(SelectingJobOverlayInk(*view), 0) << "the selected photo is outlined";

    person.PressKeyInView(Qt::Key_PageDown);
    ASSERT_EQ(view->GetCurrentSpreadIndex(), 1);
    EXPECT_EQ(SelectingJobOverlayInk(*view), 0) << "the first page's outline is left on the second";
    person.PressKeyInView(Qt::Key_Escape);
    EXPECT_EQ(SelectingJobOverlayInk(*view), 0);
    person.PressKeyInView(Qt::Key_PageUp);
    ASSERT_EQ(view->GetCurrentSpreadIndex(), 0);

    // Two rectangles side by side, taken together by a marquee: handles round both, and the Group button.
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.7), person.OnPage(0.3, 0.8)));
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.5, 0.7), person.OnPage(0.7, 0.8)));
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.PressKeyInView(Qt::Key_Escape);
    person.DragOnPage(person.OnPage(0.05, 0.65), person.OnPage(0.75, 0.85));
    ASSERT_EQ(project->GetSelection()->GetCount(), 2);
    EXPECT_GT(SelectingJobOverlayInk(*view), 0);
    person.PressKeyInView(Qt::Key_Delete);
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    EXPECT_EQ(SelectingJobOverlayInk(*view), 0) << "handles or buttons of the deleted rectangles are left";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The rotate tool is chosen from Tools > Tool Select like every other tool: a drag on a corner of the selected
// rectangle turns it about its centre as one undo step, and undo turns it back.
TEST(MainJob, TheRotateToolFromTheMenuTurnsTheSelectionByACorner)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.3, 0.3), person.OnPage(0.6, 0.5)));
    CSelection* selection = project->GetSelection();
    ASSERT_EQ(selection->GetCount(), 1);
    const CPtr<CBaseDo> rectangle = selection->GetObjects().front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rotate"}));
    ASSERT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CRotateMt")));
    ASSERT_EQ(selection->GetCount(), 1) << "the rotate tool works on the selection it finds";
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    const QPoint centre = person.OnSpread(bounds.CenterPoint());
    const QPoint corner = person.OnSpread(CPoint(bounds.right, bounds.top));
    // A quarter turn about the centre: the corner's offset from the centre turned by 90 degrees.
    const QPoint offset = corner - centre;
    const QPoint turned = centre + QPoint(-offset.y(), offset.x());
    const int steps = project->GetCmdStack()->UndoSize();
    person.DragOnPage(corner, turned);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_NE(rectangle->GetRotationAngle(), 0);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rectangle->GetRotationAngle(), 0);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Solo mode as a person uses it: a group of two rectangles clicked on the page and Tools > Miscellaneous > Start
// Solo bring up the "Solo Mode" bar in the view's corner with one thumbnail; a rectangle of the group clicked and
// the bar's Solo button enter it as a second level with a second thumbnail; the first thumbnail leaves solo mode,
// the group stands as it was and the bar goes away.
TEST(MainJob, TheSoloBarEntersAndLeavesLevelsOfAGroup)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CRect page = project->GetSpread(0)->GetPagesRect();
    const CRect left(page.left + page.Width() / 8, page.top + page.Height() / 4, page.left + page.Width() * 3 / 8,
                     page.top + page.Height() / 2);
    const CRect right(page.left + page.Width() / 2, page.top + page.Height() / 4, page.left + page.Width() * 3 / 4,
                      page.top + page.Height() / 2);
    const CPtr<CBaseDo> first = mainjob::RectangleShape(left, RGB(200, 40, 40));
    const CPtr<CBaseDo> second = mainjob::RectangleShape(right, RGB(40, 40, 200));
    std::vector<CPtr<CBaseDo>> children{first, second};
    const CPtr<CBaseDo> group(MakePtr<CGroupDo>(children, CContainerDo::TypePlain));
    mainjob::EditDirectly(*project, [&] { project->AddObject(group, 0); });
    mainjob::Gestures::Settle();

    person.ClickOnPage(person.OnSpread(left.CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_EQ(project->GetSelection()->GetChild(0).get(), group.get());
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Miscellaneous", "Start Solo"}));
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsSoloModeActive());
    CSoloModeDialog* bar = view->GetSoloModeDialog();
    QWidget* window = bar ? bar->GetWidget() : nullptr;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Solo Mode"));
    const QRect viewRect(view->GetWidget()->mapToGlobal(QPoint(0, 0)), view->GetWidget()->size());
    EXPECT_TRUE(viewRect.contains(window->frameGeometry())) << "in the view's corner";
    OUIStripCtrl* strip = bar->GetStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetItemCount(false), 1);
    ASSERT_NE(bar->GetSoloButton(), nullptr);
    EXPECT_FALSE(bar->GetSoloButton()->isEnabled()) << "nothing is selected inside the group yet";

    // Another project's window in front takes the bar off the screen; back on this project it shows again,
    // still in solo mode.
    CWnd* soloFrame = app.GetMainFrame()->MDIGetActive();
    ASSERT_NE(soloFrame, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"File", "New"}));
    mainjob::Gestures::Settle();
    ASSERT_NE(app.GetMainFrame()->MDIGetActive(), soloFrame);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(view->IsSoloModeActive());
    app.GetMainFrame()->MDIActivate(soloFrame);
    mainjob::Gestures::Settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(view->IsSoloModeActive());
    EXPECT_EQ(person.View(), view);

    // Inside the group a click selects one rectangle; the bar's Solo enters it.
    person.ClickOnPage(person.OnSpread(right.CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    EXPECT_EQ(project->GetSelection()->GetChild(0).get(), second.get());
    mainjob::Gestures::Settle();
    ASSERT_TRUE(bar->GetSoloButton()->isEnabled());
    mainjob::ClickWidget(bar->GetSoloButton());
    mainjob::Gestures::Settle();
    EXPECT_EQ(view->GetSoloMode()->GetLevelCount(), 2);
    EXPECT_EQ(strip->GetItemCount(false), 2);
    EXPECT_TRUE(bar->GetUnsoloButton()->isEnabled());

    // The first thumbnail leaves solo mode: the rectangle entered alone goes back into the group.
    mainjob::ClickWidget(strip, strip->GetItemRect(0, false).center());
    mainjob::Gestures::Settle();
    EXPECT_FALSE(view->IsSoloModeActive());
    EXPECT_EQ(strip->GetItemCount(false), 0);
    const QDeadlineTimer cap(20000);
    while (window->isVisible() && !cap.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(window->isVisible());
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    auto* kept = dynamic_cast<CContainerDo*>(objects[0].get());
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->GetCount(), 2);
    EXPECT_EQ(kept->GetChild(1).get(), second.get());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Deleting inside a group edited alone: a group of two rectangles entered with Tools > Miscellaneous > Start Solo,
// one rectangle clicked and the Delete key pressed take that rectangle only; the group stands with the other one
// and solo mode goes on inside it. Undo brings the rectangle back into the group. With the layer locked from
// Arrange > Layers, Edit > Paste says why nothing is pasted and adds nothing.
TEST(MainJob, TheDeleteKeyInsideASoloGroupKeepsTheGroupAndNothingIsPastedOntoALockedLayer)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CRect page = project->GetSpread(0)->GetPagesRect();
    const CRect left(page.left + page.Width() / 8, page.top + page.Height() / 4, page.left + page.Width() * 3 / 8,
                     page.top + page.Height() / 2);
    const CRect right(page.left + page.Width() / 2, page.top + page.Height() / 4, page.left + page.Width() * 3 / 4,
                      page.top + page.Height() / 2);
    const CPtr<CBaseDo> first = mainjob::RectangleShape(left, RGB(200, 40, 40));
    const CPtr<CBaseDo> second = mainjob::RectangleShape(right, RGB(40, 40, 200));
    std::vector<CPtr<CBaseDo>> children{first, second};
    const CPtr<CBaseDo> group(MakePtr<CGroupDo>(children, CContainerDo::TypePlain));
    mainjob::EditDirectly(*project, [&] { project->AddObject(group, 0); });
    mainjob::Gestures::Settle();

    person.ClickOnPage(person.OnSpread(left.CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Miscellaneous", "Start Solo"}));
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsSoloModeActive());
    person.ClickOnPage(person.OnSpread(right.CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_EQ(project->GetSelection()->GetChild(0).get(), second.get());

    person.PressKeyInView(Qt::Key_Delete);
    std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].get(), group.get()) << "the group edited alone is not dissolved";
    auto* kept = dynamic_cast<CContainerDo*>(group.get());
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->GetCount(), 1);
    EXPECT_EQ(kept->GetChild(0).get(), first.get());
    EXPECT_TRUE(view->IsSoloModeActive());
    EXPECT_EQ(view->GetSoloMode()->GetSoloContainer().get(), kept);
    ASSERT_TRUE(person.ChooseMenuItem({QStringLiteral("Edit")},
                                      [](const QString& text) { return text.startsWith(QStringLiteral("Undo ")); }));
    EXPECT_EQ(kept->GetCount(), 2);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Miscellaneous", "End Solo"}));
    mainjob::Gestures::Settle();
    EXPECT_FALSE(view->IsSoloModeActive());
    objects = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].get(), group.get());

    person.ClickOnPage(person.OnSpread(left.CenterPoint()));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Copy"}));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Layers", "Layer Locked"}));
    const int steps = project->GetCmdStack()->UndoSize();
    {
        OCScopedResponder refusal({IDOK});
        ASSERT_TRUE(person.ChooseMenu({"Edit", "Paste"}));
        ASSERT_EQ(refusal->Asked().size(), 1u);
        EXPECT_TRUE(refusal->Asked().front().text.startsWith(QStringLiteral("Operation cannot be completed.")));
    }
    EXPECT_EQ(mainjob::FirstLayerObjects(*project).size(), 1u);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Arrow keys move the selection: once they have moved it, its handles are drawn where it now stands and none is
// left where it stood before.
TEST(MainJob, HandlesFollowASelectionTheArrowKeysMove)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.3, 0.3), person.OnPage(0.6, 0.5)));
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    const CPtr<CBaseDo> box = mainjob::FirstLayerObjects(*project).empty() ? nullptr : mainjob::FirstLayerObjects(*project).back();
    ASSERT_NE(box, nullptr);
    person.ClickOnPage(person.OnSpread(box->GetBounds().CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    CVantilView& view = *person.View();
    const auto corner = [&] { return person.OnSpread(box->GetBounds().TopLeft()); };
    const QPoint before = corner();
    const QPoint beforeSide = person.OnSpread(CPoint(box->GetBounds().left, box->GetBounds().CenterPoint().y));
    ASSERT_TRUE(mainjob::HandleAt(view, before)) << "a handle at the corner before the move";
    for (int i = 0; i < 40 && corner().x() < before.x() + 20; ++i)
        person.PressKeyInView(Qt::Key_Right);
    const QPoint after = corner();
    ASSERT_GE(after.x(), before.x() + 20) << "the arrow keys moved the rectangle";
    EXPECT_TRUE(mainjob::HandleAt(view, after)) << "a handle at the corner after the move";
    EXPECT_EQ(mainjob::InkAround(view, before, 3), 0) << "the corner's handle is left where it was";
    EXPECT_EQ(mainjob::InkAround(view, beforeSide, 3), 0) << "the side's handle is left where it was";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
