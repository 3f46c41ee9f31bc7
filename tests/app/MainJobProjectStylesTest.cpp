// Styles kept with the project in the real main window: Format > Create Graphic Style... with "My Bravane" as
// the main category keeps the style in the project (no file); the Styles tab's "My Bravane" category lists it, a
// click styles another shape in one step; the cell menu's Edit renames it; the project saved and opened again
// still holds it; the cell menu's Delete takes it away. Wizard > Batch Tools > Import Graphic Styles... makes
// styles of the presets of a chosen folder on its own thread.
#include "MainJobGestures.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "commandtargets/ImportGraphicStyleThread.h"
#include "dialogs/GraphicStyleDlg.h"
#include "dialogs/VNFillPropertyCell.h"
#include "document/InstantEffect.h"
#include "document/Selection.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/GraphicStylePane.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/ui/OUIBrowseForFolder.h"
#include "platform/gdi/FillSolid.h"
#include "platform/raster/LayerEffect.h"
#include "platform/raster/LayerEffects.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PropertyGrid.h"
#include "styles/GraphicStyle.h"
#include "styles/ProjectGraphicStyles.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void WaitForProjectStyles(GraphicStylePane& pane)
{
    while (pane.IsLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    mainjob::Gestures::Settle();
}

int ProjectRowOf(QListWidget& grid, const QString& text)
{
    for (int row = 0; row < grid.count(); ++row) {
        if (grid.item(row)->text() == text && grid.item(row)->data(GraphicStylePane::kKindRole).toInt()
                                                  == GraphicStylePane::kProjectCell)
            return row;
    }
    return -1;
}

bool HasShadow(CBaseDo& object)
{
    const CLayerEffects* effects = object.GetLayerEffects();
    const CLayerEffect* shadow = effects ? effects->GetEffect(int(LayerEffectKind::DropShadow)) : nullptr;
    return shadow && shadow->IsEnabled();
}

// A right click on the cell (the context-menu event the window system sends) and command chosen in the menu that
// opens, with Return on its item.
void ChooseInCellMenu(GraphicStylePane* pane, QListWidget& grid, int row, UINT command)
{
    grid.scrollToItem(grid.item(row));
    ASSERT_TRUE(pane->CanRunCommand(int(command), row));
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* item : menu->actions()) {
            if (CMenu::CommandIdOf(item) == command && item->isEnabled()) {
                menu->setActiveAction(item);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(menu, &enter);
                chosen = true;
                return;
            }
        }
        menu->close();
    });
    const QPoint at = grid.visualItemRect(grid.item(row)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &click);
    mainjob::Gestures::Settle();
    EXPECT_TRUE(chosen) << command;
}

// Picks the first entry of a combo box with the keyboard, as a person would.
void ChooseFirstEntry(QComboBox& box)
{
    box.setFocus(Qt::TabFocusReason);
    mainjob::PressKey(&box, Qt::Key_Home);
    mainjob::Gestures::Settle();
}

} // namespace

TEST(MainJob, AStyleKeptInTheProjectIsListedAppliedEditedSavedAndDeleted)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3)));
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.6, 0.6), person.OnPage(0.8, 0.8)));
    const CPtr<CBaseDo> second = project.GetSelection()->GetChild(0);
    ASSERT_EQ(ProjectGraphicStyles::Count(project), 0);

    auto* pane = app.GetMainFrame()->GetDockFarm()->GetPaneAs<GraphicStylePane>(GraphicStylePane::kPaneId);
    ASSERT_NE(pane, nullptr);
    if (!pane->GetGrid() || !pane->GetGrid()->isVisible())
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Styles"}));
    WaitForProjectStyles(*pane);
    ASSERT_EQ(pane->GetCategoryBox()->itemText(0), ProjectGraphicStyles::CategoryName());

    // The first shape's look with a drop shadow, kept in the project as "Glow".
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              auto* grid = editor.findChild<OrvexUiGdi::CPropertyGrid*>();
              auto* enable = grid ? dynamic_cast<OrvexUiGdi::CCheckBoxPropertyCell*>(grid->FindCell(26)) : nullptr;
              auto* main = qobject_cast<QComboBox*>(FindDlgItem(&editor, CGraphicStyleDlg::kMainCategory));
              if (!enable || !main)
                  return false;
              enable->Toggle();
              ChooseFirstEntry(*main);
              return mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Glow")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"}},
        &answered);
    const int before = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ChooseMenu({"Format", "Create Graphic Style..."}));
    mainjob::Gestures::Settle();
    EXPECT_EQ(answered, 1);
    ASSERT_EQ(ProjectGraphicStyles::Count(project), 1);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), before) << "keeping a style changes nothing on the page";

    // The tab's "My Bravane" lists it; a click shadows the other shape in one step.
    ChooseFirstEntry(*pane->GetCategoryBox());
    WaitForProjectStyles(*pane);
    QListWidget& grid = *pane->GetGrid();
    int row = ProjectRowOf(grid, QStringLiteral("Glow"));
    ASSERT_GE(row, 0);
    person.ClickOnPage(person.OnPage(0.7, 0.7));
    ASSERT_EQ(project.GetSelection()->GetChild(0), second);
    ASSERT_FALSE(HasShadow(*second));
    const int steps = project.GetCmdStack()->UndoSize();
    grid.scrollToItem(grid.item(row));
    mainjob::ClickWidget(grid.viewport(), grid.visualItemRect(grid.item(row)).center());
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_TRUE(HasShadow(*second));

    // The cell menu's Edit: the editor on the kept style, renamed.
    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[&](QDialog& editor) {
              return mainjob::Gestures::TypeInto(editor, "nameEdit", QStringLiteral("Ember")) &&
                     mainjob::Gestures::ClickButtonNamed(editor, "okButton");
          },
          "tagEdit"}},
        &answered);
    ASSERT_TRUE(pane->CanRunCommand(GraphicStylePane::kEditStyle, row));
    ChooseInCellMenu(pane, grid, row, GraphicStylePane::kEditStyle);
    EXPECT_EQ(answered, 1);
    WaitForProjectStyles(*pane);
    EXPECT_EQ(ProjectGraphicStyles::Count(project), 1);
    EXPECT_LT(ProjectRowOf(grid, QStringLiteral("Glow")), 0);
    row = ProjectRowOf(grid, QStringLiteral("Ember"));
    ASSERT_GE(row, 0);

    // Saved with the project (opened again below, once the tab is done with).
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(file));

    // The cell menu's Delete, confirmed, takes it out of the project.
    row = ProjectRowOf(grid, QStringLiteral("Ember"));
    ASSERT_GE(row, 0);
    {
        OCScopedResponder sure({IDYES});
        ChooseInCellMenu(pane, grid, row, GraphicStylePane::kDeleteStyle);
    }
    EXPECT_EQ(ProjectGraphicStyles::Count(project), 0);
    EXPECT_LT(ProjectRowOf(grid, QStringLiteral("Ember")), 0);

    // The project file opened again holds the style.
    {
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(file));
        ASSERT_EQ(ProjectGraphicStyles::Count(reopened), 1);
        QString name;
        const std::unique_ptr<CGraphicStyle> style = ProjectGraphicStyles::Load(reopened, 0, &name);
        ASSERT_TRUE(style);
        EXPECT_EQ(name, QStringLiteral("Ember"));
    }

    // The style lives in the project file: closing asks the project's own question and no other.
    {
        OCScopedResponder closing({IDNO, IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Close"}));
        ASSERT_EQ(closing->Asked().size(), 1U);
        EXPECT_NE(closing->Asked().front().text, LoadResString(2201)) << "a question for the Bravane";
        EXPECT_TRUE(app.GetDocTemplate()->GetDocuments().empty());
    }

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, TheWizardMenusImportGraphicStylesMakesStylesOfThePresetsOfAFolder)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    frame.AddDeveloperMenus(false, true);

    QTemporaryDir source;
    ASSERT_TRUE(source.isValid());
    {
        CInstantEffectsTable table;
        for (const char* name : {"Warm", "Cold"}) {
            auto preset = std::make_unique<CInstantEffect>();
            preset->SetName(QString::fromLatin1(name));
            table.Add(std::move(preset));
        }
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.CreateArchive(source.filePath(QStringLiteral("Moods.fxp"))));
        const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetPhase(1);
        session->GetFork("document", true)->PutObject(&table, table.GetRuntimeClassName());
        session->SetPhase(2);
        XMLSaveAllUsedForksToArchive(session.get(), &archive);
        ASSERT_TRUE(archive.CloseArchive());
    }
    const QString folder = source.path();
    const OUIBrowseForFolder::Chooser previous = OUIBrowseForFolder::SetChooser([&folder](OUIBrowseForFolder& chooser) {
        chooser.SetFolder(folder);
        return IDOK;
    });
    bool finished = false;
    GraphicStyleImport::Result result;
    QString root;
    const CImportGraphicStyleThread::Finished before = CImportGraphicStyleThread::SetFinishedHandler(
        [&](const GraphicStyleImport::Result& done, const QString& outputRoot) {
            finished = true;
            result = done;
            root = outputRoot;
        });
    ASSERT_TRUE(person.ChooseMenu({"Wizard", "Batch Tools", "Import Graphic Styles..."}));
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    OUIBrowseForFolder::SetChooser(previous);
    CImportGraphicStyleThread::SetFinishedHandler(before);

    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.styles, 2);
    EXPECT_EQ(root, CImportGraphicStyleThread::DefaultOutputRoot());
    EXPECT_TRUE(QFileInfo::exists(QDir(root).filePath(QStringLiteral("Moods.fxp/Warm.gstyle"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(root).filePath(QStringLiteral("Moods.fxp/Cold.gstyle"))));
    QDir(QDir(root).filePath(QStringLiteral("Moods.fxp"))).removeRecursively();

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
