// A photo made into a 3D decoupage sheet in the real main window: Tools > Tool Select > Decoupage converts the
// selected photo as one step and says so in a toast, the context bar's Shadow button edits the sheet, Layout For
// Print appends the layers to the project as one step that Ctrl+Z takes back, and its New choice lays them out in
// a new project set up by the page setup.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/CommandBarRows.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "commandtargets/DecoupageCommandTarget.h"
#include "commandtargets/DecoupageLayoutQuestion.h"
#include "platform/ui/NotificationWindowManager.h"
#include "decor/DecoupageDrawObject.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/XTPCommandBars.h"
#include "support/VerifyRecorder.h"
#include "tools/DecoupageMouseTool.h"
#include "view/ui/ToolOverlay.h"
#include "view/ui/VantilView.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QImage>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr int kDecoupageSelectTool = 32786;

QString WriteDecoupagePhoto(const QTemporaryDir& dir)
{
    QImage photo(120, 80, QImage::Format_RGB32);
    photo.fill(QColor(200, 60, 40));
    constexpr int kDotsPerMetreAt96Dpi = 3780;
    photo.setDotsPerMeterX(kDotsPerMetreAt96Dpi);
    photo.setDotsPerMeterY(kDotsPerMetreAt96Dpi);
    const QString path = dir.filePath(QStringLiteral("decoupage.png"));
    return photo.save(path) ? path : QString();
}

// The context bar's button of the command shows something a person can read: its caption or its icon.
bool ContextBarButtonShowsSomething(CMainFrame& frame, int command)
{
    auto* button = qobject_cast<QToolButton*>(mainjob::ContextBarWidget(frame, command));
    if (!button || !button->isVisible())
        return false;
    // A button without an icon draws its caption whatever its style; without either it is an empty square.
    return !button->text().isEmpty() || !button->icon().isNull();
}

int ObjectsOnSpreads(CVantilDoc& project, int from)
{
    int objects = 0;
    for (int i = from; i < project.GetSpreadCount(); ++i)
        objects += project.GetSpread(i)->GetObjectCount();
    return objects;
}

// The Layout For Print question answered with its box checked (the base goes too), then its New link.
mainjob::Gestures::DialogAnswer LayoutInNewProjectWithBase()
{
    return {[](QDialog& dialog) {
        auto* box = dialog.findChild<QCheckBox*>();
        const QList<QCommandLinkButton*> links = dialog.findChildren<QCommandLinkButton*>();
        if (!box || links.isEmpty())
            return false;
        if (!box->isChecked())
            mainjob::ClickWidget(box);
        if (!box->isChecked())
            return false;
        mainjob::ClickWidget(links.front());
        return true;
    }};
}

// A photo inserted from the file, placed at the top left of the page and selected alone with the select tool.
bool PlaceAndSelectDecoupagePhoto(mainjob::Gestures& person, CVantilDoc& project, const QString& photoPath)
{
    int placed = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &placed);
    if (!person.ChooseMenu({"Insert", "Photo from File"}) || placed != 1)
        return false;
    person.ClickOnPage(person.OnPage(0.3, 0.3));
    if (project.GetSpread(0)->GetObjectCount() != 1 || !person.ClickToolbarButton(kDecoupageSelectTool))
        return false;
    const CPtr<CBaseDo> photo = project.GetSpread(0)->GetCurrentLayer()->GetObject(0);
    if (!photo.Cast<CNewBitmapDo>())
        return false;
    person.ClickOnPage(person.OnSpread(photo->GetBounds().CenterPoint()));
    return project.GetSelection()->GetCount() == 1;
}

} // namespace

TEST(MainJob, APhotoBecomesADecoupageSheetEditedAndLaidOutForPrint)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photoPath = WriteDecoupagePhoto(dir);
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    ASSERT_TRUE(PlaceAndSelectDecoupagePhoto(person, project, photoPath));

    // Tools > Tool Select > Decoupage: one "3D Decoupage" step, the sheet selected and a toast telling what to do.
    const int steps = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Decoupage"}));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("3D Decoupage"));
    const CPtr<DecoupageDrawObject> sheet = mainjob::OnlyObjectOf<DecoupageDrawObject>(project);
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    EXPECT_EQ(project.GetSelection()->GetChild(0).get(), sheet.get());
    const CNotificationWindowManager* toasts = person.View()->GetNotificationManager();
    ASSERT_NE(toasts, nullptr);
    EXPECT_FALSE(toasts->GetToasts().empty());

    // Each of the decoupage tool's buttons shows its caption or its icon.
    for (const int command : {int(DecoupageCommandTarget::kRemove), int(DecoupageCommandTarget::kShrink),
                              int(DecoupageCommandTarget::kShapeButton), int(DecoupageCommandTarget::kIncludeBase),
                              int(DecoupageCommandTarget::kShadow), int(DecoupageCommandTarget::kLayoutForPrint)}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(ContextBarButtonShowsSomething(frame, command));
    }

    // The context bar's Shadow button switches the layers' shadows, as one "Edit 3D Decoupage" step.
    const bool shadow = sheet->GetShowShadow();
    ASSERT_TRUE(mainjob::ClickContextBarButton(frame, DecoupageCommandTarget::kShadow));
    EXPECT_EQ(sheet->GetShowShadow(), !shadow);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Edit 3D Decoupage"));

    // Layout For Print, appended without the base: the layers on a new page, one step that Ctrl+Z takes back.
    {
        OCScopedResponder answers({DecoupageLayoutQuestion::kAppend});
        ASSERT_TRUE(mainjob::ClickContextBarButton(frame, DecoupageCommandTarget::kLayoutForPrint));
        ASSERT_EQ(answers->Asked().size(), 1u);
        EXPECT_EQ(answers->Asked()[0].id, DecoupageLayoutQuestion::kDialogId);
    }
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 3);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Decoupage: Layout for Print"));
    ASSERT_GT(project.GetSpreadCount(), 1);
    EXPECT_EQ(ObjectsOnSpreads(project, 1), sheet->GetLayerCount() - 1);
    {
        // Taking the appended pages back while the view shows the last of them draws no page that is gone.
        const VerifyRecorder checks;
        person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
        mainjob::Gestures::Settle();
        EXPECT_TRUE(checks.failures.empty()) << (checks.failures.empty() ? "" : checks.failures.front());
    }
    EXPECT_EQ(project.GetSpreadCount(), 1);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);

    // Its New choice with the base checked: a page type chosen in Page Setup, then a new project holding every
    // layer.
    person.View()->GoToPage(0);
    mainjob::Gestures::Settle();
    person.ClickOnPage(person.OnSpread(sheet->GetBounds().CenterPoint()));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    // On a sheet alone the tool command converts nothing; it brings the decoupage controls back.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Decoupage"}));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({LayoutInNewProjectWithBase(), mainjob::Gestures::ChoosePageType("Album Page A4")},
                                     &answered);
    ASSERT_TRUE(mainjob::ClickContextBarButton(frame, DecoupageCommandTarget::kLayoutForPrint));
    EXPECT_EQ(answered, 2);
    const std::vector<CVantilDoc*> both = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(both.size(), 2u);
    CVantilDoc* laidOut = both.front() == &project ? both.back() : both.front();
    EXPECT_EQ(ObjectsOnSpreads(*laidOut, 0), sheet->GetLayerCount());
    EXPECT_EQ(mainjob::NewestStep(*laidOut), QStringLiteral("Decoupage: Layout for Print"));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The arc and spiral tools are reached from Tools > Tool Select, and each drag on the page draws one curve as one
// step named after the tool.
TEST(MainJob, TheArcAndSpiralToolsDrawFromTheToolSelectMenu)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    struct DecorativeToolCase {
        const char* item;
        const char* step;
        double row;
    };
    const DecorativeToolCase cases[] = {{"Arc", "Create Arc", 0.3}, {"Spiral", "Create Spiral", 0.7}};
    for (const DecorativeToolCase& c : cases) {
        SCOPED_TRACE(c.item);
        const int steps = project.GetCmdStack()->UndoSize();
        const int objects = project.GetSpread(0)->GetObjectCount();
        ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", c.item}));
        person.DragOnPage(person.OnPage(0.2, c.row), person.OnPage(0.6, c.row + 0.15));
        EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
        EXPECT_EQ(mainjob::NewestStep(project), QString::fromLatin1(c.step));
        EXPECT_EQ(project.GetSpread(0)->GetObjectCount(), objects + 1);
    }
}

// Right after Tools > Tool Select > Decoupage the sheet shows its layer handles; dragging the width handle half way
// back along its track narrows the layers as one step, and the offset handle shifts them as another. Remove then
// gives the photo back.
TEST(MainJob, ANewDecoupageSheetIsEditedByItsLayerHandlesAndRemovedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString photoPath = WriteDecoupagePhoto(dir);
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    ASSERT_TRUE(PlaceAndSelectDecoupagePhoto(person, project, photoPath));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Decoupage"}));
    const CPtr<DecoupageDrawObject> sheet = mainjob::OnlyObjectOf<DecoupageDrawObject>(project);
    ASSERT_NE(sheet, nullptr);
    auto* tool = dynamic_cast<DecoupageMouseTool*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);

    // The width handle is a white disc on the overlay, where the tool says it is.
    const CPoint handle = tool->GetHandlePosition(DecoupageMouseTool::kWidthHandle);
    const QPoint at = person.OnSpread(handle);
    const QImage overlay = person.View()->GetToolOverlay()->GetImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_TRUE(overlay.rect().contains(at));
    EXPECT_GT(qAlpha(overlay.pixel(at)), 200);
    EXPECT_GT(qGray(overlay.pixel(at)), 200);

    const int steps = project.GetCmdStack()->UndoSize();
    const int end = tool->GetLayerSelector();
    const float width = sheet->GetLayerWidth(end);
    const DecoupageMouseTool::Track track = tool->GetHandleTrack(DecoupageMouseTool::kWidthHandle);
    const QPoint halfWay = person.OnSpread(CPoint((track.first.x + track.second.x) / 2, handle.y));
    person.DragOnPage(at, halfWay);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Edit 3D Decoupage"));
    EXPECT_LT(sheet->GetLayerWidth(end), width - 0.05f);

    // The horizontal offset handle dragged to the left end of its track shifts the layers left, as one step.
    const CPoint offset = tool->GetHandlePosition(DecoupageMouseTool::kXOffsetHandle);
    const DecoupageMouseTool::Track offsetTrack = tool->GetHandleTrack(DecoupageMouseTool::kXOffsetHandle);
    person.DragOnPage(person.OnSpread(offset), person.OnSpread(CPoint(offsetTrack.first.x, offset.y)));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Edit 3D Decoupage"));
    EXPECT_LT(sheet->GetLayerXOffset(end), 0.1f);

    // Remove turns the sheet back into the photo as one step; Ctrl+Z brings the sheet back.
    ASSERT_TRUE(mainjob::ClickContextBarButton(frame, DecoupageCommandTarget::kRemove));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 3);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Remove Decoupage"));
    ASSERT_EQ(project.GetSpread(0)->GetObjectCount(), 1);
    EXPECT_TRUE(project.GetSpread(0)->GetCurrentLayer()->GetObject(0).Cast<CNewBitmapDo>());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    EXPECT_EQ(mainjob::OnlyObjectOf<DecoupageDrawObject>(project).get(), sheet.get());

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A rectangle drawn and selected, stamp mode from the context bar, then three clicks on the empty page: three
// copies, each its own "Stamp" step.
TEST(MainJob, StampModeDropsACopyAtEachClickAsItsOwnStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.25, 0.2)));
    ASSERT_EQ(project.GetSpread(0)->GetObjectCount(), 1);
    ASSERT_TRUE(person.ClickToolbarButton(kDecoupageSelectTool));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    constexpr int kStampModeOn = 2226;
    ASSERT_TRUE(mainjob::ClickContextBarButton(frame, kStampModeOn));

    const int steps = project.GetCmdStack()->UndoSize();
    for (const double row : {0.5, 0.65, 0.8}) {
        person.ClickOnPage(person.OnPage(0.6, row));
        EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Stamp"));
    }
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 3);
    EXPECT_EQ(project.GetSpread(0)->GetObjectCount(), 4);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
