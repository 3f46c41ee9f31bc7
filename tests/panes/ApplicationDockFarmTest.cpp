/*
 * Runs a dock farm filled with recording panes and checks which updates reach the panes, what a
 * shed's menu offers, and how the arrangement is saved, loaded, minimised and repaired. Most tests
 * make a StudioWindow, which puts a RecordingFarm on a real frame window and lets the farm build
 * its fields, panes and default layout through three overrides. The panes write to a string list
 * owned by the test, so that list is declared before the window and outlives it. The protocol
 * tests compare the whole log as one string, while the layout tests change docks, go through a
 * file and look at the docks again.
 */
#include "RecordingPane.h"

#include "document/VantilDoc.h"
#include "panes/ApplicationDockFarm.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWidget>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

using panes_test::RecordingPane;

namespace {

// A studio of five recording panes, installed out of id order: 0 and 3 share a shed, 10 is in front of 2 in
// another; field 4100 holds none.
class RecordingFarm : public ApplicationDockFarm {
public:
    RecordingFarm(CFrameWnd* frame, QStringList& log) : ApplicationDockFarm(frame, 0, 0), m_log(log) {}

protected:
    void CreateFields() override
    {
        InitFields();
        for (const int id : {kFieldRight, kFieldLeft, kFieldBottom})
            AddField(id);
    }
    void CreatePanes() override
    {
        // The expected logs run 0, 2, 3, 10, 31, so they can match only if the farm orders panes
        // by id and does not repeat the order of installation.
        for (const int id : {10, 2, 0, 31, 3})
            InstallPane(std::make_unique<RecordingPane>(id, m_log), id);
    }
    void CreateDefaultLayout() override
    {
        OUI::Dock::Shed* first = GetField(kFixedFieldRight)->AddShed(CSize(245, 200));
        first->AddPane(FindPane(0));
        first->AddPane(FindPane(3));
        // Pane 3 was added last, so the front pane is named and not left to the order of adding.
        first->SetFrontPane(FindPane(0));
        OUI::Dock::Shed* second = GetField(kFixedFieldRight)->AddShed(CSize(245, 150));
        second->AddPane(FindPane(10));
        second->AddPane(FindPane(2));
        second->AddPane(FindPane(31));
        second->SetFrontPane(FindPane(10));
        // Pane 2 belongs to the second shed but starts hidden. Tests show it first and take its
        // being hidden again as the sign that the default arrangement was put back.
        SetPaneVisibleWithoutLayout(FindPane(2), false, true);
    }

private:
    QStringList& m_log;
};

// A main window with the recording studio made as the program makes its own.
struct StudioWindow {
    explicit StudioWindow(QStringList& log)
    {
        frame.LoadFrame(1);
        frame.GetMainWindow()->resize(1200, 800);
        farm = std::make_unique<RecordingFarm>(&frame, log);
        // The panes come into being in this call: the base constructor could not have reached the
        // overrides of RecordingFarm.
        farm->OnFrameCreated();
    }
    ~StudioWindow()
    {
        // The farm goes first because it was given the frame and has docks in its main window.
        // Leaving this to the members' own destruction would be too late, since DestroyWindow runs
        // before it.
        farm.reset();
        frame.DestroyWindow();
    }
    QDockWidget* Dock(int id) const { return farm->GetDockWidget(farm->FindPane(id)); }
    // Gives the id of the field around the pane's shed, or -1 for a pane in no shed. The pane must
    // be installed, as the result of FindPane is used unchecked.
    int FieldOf(int id) const
    {
        const OUI::Dock::Shed* shed = farm->FindPane(id)->GetShed();
        return shed ? shed->GetField().GetId() : -1;
    }

    CFrameWnd frame;
    std::unique_ptr<RecordingFarm> farm;
};

// Answers OK to whatever is asked and keeps the text, so a message box cannot hold up the run and
// the test can count the boxes. The list is held by reference and must outlive the responder.
class Boxes final : public OCMessageResponder {
public:
    explicit Boxes(QStringList& texts) : m_texts(texts) {}
    int Respond(const OCModalRequest& request) override
    {
        m_texts << request.text;
        return IDOK;
    }

private:
    QStringList& m_texts;
};

// Builds the log of several panes reporting the same thing: ids 0 and 2 with "hint 45" give
// "0:hint 45,2:hint 45".
QString paneLog(std::initializer_list<int> ids, const QString& what)
{
    QStringList lines;
    for (const int id : ids)
        lines << QStringLiteral("%1:%2").arg(id).arg(what);
    return lines.join(QLatin1Char(','));
}

} // namespace

// ---- The update protocol

struct ProtocolCase {
    // Becomes part of the test's name, so it has to be unique among the cases and hold only
    // letters, digits or underscores.
    const char* name;
    std::function<void(ApplicationDockFarm&, CVantilDoc&)> steps;
    QString expected;
};

class DockFarmProtocol : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(DockFarmProtocol, ReachesThePanesAsTheProtocolSays)
{
    QStringList log;
    StudioWindow window(log);
    CVantilDoc doc;
    // Drops whatever building the studio logged, so that the expected text starts with the first
    // step. The log is compared while the window still stands, which keeps out entries from its
    // destruction.
    log.clear();
    GetParam().steps(*window.farm, doc);
    EXPECT_EQ(log.join(QLatin1Char(',')), GetParam().expected);
}

// The order inside the strings matters. A new document goes pane by pane, "doc set" and hint 34
// together, before the next pane is served; a closing document goes in two rounds, hint 42 to the
// five panes and then "doc null" to the five.
INSTANTIATE_TEST_SUITE_P(
    Cases, DockFarmProtocol,
    ::testing::Values(
        ProtocolCase{"TheSameDocumentAndViewTwiceReachThePanesOnce",
                     [](ApplicationDockFarm& farm, CVantilDoc& doc) {
                         farm.SetDocumentView(&doc, nullptr);
                         farm.SetDocumentView(&doc, nullptr);
                     },
                     QStringLiteral("0:doc set,0:hint 34,2:doc set,2:hint 34,3:doc set,3:hint 34,10:doc set,"
                                    "10:hint 34,31:doc set,31:hint 34")},
        ProtocolCase{"NothingPassesWhileSuspendedAndTheSameCallPassesAfter",
                     [](ApplicationDockFarm& farm, CVantilDoc& doc) {
                         farm.DetachAndSuspendPanes();
                         // This call is dropped, not kept for later. Nor may the farm remember the
                         // pair as current, or the same call after resuming would count as a
                         // repeat and log nothing.
                         farm.SetDocumentView(&doc, nullptr);
                         farm.ResumePanes();
                         // Hint 17 marks the place in the log. As it comes first there, neither
                         // the suspended call nor ResumePanes itself told the panes anything.
                         farm.UpdatePanes(17, nullptr);
                         farm.SetDocumentView(&doc, nullptr);
                     },
                     paneLog({0, 2, 3, 10, 31}, QStringLiteral("hint 17")) + QLatin1Char(',')
                         + QStringLiteral("0:doc set,0:hint 34,2:doc set,2:hint 34,3:doc set,3:hint 34,10:doc set,"
                                          "10:hint 34,31:doc set,31:hint 34")},
        ProtocolCase{"ANullDocumentOnlyClears",
                     [](ApplicationDockFarm& farm, CVantilDoc& doc) {
                         farm.SetDocumentView(&doc, nullptr);
                         farm.SetDocumentView(nullptr, nullptr);
                     },
                     QStringLiteral("0:doc set,0:hint 34,2:doc set,2:hint 34,3:doc set,3:hint 34,10:doc set,"
                                    "10:hint 34,31:doc set,31:hint 34,")
                         + paneLog({0, 2, 3, 10, 31}, QStringLiteral("doc null"))},
        ProtocolCase{"UpdatePanesIgnoresTheSuspensionInAscendingIdOrder",
                     [](ApplicationDockFarm& farm, CVantilDoc&) {
                         farm.SuspendPaneUpdates();
                         farm.UpdatePanes(45, nullptr);
                         farm.ResumePaneUpdates();
                     },
                     paneLog({0, 2, 3, 10, 31}, QStringLiteral("hint 45"))},
        ProtocolCase{"AClosingDocumentLeavesThePanesWithoutIt",
                     [](ApplicationDockFarm& farm, CVantilDoc& doc) {
                         farm.SetDocumentView(&doc, nullptr);
                         // Hint 42 reaches the panes while they still have the document; the farm
                         // then takes it from them without a separate SetDocumentView call.
                         farm.OnDocUpdate(&doc, 42, nullptr);
                     },
                     QStringLiteral("0:doc set,0:hint 34,2:doc set,2:hint 34,3:doc set,3:hint 34,10:doc set,"
                                    "10:hint 34,31:doc set,31:hint 34,")
                         + paneLog({0, 2, 3, 10, 31}, QStringLiteral("hint 42")) + QLatin1Char(',')
                         + paneLog({0, 2, 3, 10, 31}, QStringLiteral("doc null"))}),
    [](const ::testing::TestParamInfo<ProtocolCase>& info) { return std::string(info.param.name); });

TEST(DockFarmShedMenu, CollapsedAndExpandedShedsOfferTheirOwnCommandsAndTheStudio)
{
    OUIMenuMgr::Instance()->RegisterDefaultMenu(QStringLiteral("PopupMenu_Pane_General"), 166, 1);
    QStringList log;
    StudioWindow window(log);
    OUI::Dock::Shed* shed = window.farm->FindPane(0)->GetShed();
    // Lists the item ids by position. A null menu gives an empty list, so a missing menu fails the
    // comparison and is not dereferenced.
    const auto ids = [](CMenu* menu) {
        std::vector<UINT> found;
        for (int pos = 0; menu && pos < menu->GetMenuItemCount(); ++pos)
            found.push_back(menu->GetMenuItemID(pos));
        return found;
    };
    // As in MFC, an item that opens a submenu reports -1 and a separator 0, so {33676, 0, sub,
    // 33680} reads as command, separator, submenu, command.
    const UINT sub = static_cast<UINT>(-1);
    EXPECT_EQ(ids(window.farm->GetShedMenu(shed)), (std::vector<UINT>{33676, 0, sub, 33680}));
    shed->Collapse();
    // isVisibleTo tells whether the widget would show if the main window were shown, so the check
    // does not need the frame to be on the screen.
    EXPECT_FALSE(window.farm->FindPane(0)->GetWidget()->isVisibleTo(window.frame.GetMainWindow()));
    CMenu* collapsed = window.farm->GetShedMenu(shed);
    EXPECT_EQ(ids(collapsed), (std::vector<UINT>{1911, 0, sub, 33680}));
    ASSERT_NE(collapsed->GetSubMenu(2), nullptr);
    EXPECT_EQ(collapsed->GetSubMenu(2)->GetMenuItemID(0), 1896u);
    shed->Expand();
    EXPECT_TRUE(window.farm->FindPane(0)->GetWidget()->isVisibleTo(window.frame.GetMainWindow()));
}

// ---- Arrangement and layout files

TEST(DockFarmLayout, TheDefaultArrangementTabsEachShedWithItsFrontPaneRaised)
{
    QStringList log;
    StudioWindow window(log);
    QMainWindow* main = window.frame.GetMainWindow();
    EXPECT_EQ(main->dockWidgetArea(window.Dock(0)), Qt::RightDockWidgetArea);
    EXPECT_TRUE(main->tabifiedDockWidgets(window.Dock(0)).contains(window.Dock(3)));
    EXPECT_TRUE(main->tabifiedDockWidgets(window.Dock(10)).contains(window.Dock(31)));
    // Pane 2 shares the shed of 10 and 31, but as a hidden pane its dock must not show among their
    // tabs.
    EXPECT_FALSE(window.Dock(2)->isVisibleTo(main));
    EXPECT_EQ(window.farm->FindPane(10)->GetShed()->GetFrontPane(), window.farm->FindPane(10));
}

TEST(DockFarmLayout, ASavedArrangementComesBackInAnotherWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("studio.xml"));
    QStringList log;
    {
        StudioWindow window(log);
        QMainWindow* main = window.frame.GetMainWindow();
        window.farm->FindPane(3)->SetVisible(false, true);
        window.farm->FindPane(2)->SetVisible(true, true);
        // The dock is moved through Qt and not through the farm, so saving has to take the pane's
        // field from where its dock really stands.
        main->addDockWidget(Qt::LeftDockWidgetArea, window.Dock(10));
        window.Dock(31)->setFloating(true);
        window.Dock(31)->setGeometry(40, 50, 250, 200);
        window.farm->Minimize(ApplicationDockFarm::kFieldBottom, true, -1);
        ASSERT_TRUE(window.farm->SaveLayout(&path));
    }
    // The first window is gone by now, so what the second one shows can come only from the file or
    // from the default layout, and the five changes made above all differ from that default.
    StudioWindow again(log);
    ASSERT_TRUE(again.farm->LoadLayout(&path));
    again.farm->UpdateLayout();
    EXPECT_FALSE(again.farm->FindPane(3)->IsVisible());
    EXPECT_TRUE(again.farm->FindPane(2)->IsVisible());
    EXPECT_EQ(again.FieldOf(10), OUI::Dock::Farm::kFixedFieldLeft);
    EXPECT_EQ(again.frame.GetMainWindow()->dockWidgetArea(again.Dock(10)), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(again.Dock(31)->isFloating());
    EXPECT_EQ(again.Dock(31)->geometry().topLeft(), QPoint(40, 50));
    EXPECT_TRUE(again.farm->IsMinimize(ApplicationDockFarm::kFieldBottom));
}

struct BadLayoutCase {
    const char* name;
    QByteArray content;   // empty with missing: no file
    bool missing = false;
};

class DockFarmBadLayout : public ::testing::TestWithParam<BadLayoutCase> {};

TEST_P(DockFarmBadLayout, LeavesTheDefaultArrangement)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("studio.xml"));
    if (!GetParam().missing) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object ends with this block, which closes it and writes its buffer out before
        // the farm reads the path.
        file.write(GetParam().content);
    }
    QStringList log;
    StudioWindow window(log);
    // Showing pane 2 departs from the default, so finding it hidden afterwards proves that the
    // default was rebuilt and not just that the file was ignored.
    window.farm->FindPane(2)->SetVisible(true, true);
    window.farm->ApplyLayoutFile(path);
    EXPECT_FALSE(window.farm->FindPane(2)->IsVisible()) << "the default hides pane 2";
    EXPECT_EQ(window.farm->FindPane(10)->GetShed()->GetFrontPane(), window.farm->FindPane(10));
    EXPECT_EQ(window.FieldOf(3), OUI::Dock::Farm::kFixedFieldRight);
}

namespace {
// Wraps ready-made Pane elements in one shed of field 0. The text goes in unescaped, so it must
// already be valid XML.
QByteArray layoutNaming(const QByteArray& panes)
{
    return "<root><Field id=\"0\" minimised=\"0\" extent=\"245\"><Shed accordion=\"0\" width=\"245\" height=\"200\">"
           + panes + "</Shed></Field></root>";
}
} // namespace

// Apart from the empty and non-XML ones, the contents are well formed and fail on one point. The
// oversized case is a good layout followed by 1,048,576 spaces, which XML allows after the root,
// so its length alone must get it refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DockFarmBadLayout,
    ::testing::Values(BadLayoutCase{"Missing", {}, true}, BadLayoutCase{"Empty", {}},
                      BadLayoutCase{"NotXml", "this is no layout"},
                      BadLayoutCase{"OverOneMebibyte", layoutNaming("<Pane id=\"3\"/>") + QByteArray(1024 * 1024, ' ')},
                      BadLayoutCase{"UnknownPane", layoutNaming("<Pane id=\"3\"/><Pane id=\"77\"/>")},
                      BadLayoutCase{"RepeatedPane", layoutNaming("<Pane id=\"3\"/><Pane id=\"3\"/>")},
                      BadLayoutCase{"UnknownField",
                                    "<root><Field id=\"12\"><Shed><Pane id=\"3\"/></Shed></Field></root>"},
                      BadLayoutCase{"NoFields", "<root/>"}),
    [](const ::testing::TestParamInfo<BadLayoutCase>& info) { return std::string(info.param.name); });

TEST(DockFarmLayout, SizesAreClampedAndAFloatingPlaceOffEveryScreenComesOnScreen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("studio.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(layoutNaming("<Pane id=\"3\" width=\"-40\" height=\"99999999\"/>"
                            "<Pane id=\"31\" floating=\"1\" place=\"-90000,-90000,-89750,-89800\"/>"));
    // Closed by hand because the object lives on to the end of the test, while LoadLayout opens
    // the same path for itself.
    file.close();
    QStringList log;
    StudioWindow window(log);
    ASSERT_TRUE(window.farm->LoadLayout(&path));
    window.farm->UpdateLayout();
    const CSize size = window.farm->FindPane(3)->GetSize();
    // The width of -40 and the height of 99999999 are both replaced, and the rest of the layout
    // still loads.
    EXPECT_EQ(size.cx, 250);
    EXPECT_EQ(size.cy, 120);
    const QRect place = window.Dock(31)->geometry();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().intersects(place));
}

TEST(DockFarmLayout, AWorkspaceThatCannotBeWrittenIsToldAndNothingElseChanges)
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("a-file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList boxes;
    auto previous = OCSetResponder(std::make_unique<Boxes>(boxes));
    QStringList log;
    {
        StudioWindow window(log);
        // The path goes through a plain file as if it were a directory, so writing fails whatever
        // rights the test runs with.
        EXPECT_FALSE(window.farm->SaveWorkspaceTo(blocker + QStringLiteral("/studio.wtb")));
        const QString saved = dir.filePath(QStringLiteral("studio.wtb"));
        EXPECT_TRUE(window.farm->SaveWorkspaceTo(saved));
        window.farm->FindPane(3)->SetVisible(false, true);
        window.farm->ApplyLayoutFile(saved);
        EXPECT_TRUE(window.farm->FindPane(3)->IsVisible());
    }
    // Put back before the assertions, since a failing ASSERT leaves the test at once and the
    // responder refers to the local list.
    OCSetResponder(std::move(previous));
    // One box for two saves: the failed one is told, the successful one is silent.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("studio.wtb")));
}

TEST(DockFarmLayout, NothingIsWrittenWhileNoPaneIsVisible)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("studio.xml"));
    QStringList log;
    StudioWindow window(log);
    // Hides the panes as a group. Showing them again brings back 3 but not 2, so the farm keeps
    // each pane's own state apart from the group's.
    window.farm->SetPanesVisible(false);
    EXPECT_FALSE(window.farm->SaveLayout(&path));
    EXPECT_FALSE(QFile::exists(path));
    window.farm->SetPanesVisible(true);
    EXPECT_TRUE(window.farm->FindPane(3)->IsVisible());
    EXPECT_FALSE(window.farm->FindPane(2)->IsVisible()) << "a pane hidden before stays hidden";
}

TEST(DockFarmLayout, HidingTheStudioMinimisesBothSidesAndAPaneFliesOutOfItsStrip)
{
    QStringList log;
    StudioWindow window(log);
    window.farm->Minimize(ApplicationDockFarm::kFieldRight, true, -1);
    EXPECT_FALSE(window.farm->IsStudioHidden()) << "one side only";
    // The right side is already minimised, so the toggle has to look at both sides: it completes
    // the hiding and does not bring the right side back.
    window.farm->ToggleStudio();
    EXPECT_TRUE(window.farm->IsStudioHidden());
    EXPECT_TRUE(window.farm->IsMinimize(OUI::Dock::Farm::kFixedFieldRight));
    EXPECT_FALSE(window.Dock(3)->isVisibleTo(window.frame.GetMainWindow()));
    ASSERT_NE(window.farm->GetStrip(OUI::Dock::Farm::kFixedFieldRight), nullptr);
    window.farm->ToggleFlyout(window.farm->FindPane(3));
    EXPECT_TRUE(window.Dock(3)->isVisibleTo(window.frame.GetMainWindow()));
    EXPECT_TRUE(window.Dock(3)->isFloating());
    // Toggled while pane 3 is still flown out, so showing the studio must also end the flyout and
    // dock the pane on the right again.
    window.farm->ToggleStudio();
    EXPECT_FALSE(window.farm->IsStudioHidden());
    EXPECT_FALSE(window.Dock(3)->isFloating());
    EXPECT_EQ(window.frame.GetMainWindow()->dockWidgetArea(window.Dock(3)), Qt::RightDockWidgetArea);
}
