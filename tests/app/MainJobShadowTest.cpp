// The shadow tool in the real main window: with a rectangle drawn, Tools > Tool Select > Shadow makes the tool
// current, a drag of the shadow's body gives the rectangle a shadow where it was dragged as one "Shadow" step that
// the saved project keeps, and Delete takes it off again as one "Remove Shadow" step, after which the bar's
// Remove Shadow is greyed.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "controls/EffectsPreview.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/DoFX.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/raster/LayerEffect.h"
#include "tools/BaseMt.h"
#include "tools/ShadowMt.h"
#include "view/ui/VantilView.h"

#include <QDialog>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The steps build on each other: the rectangle's position sets where the shadow drag starts, the
// drag's shadow is what gets saved and reopened, and Delete then acts on the live project, not on
// the reopened copy. ASSERT guards what later lines dereference or depend on, while EXPECT lets
// the run go on.
TEST(MainJob, TheShadowToolDragsAShadowOutAndDeleteTakesItOff)
{
    // Declared before the application, so it is destroyed after it; the folder and the saved
    // project in it go at the end of the test.
    QTemporaryDir dir;
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    // Leaves the project made by File > New as the only one, which OnlyProject relies on.
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.4, 0.4));
    // Held to the end of the test, so that the object found after Delete can be compared with this
    // very one.
    const CPtr<CBaseDo> box = mainjob::OnlyObjectOf<CBaseDo>(*project);
    ASSERT_TRUE(box);
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Shadow"}));
    ASSERT_NE(person.View(), nullptr);
    ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CShadowMt"));
    EXPECT_EQ(mainjob::ContextBarButton(frame, int(CShadowMt::kRemoveShadowCommand)), nullptr)
        << "nothing to remove yet";

    // Counted after the rectangle is drawn and the tool chosen, so the difference of one below
    // belongs to the drag alone.
    const int steps = project->GetCmdStack()->UndoSize();
    // Midway between the rectangle's corners at 0.2 and 0.4, so the press lands on its body.
    const QPoint from = person.OnPage(0.3, 0.3);
    person.DragOnPage(from, from + QPoint(30, 20));
    ASSERT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Shadow"));
    const CDropShadowEffect* shadow = box->GetEffects().GetDropShadow();
    ASSERT_NE(shadow, nullptr);
    // Right and down, as dragged.
    EXPECT_GT(shadow->GetOffset().x, 0);
    EXPECT_GT(shadow->GetOffset().y, 0);
    // The drag of 30 by 20 pixels has the ratio 1.5. Comparing the ratio and not the lengths keeps
    // the check independent of the view's zoom; 1.3 to 1.7 passes.
    EXPECT_NEAR(shadow->GetOffset().x / shadow->GetOffset().y, 1.5, 0.2);
    const double distance = shadow->GetDistance();

    const QString path = dir.filePath(QStringLiteral("shadow.mivo"));
    ASSERT_TRUE(project->OnSaveDocument(path));
    {
        // A second document filled from the file alone, so a shadow found in it must have been
        // written by the save.
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        const CPtr<CBaseDo> again = mainjob::OnlyObjectOf<CBaseDo>(reopened);
        ASSERT_TRUE(again);
        const CDropShadowEffect* kept = again->GetEffects().GetDropShadow();
        ASSERT_NE(kept, nullptr);
        EXPECT_NEAR(kept->GetDistance(), distance, 1e-6);
    }

    mainjob::Gestures::Settle();
    // The button has to be there before Delete, or its absence afterwards would prove nothing.
    ASSERT_NE(mainjob::ContextBarButton(frame, int(CShadowMt::kRemoveShadowCommand)), nullptr);
    mainjob::PressKey(person.View()->GetViewport(), Qt::Key_Delete);
    mainjob::Gestures::Settle();
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Remove Shadow"));
    // Asked of the object afresh, since the pointer taken after the drag may not outlive the
    // removal.
    EXPECT_EQ(box->GetEffects().GetDropShadow(), nullptr);
    EXPECT_EQ(mainjob::OnlyObjectOf<CBaseDo>(*project), box) << "Delete takes the shadow, not the rectangle";
    EXPECT_EQ(mainjob::ContextBarButton(frame, int(CShadowMt::kRemoveShadowCommand)), nullptr);
}

// Format > Layer Effects... on a drawn rectangle opens Filter Effects with the rectangle in its preview, before
// any effect is ticked.
TEST(MainJob, TheFilterEffectsPreviewShowsTheShapeBeforeAnyEffectIsTicked)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.2), person.OnPage(0.5, 0.4)));
    QImage shown;
    QSize size;
    int answered = 0;
    // Set up before the menu is chosen, because the dialog is answered while ChooseMenu is still
    // running. The lambda writes to the locals by reference, so the picture and size outlast the
    // dialog, and Cancel closes it without applying an effect.
    mainjob::Gestures::AnswerDialogs({{[&](QDialog& dialog) {
                                           auto* host = dialog.findChild<QWidget*>(QStringLiteral("preview"));
                                           auto* preview = host ? host->findChild<CEffectsPreview*>() : nullptr;
                                           if (!preview)
                                               return false;
                                           mainjob::Gestures::Settle();
                                           shown = preview->GetBackBuffer();
                                           size = preview->size();
                                           return mainjob::Gestures::ClickButtonNamed(dialog, "cancel");
                                       },
                                       "preview"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Layer Effects..."}));
    EXPECT_EQ(answered, 1);
    // Still null if the handler never got as far as the preview.
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), size) << "drawn for the size it shows at";
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            inked += shown.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    }
    // More than one full row's worth of non-white pixels is needed: a preview 200 pixels wide must
    // have at least 201, so a single line across it is not enough.
    EXPECT_GT(inked, shown.width()) << "the rectangle shows";
    // In place before ExitInstance, so that a question raised while leaving is answered with No.
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
