// Drawing inside a picture frame in the real main window: two rectangles cropped to the top one by Arrange >
// Porthole > Crop to Top (the bottom one picked first), then F9 (Draw Inside) and a rectangle drawn over them; the new rectangle joins the frame's
// content and the top rectangle still shapes the frame.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCScriptedResponder.h"

#include <gtest/gtest.h>

TEST(MainJob, ARectangleDrawnInsideAFrameCroppedToItsTopObjectLeavesThatObjectItsShape)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.2), person.OnPage(0.6, 0.6)));
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.3, 0.3), person.OnPage(0.7, 0.7)));
    const std::vector<CPtr<CBaseDo>> drawn = mainjob::FirstLayerObjects(*project);
    ASSERT_EQ(drawn.size(), 2u);
    const CPtr<CBaseDo> top = drawn.back();
    // Picked bottom first, on their left edges, so that the crop takes the top one as its shape.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.2, 0.4));
    person.DragOnPage(person.OnPage(0.3, 0.65), person.OnPage(0.3, 0.65), Qt::ShiftModifier);
    ASSERT_EQ(project->GetSelection()->GetCount(), 2);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Porthole", "Crop to Top"}));
    const CPtr<CPortholeDo> frame = mainjob::OnlyObjectOf<CBaseDo>(*project).Cast<CPortholeDo>();
    ASSERT_NE(frame, nullptr) << "the two rectangles are cropped into one frame";
    ASSERT_EQ(frame->GetContent(), top) << "cropped to the top rectangle";
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);

    person.PressKeyInView(Qt::Key_F9);
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.35, 0.35), person.OnPage(0.5, 0.5)));
    ASSERT_EQ(frame->GetCount(), 3) << "the new rectangle went inside the frame";
    EXPECT_EQ(mainjob::OnlyObjectOf<CBaseDo>(*project), CPtr<CBaseDo>(frame));
    EXPECT_EQ(frame->GetContent(), top) << "the top rectangle still shapes the frame";
    EXPECT_EQ(frame->GetChild(0), drawn.front());
    EXPECT_NE(frame->GetChild(1), top);
    EXPECT_NE(frame->GetChild(1), drawn.front());
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
