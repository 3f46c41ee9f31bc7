// Blends in the real main window with the mouse only: two rectangles drawn, the Blend tool from Tools > Tool
// Select, a drag from one to the other makes a blend of six steps as one "Blend" step; the context bar's steps
// field makes it twelve as one more step; Ctrl+Z takes the steps back to six and then the blend away.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "controls/XtpPopupProfileButton.h"
#include "controls/XtpProfilePopup.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPUnitEdit.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

CBlendDo* BlendJobBlend(CVantilDoc& project)
{
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    for (int i = 0; layer && i < layer->GetObjectCount(); ++i) {
        if (auto* blend = dynamic_cast<CBlendDo*>(layer->GetObject(i).get()))
            return blend;
    }
    return nullptr;
}

CXTPUnitEdit* BlendJobStepsField(CMainFrame& frame)
{
    mainjob::Gestures::Settle();
    return dynamic_cast<CXTPUnitEdit*>(mainjob::ContextBarControl(frame, 2301));
}

// The widget a person clicks for the context bar's control of the command.
QWidget* BlendJobBarButton(CMainFrame& frame, int command)
{
    mainjob::Gestures::Settle();
    return mainjob::ContextBarWidget(frame, command);
}

} // namespace

TEST(MainJob, ADragWithTheBlendToolBlendsTwoRectanglesAndTheBarChangesItsSteps)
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

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.8, 0.7));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    const int stepsBefore = project.GetCmdStack()->UndoSize();

    // The rectangles have no fill: the drag runs from a's left edge to b's.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Blend"}));
    person.DragOnPage(person.OnPage(0.1, 0.3), person.OnPage(0.6, 0.6));
    CBlendDo* blend = BlendJobBlend(project);
    ASSERT_NE(blend, nullptr) << "one drag makes a blend";
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Blend"));
    EXPECT_EQ(layer->GetObjectCount(), 1);
    ASSERT_EQ(blend->GetGroupCount(), 1);
    const CPtr<CBlendGroup> group = blend->GetFirstGroup();
    EXPECT_EQ(group->GetSteps(), 6);
    EXPECT_EQ(group->GetStepObjects().size(), 6u);

    // The bar shows the blend's steps; twelve typed there is one more step.
    CXTPUnitEdit* steps = BlendJobStepsField(frame);
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(steps->GetEdit(), nullptr);
    EXPECT_EQ(steps->GetEdit()->text().toInt(), 6);
    steps->GetEdit()->setFocus(Qt::MouseFocusReason);
    steps->GetEdit()->setText(QStringLiteral("12"));
    steps->GetUnitCtrl()->Commit();
    mainjob::Gestures::Settle();
    EXPECT_EQ(group->GetSteps(), 12);
    EXPECT_EQ(group->GetStepObjects().size(), 12u);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore + 2);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(group->GetSteps(), 6);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BlendJobBlend(project), nullptr);
    EXPECT_EQ(layer->GetObjects(), (std::vector<CPtr<CBaseDo>>{a, b}));
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(BlendJobBlend(project), blend);

    // Remove Blend on the bar: the two key objects in the blend's place, one step; Ctrl+Z brings the blend back.
    person.ClickOnPage(person.OnPage(0.1, 0.3));
    QWidget* remove = BlendJobBarButton(frame, 861);
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    mainjob::ClickWidget(remove);
    mainjob::Gestures::Settle();
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Remove Blend"));
    EXPECT_EQ(BlendJobBlend(project), nullptr);
    EXPECT_EQ(layer->GetObjectCount(), 2);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(BlendJobBlend(project), blend);

    // The attribute profile button: a preset picked in its popup and OK is one "Edit Blend Item" step; Ctrl+Z
    // gives the even profile back.
    person.ClickOnPage(person.OnPage(0.1, 0.3));
    QWidget* profileButton = BlendJobBarButton(frame, 1882);
    ASSERT_NE(profileButton, nullptr);
    ASSERT_TRUE(profileButton->isEnabled());
    EXPECT_EQ(blend->GetFirstGroup()->GetAttributeProfile(), nullptr);
    const int beforeProfile = project.GetCmdStack()->UndoSize();
    mainjob::ClickWidget(profileButton);
    mainjob::Gestures::Settle();
    auto* profileControl = dynamic_cast<XtpPopupProfileButton*>(mainjob::ContextBarControl(frame, 1882));
    ASSERT_NE(profileControl, nullptr);
    XtpProfilePopup* popup = profileControl->GetPopup();
    ASSERT_NE(popup, nullptr) << "the click opens the curve editor";
    ASSERT_GE(popup->ButtonCount(), 4);
    mainjob::ClickWidget(popup->Button(1));
    mainjob::ClickWidget(popup->Button(popup->ButtonCount() - 2));   // OK
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), beforeProfile + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Edit Blend Item"));
    ASSERT_NE(blend->GetFirstGroup()->GetAttributeProfile(), nullptr);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(blend->GetFirstGroup()->GetAttributeProfile(), nullptr);
}
