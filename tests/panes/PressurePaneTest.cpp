// The pressure pane on an offscreen project view: what a selection shows in its editor and fields, and that an
// edit from its editor goes to the selected lines as one undo step "Pressure Edit", or to the defaults for new
// lines when nothing is selected.
#include "panes/PressurePane.h"

#include "controls/PressureProfileList.h"
#include "dialogs/PressureProfileManagerDlg.h"

#include "document/BrushPressureDisplay.h"
#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "view/ActiveViewLink.h"
#include "document/VantilCmdStack.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/common/OCCmd.h"
#include "platform/ui/ProfileWnd.h"
#include "view/PressureProfileTable.h"
#include "platform/uicore/CmdUI.h"
#include "support/PressureTableSnapshot.h"
#include "support/ProjectViewFixture.h"

#include <QScopeGuard>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <vector>

namespace {

using projectview_test::ProjectView;

O2DDblCurve Dip()
{
    O2DDblCurve curve;
    curve.StartCurve({0.0, 1.0});
    curve.AddLine({0.5, 0.2});
    curve.AddLine({1.0, 1.0});
    return curve;
}

OrvexGDI::CPressureProfile Profile(double width, double opacity)
{
    OrvexGDI::CPressureProfile profile(Dip(), QString());
    profile.SetWidthScale(width);
    profile.SetOpacityScale(opacity);
    profile.SetRangeLower(0.3);
    return profile;
}

struct PressurePaneOnProject {
    PressurePaneOnProject()
    {
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 250, 250);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    ~PressurePaneOnProject()
    {
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    CPtr<CBaseDo> Line(int i, const OrvexGDI::CPressureProfile* profile, bool select)
    {
        const CPtr<CBaseDo> square = project.AddRectangle(CRect(10000 + i * 30000, 10000, 30000 + i * 30000, 30000), 0, select);
        OrvexGDI::CLineStyleSolid line(1000.0);
        line.SetPressureProfile(profile);
        square->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
        return square;
    }
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    // Drags the editor's middle node (or, on the diagonal, adds one) to (0.5, 0.6).
    void DragInEditor()
    {
        OrvexUiGdi::CProfileWnd& editor = *pane.GetEditor();
        const QPointF from = editor.ToWindow({0.5, 0.5});
        const QPointF to = editor.ToWindow({0.5, 0.6});
        for (const auto& [type, at] : {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseMove, to},
                                       std::pair{QEvent::MouseButtonRelease, to}}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, editor.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(&editor, &event);
        }
    }

    ProjectView project;
    CWnd host;
    PressurePane pane;
};

} // namespace

TEST(PressurePane, ASingleSelectedLineShowsItsProfileOtherSelectionsLeaveThePane)
{
    const OrvexGDI::CPressureProfile quarter = Profile(0.25, 0.5);
    struct Case {
        const char* what;
        int lines;              // selected lines
        bool withProfile;
        int width, opacity;     // what the fields show afterwards
        int nodes;              // what the editor shows afterwards (2: the diagonal)
        double lower;
    };
    const Case kCases[] = {
        {"none", 0, false, 40, 60, 3, 0.3},
        {"one with a profile", 1, true, 25, 50, 3, 0.3},
        {"one without", 1, false, 100, 10, 2, 0.0},
        {"two", 2, false, 40, 60, 3, 0.3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        PressurePaneOnProject p;
        // What the pane showed before: another profile.
        const O2DDblCurve dip = Dip();
        p.pane.GetEditor()->SetPressure(&dip);
        p.pane.GetEditor()->SetPressureRange(1.0, 0.3);
        p.pane.GetWidthField()->setValue(40);
        p.pane.GetOpacityField()->setValue(60);
        for (int i = 0; i < c.lines; ++i)
            p.Line(i, c.withProfile ? &quarter : nullptr, true);
        p.pane.OnUpdatePane(2, nullptr);
        EXPECT_EQ(p.pane.GetWidthField()->value(), c.width);
        EXPECT_EQ(p.pane.GetOpacityField()->value(), c.opacity);
        EXPECT_EQ(p.pane.GetEditor()->GetNodeCount(), c.nodes);
        EXPECT_DOUBLE_EQ(p.pane.GetEditor()->GetLowerRange(), c.lower);
        EXPECT_EQ(p.UndoSteps(), 0) << "showing a profile is no edit";
    }
}

TEST(PressurePane, AnEditGoesToTheSelectedLinesAsOneStepThatUndoTakesBack)
{
    PressurePaneOnProject p;
    const OrvexGDI::CPressureProfile quarter = Profile(0.25, 0.5);
    const CPtr<CBaseDo> first = p.Line(0, &quarter, true);
    const CPtr<CBaseDo> second = p.Line(1, nullptr, true);
    p.pane.OnUpdatePane(2, nullptr);
    p.pane.GetWidthField()->setValue(50);
    p.DragInEditor();

    EXPECT_EQ(p.UndoSteps(), 1);
    const OCCmd* step = p.project.doc.GetCmdStack()->GetUndo(0);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetDescription(255), QStringLiteral("Pressure Edit"));
    for (const CPtr<CBaseDo>& line : {first, second}) {
        const OrvexGDI::CPressureProfile* profile = line->GetLineStyle()->GetPressureProfile();
        ASSERT_NE(profile, nullptr);
        EXPECT_DOUBLE_EQ(profile->GetWidthScale(), 0.5);
        EXPECT_NEAR(profile->GetPressureAt(0.5), 0.6, 0.01);
    }
    // Undo gives each line what it had, and selects the lines again where the spread is on show (the project's
    // view is not the active one here, so the test says it is); redo and undo flip between the two.
    ActiveViewLink::Hooks shown = ActiveViewLink::Install({});
    const ActiveViewLink::Hooks kept = shown;
    shown.shownSpreadIndex = [] { return 0; };
    ActiveViewLink::Install(shown);
    const auto restore = qScopeGuard([&kept] { ActiveViewLink::Install(kept); });
    CSelection& selection = *p.project.doc.GetSelection();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        selection.RemoveAll();
        ASSERT_TRUE(p.project.doc.GetCmdStack()->Undo());
        ASSERT_NE(first->GetLineStyle()->GetPressureProfile(), nullptr);
        EXPECT_DOUBLE_EQ(first->GetLineStyle()->GetPressureProfile()->GetWidthScale(), 0.25);
        EXPECT_EQ(first->GetLineStyle()->GetPressureProfile()->GetProfile(), Dip());
        EXPECT_EQ(second->GetLineStyle()->GetPressureProfile(), nullptr);
        EXPECT_EQ(selection.GetCount(), 2);
        ASSERT_TRUE(p.project.doc.GetCmdStack()->Redo());
        for (const CPtr<CBaseDo>& line : {first, second}) {
            ASSERT_NE(line->GetLineStyle()->GetPressureProfile(), nullptr);
            EXPECT_DOUBLE_EQ(line->GetLineStyle()->GetPressureProfile()->GetWidthScale(), 0.5);
        }
    }
}

TEST(PressurePane, WithNothingSelectedOnlyTheDefaultsForNewLinesChange)
{
    PressurePaneOnProject p;
    p.pane.GetOpacityField()->setValue(30);
    p.DragInEditor();
    EXPECT_EQ(p.UndoSteps(), 0);
    const OrvexGDI::CPressureProfile* defaults = p.project.doc.GetObjectDefaults()->GetPressureProfile();
    ASSERT_NE(defaults, nullptr);
    EXPECT_DOUBLE_EQ(defaults->GetOpacityScale(), 0.3);
    EXPECT_NEAR(defaults->GetPressureAt(0.5), 0.6, 0.01);

    // Reset gives the full range and no curve, applied at once.
    p.pane.GetResetButton()->click();
    EXPECT_EQ(p.pane.GetEditor()->GetPressure(), nullptr);
    EXPECT_DOUBLE_EQ(p.project.doc.GetObjectDefaults()->GetPressureProfile()->GetPressureAt(0.5), 1.0);
}

TEST(PressurePane, APickedStoredProfileGoesIntoTheEditorAndIsApplied)
{
    PressureProfileTable& table = PressureProfileTable::Instance();
    const O2DDblCurve dip = Dip();
    ASSERT_TRUE(table.AddProfile(&dip, false, QStringLiteral("Dip")));
    PressurePaneOnProject p;
    QComboBox* combo = p.pane.GetProfileCombo();
    ASSERT_EQ(combo->count(), table.GetCount());
    const CPtr<CBaseDo> line = p.Line(0, nullptr, true);
    combo->activated(combo->count() - 1);
    ASSERT_NE(p.pane.GetEditor()->GetPressure(), nullptr);
    EXPECT_EQ(p.UndoSteps(), 1);
    ASSERT_NE(line->GetLineStyle()->GetPressureProfile(), nullptr);
    EXPECT_EQ(line->GetLineStyle()->GetPressureProfile()->GetProfile(), dip);
    table.RemoveProfile(table.GetCount() - 1, false);
}

namespace {

// Writes down what an update handler said.
class PressureCmdUI : public CCmdUI {
public:
    explicit PressureCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on = TRUE) override
    {
        CCmdUI::Enable(on);
        enabled = on != FALSE;
    }
    bool enabled = false;
};

bool ManageEnabled(PressurePane& pane)
{
    PressureCmdUI ui(PressurePane::kManageProfiles);
    pane.OnCmdMsg(PressurePane::kManageProfiles, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.enabled;
}

// The combo's items, as the indexes they hold.
std::vector<int> ComboIndexes(const QComboBox& combo)
{
    std::vector<int> indexes;
    for (int i = 0; i < combo.count(); ++i)
        indexes.push_back(combo.itemData(i).toInt());
    return indexes;
}

std::vector<int> Ascending(int count)
{
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i)
        indexes.push_back(i);
    return indexes;
}

} // namespace

// Add with nothing in the editor stores a flat full-pressure curve, which the combo then picks and the defaults
// take; Manage is open while the table has entries.
TEST(PressurePane, AddStoresTheEditorsCurveOrAFlatFullPressureAndPicksIt)
{
    PressureProfileTable& table = PressureProfileTable::Instance();
    const PressureTableSnapshot keep(table);
    PressureTableSnapshot::Fill(table, {});
    PressurePaneOnProject p;
    p.pane.FillProfiles();
    EXPECT_FALSE(ManageEnabled(p.pane)) << "nothing to manage";
    ASSERT_EQ(p.pane.GetEditor()->GetPressure(), nullptr);

    p.pane.SendMessage(WM_COMMAND, WPARAM(PressurePane::kAddProfile), 0);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(*table.GetCurve(0), PressureTableSnapshot::Straight(1.0, 1.0));
    EXPECT_EQ(p.pane.GetProfileCombo()->currentIndex(), 0);
    EXPECT_TRUE(ManageEnabled(p.pane));
    const OrvexGDI::CPressureProfile* defaults = p.project.doc.GetObjectDefaults()->GetPressureProfile();
    ASSERT_NE(defaults, nullptr);
    EXPECT_DOUBLE_EQ(defaults->GetPressureAt(0.2), 1.0);

    // With a curve in the editor, that curve is added.
    const O2DDblCurve dip = Dip();
    p.pane.GetEditor()->SetPressure(&dip);
    p.pane.AddProfile();
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(*table.GetCurve(1), dip);
    EXPECT_EQ(p.pane.GetProfileCombo()->currentIndex(), 1);
}

// The manager deletes at once; however it closes the combo is the table again, so the next pick reads an entry
// that is there.
TEST(PressurePane, AfterDeletionsInTheManagerAndCancelTheComboIsTheTable)
{
    PressureProfileTable& table = PressureProfileTable::Instance();
    const PressureTableSnapshot keep(table);
    PressureTableSnapshot::Fill(table, {PressureTableSnapshot::Straight(0.1, 1.0), PressureTableSnapshot::Straight(0.2, 1.0),
                                        Dip(), PressureTableSnapshot::Straight(0.4, 1.0)});
    PressurePaneOnProject p;
    p.pane.FillProfiles();
    QComboBox* combo = p.pane.GetProfileCombo();
    combo->setCurrentIndex(3);
    int openedAt = -1;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& d) {
        auto& manager = dynamic_cast<CPressureProfileManagerDlg&>(d);
        openedAt = manager.GetList()->currentRow();
        manager.DeleteSelected();
        manager.GetList()->setCurrentRow(0);
        manager.DeleteSelected();
        d.OnCancel();
    });
    p.pane.SendMessage(WM_COMMAND, WPARAM(PressurePane::kManageProfiles), 0);
    CDialog::SetModalHook(previous);
    EXPECT_EQ(openedAt, 3) << "the manager opens at the combo's pick";
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(ComboIndexes(*combo), Ascending(table.GetCount()));
    EXPECT_EQ(combo->currentIndex(), -1);

    const CPtr<CBaseDo> line = p.Line(0, nullptr, true);
    combo->activated(1);
    ASSERT_NE(line->GetLineStyle()->GetPressureProfile(), nullptr);
    EXPECT_EQ(line->GetLineStyle()->GetPressureProfile()->GetProfile(), Dip());
}

// A brush's pressure settings, handed to the display the pane installs, show in its editor's range and its
// fields without applying anything; once the pane is gone nothing is shown.
TEST(PressurePane, ABrushsPressureSettingsShowInTheRangeAndTheFields)
{
    OrvexGDI::CStrokeBrushParams params;
    params.pressureLower = 0.2;
    params.pressureUpper = 0.8;
    params.widthVariance = 0.25;
    params.opacityVariance = 0.5;
    {
        PressurePaneOnProject p;
        const OrvexGDI::CPressureProfile* defaults = p.project.doc.GetObjectDefaults()->GetPressureProfile();
        CBrushPressureDisplay::Show(params);
        EXPECT_EQ(p.pane.GetWidthField()->value(), 25);
        EXPECT_EQ(p.pane.GetOpacityField()->value(), 50);
        EXPECT_DOUBLE_EQ(p.pane.GetEditor()->GetUpperRange(), 0.8);
        EXPECT_DOUBLE_EQ(p.pane.GetEditor()->GetLowerRange(), 0.2);
        EXPECT_EQ(p.UndoSteps(), 0);
        EXPECT_EQ(p.project.doc.GetObjectDefaults()->GetPressureProfile(), defaults) << "showing applies nothing";
    }
    CBrushPressureDisplay::Show(params);   // no pane: nothing to show, nothing breaks
}
