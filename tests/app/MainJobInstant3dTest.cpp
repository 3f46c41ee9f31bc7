// Instant 3D in the real main window: a rectangle drawn on the page becomes a solid through Tools > Tool Select
// > Instant 3D as one step, a drag across it turns it as one more, a value typed into the bar's Material set is a
// third, and Ctrl+Z takes them back one by one.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "controls/Instant3dValues.h"
#include "dialogs/Instant3dDlg.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/Do3dBaseEffects.h"
#include "objects/DoFX.h"
#include "platform/raster/LayerEffect.h"
#include "platform/ui/LayerEffectsDlg.h"
#include "tools/Instant3dMt.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPUnitEdit.h"
#include "view/ui/VantilView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// A rectangle drawn on the page and then picked with the pointer; null when either went wrong.
CPtr<CBaseDo> DrawAndSelectRectangle(mainjob::Gestures& person, CVantilDoc& project)
{
    if (!person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}))
        return nullptr;
    person.DragOnPage(person.OnPage(0.3, 0.3), person.OnPage(0.5, 0.5));
    const CPtr<CBaseDo> rectangle = mainjob::OnlyObjectOf<CBaseDo>(project);
    if (!rectangle || !person.ChooseMenu({"Tools", "Tool Select", "Pointer"}))
        return nullptr;
    person.ClickOnPage(person.OnPage(0.4, 0.3));
    return project.GetSelection()->GetCount() == 1 ? rectangle : nullptr;
}

} // namespace

TEST(MainJob, ARectangleBecomesASolidAndADragTurnsIt)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    const CPtr<CBaseDo> rectangle = DrawAndSelectRectangle(person, *project);
    ASSERT_NE(rectangle, nullptr);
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

    // The bar's chooser shows the Material set; 55 typed into Base is one more step.
    auto* sets = qobject_cast<QComboBox*>(mainjob::ContextBarWidget(*app.GetMainFrame(), CInstant3dMt::kParameterSet));
    ASSERT_NE(sets, nullptr);
    const int material = sets->findText(QStringLiteral("Material"));
    ASSERT_EQ(material, CInstant3dMt::MaterialSet);
    sets->setCurrentIndex(material);
    emit sets->activated(material);
    mainjob::Gestures::Settle();
    auto* base = dynamic_cast<CXTPUnitEdit*>(mainjob::ContextBarControl(*app.GetMainFrame(), 2471));
    ASSERT_NE(base, nullptr) << "the Material set's fields are on the bar";
    QLineEdit* field = base->GetEdit();
    ASSERT_NE(field, nullptr);
    const int baseBefore = rectangle->Get3dEffects()->GetParameterSet().base;
    ASSERT_NE(baseBefore, 55);
    QApplication::setActiveWindow(person.Window());
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    mainjob::TypeText(field, QStringLiteral("55"));
    mainjob::PressKey(field, Qt::Key_Return);
    mainjob::Gestures::Settle();
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().base, 55);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), before + 3);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Instant 3D - Material Base"));

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().base, baseBefore);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(rectangle->Get3dEffects()->GetParameterSet().GetRotation().y, madeY);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(rectangle->Has3dEffects());
}

TEST(MainJob, TheInstant3dDialogChangesASolidAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CBaseDo> rectangle = DrawAndSelectRectangle(person, *project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Instant 3D"}));
    ASSERT_TRUE(rectangle->Has3dEffects());
    const int steps = project->GetCmdStack()->UndoSize();
    const int baseBefore = rectangle->Get3dEffects()->GetParameterSet().base;
    ASSERT_NE(baseBefore, 61);

    // The Material tab's Base field takes 61, then OK.
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                          auto* tabs = qobject_cast<QTabWidget*>(FindDlgItem(&dialog, CInstant3dDlg::kTabsId));
                                          auto* base = qobject_cast<QSpinBox*>(FindDlgItem(&dialog, int(CInstant3dValues::kBase)));
                                          auto* ok = qobject_cast<QPushButton*>(FindDlgItem(&dialog, IDOK));
                                          if (!tabs || !base || !ok)
                                              return false;
                                          tabs->setCurrentIndex(CInstant3dMt::MaterialSet);
                                          base->setFocus(Qt::MouseFocusReason);
                                          base->selectAll();
                                          mainjob::TypeText(base, QStringLiteral("61"));
                                          ok->click();
                                          return true;
                                      }}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Instant 3D..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().base, 61);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rectangle->Get3dEffects()->GetParameterSet().base, baseBefore);
    EXPECT_TRUE(rectangle->Has3dEffects());
}

TEST(MainJob, LayerEffectsFromTheFormatMenuAreOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CBaseDo> rectangle = DrawAndSelectRectangle(person, *project);
    ASSERT_NE(rectangle, nullptr);
    const int steps = project->GetCmdStack()->UndoSize();
    ASSERT_FALSE(rectangle->GetEffects().HasEnabledEffects());

    // The Outer Glow's box in the list is ticked, then OK.
    int answered = 0;
    bool shownLive = false;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& dialog) {
            auto* list = qobject_cast<QListWidget*>(FindDlgItem(&dialog, OrvexUiGdi::CLayerEffectsDlg::kEffectListId));
            auto* ok = qobject_cast<QPushButton*>(FindDlgItem(&dialog, IDOK));
            if (!list || !ok)
                return false;
            const QList<QListWidgetItem*> glow = list->findItems(QStringLiteral("Outer Glow"), Qt::MatchExactly);
            if (glow.size() != 1)
                return false;
            list->setCurrentItem(glow.front());
            glow.front()->setCheckState(Qt::Checked);
            shownLive = rectangle->GetEffects().IsEffectEnabled(int(LayerEffectKind::OuterGlow));
            ok->click();
            return true;
        }}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Layer Effects..."}));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(shownLive) << "the page shows the change while the dialog is open";
    EXPECT_TRUE(rectangle->GetEffects().IsEffectEnabled(int(LayerEffectKind::OuterGlow)));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(*project), QStringLiteral("Filter effect"));

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(rectangle->GetEffects().IsEffectEnabled(int(LayerEffectKind::OuterGlow)));
}
