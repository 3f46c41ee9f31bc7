// Instant 3D in the real main window: a rectangle drawn on the page becomes a solid through Tools > Tool Select
// > Instant 3D as one step, a drag across it turns it as one more, and Ctrl+Z takes both back.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "tools/Instant3dMt.h"
#include "view/ui/VantilView.h"

#include <gtest/gtest.h>

TEST(MainJob, ARectangleBecomesASolidAndADragTurnsIt)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.3, 0.3), person.OnPage(0.5, 0.5));
    const CPtr<CBaseDo> rectangle = mainjob::OnlyObjectOf<CBaseDo>(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.4, 0.3));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    const int before = project->GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Instant 3D"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), before + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D"));
    ASSERT_TRUE(rectangle->Has3dEffects());
    ASSERT_NE(dynamic_cast<CInstant3dMt*>(person.View()->GetMouseTool()), nullptr);
    const double madeY = rectangle->Get3dEffects()->GetParameterSet().GetRotation().y;

    person.DragOnPage(person.OnPage(0.4, 0.4), person.OnPage(0.45, 0.4));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), before + 2);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D - Rotation"));
    EXPECT_NE(rectangle->Get3dEffects()->GetParameterSet().GetRotation().y, madeY);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(rectangle->Get3dEffects()->GetParameterSet().GetRotation().y, madeY);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(rectangle->Has3dEffects());
}
