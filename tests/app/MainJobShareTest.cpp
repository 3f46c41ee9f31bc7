// Sharing from the real main window: with a rectangle drawn, File > Upload Image... shows the project's spreads with
// ticks; a person ticks the first and the third of three, exports at the quality shown, names the file, and each
// ticked spread is written as its numbered JPEG; Done ends it. And the notice a legacy conversion shows.
#include "MainJobGestures.h"

#include "app/ConversionNotice.h"
#include "app/MivoApplication.h"
#include "panes/ApplicationDockFarm.h"
#include "app/VNTemplate.h"
#include "document/BroadcastCodes.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "newproject/SpreadSelectionGrid.h"
#include "panes/DockPaneButton.h"
#include "panes/MivoPagePane.h"
#include "platform/common/OCScriptedResponder.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Ticks exactly the wanted spreads of the share dialog's grid with clicks on their cells.
bool TickSpreads(QDialog& dialog, const std::vector<bool>& wanted)
{
    auto* grid = dialog.findChild<CSpreadSelectionGrid*>();
    if (!grid || grid->GetCells().size() != wanted.size()) {
        ADD_FAILURE() << "grid " << (grid ? grid->GetCells().size() : 0u) << " cells";
        return false;
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
        CSpreadSelectionGridCell* cell = grid->GetCells()[i];
        const QRect rect = grid->GetRowRect(cell);
        if (rect.isEmpty()) {
            ADD_FAILURE() << "cell " << i << " has no place";
            return false;
        }
        if (cell->IsChecked() != wanted[i])
            mainjob::ClickWidget(grid, rect.center());
        if (cell->IsChecked() != wanted[i]) {
            ADD_FAILURE() << "cell " << i << " did not take the click";
            return false;
        }
    }
    return true;
}

} // namespace

TEST(MainJob, UploadImageWritesTheTickedSpreadsAsNumberedJpegs)
{
    QTemporaryDir folder;
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    // Two more pages through the Pages tab: three spreads.
    project.GetDocModel()->SetCanAddPages(true);
    auto* pages = app.GetMainFrame()->GetDockFarm()->GetPaneAs<MivoPagePane>(MivoPagePane::kPaneId);
    ASSERT_NE(pages, nullptr);
    if (!pages->IsVisible()) {
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Pages Tab"}));
    }
    for (int i = 0; i < 2; ++i) {
        pages->UpdateButtons();
        mainjob::ClickWidget(pages->GetButton(MivoPagePane::kInsertPageButton));
        mainjob::Gestures::Settle();
    }
    ASSERT_EQ(project.GetSpreadCount(), 3);
    // Something to share on the page in view (Upload Image needs it).
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5));

    const QString chosen = folder.filePath(QStringLiteral("Garden.jpg"));
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              return TickSpreads(dialog, {true, false, true}) && mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "spreadGrid"},
         mainjob::Gestures::ChooseFile(chosen),
         {[](QDialog& dialog) {
              // Done shows once every file is written and checked.
              QEventLoop loop;
              while (dialog.isVisible() && !mainjob::Gestures::ClickButtonNamed(dialog, "done"))
                  loop.processEvents(QEventLoop::WaitForMoreEvents);
              return true;
          },
          "done"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"File", "Upload Image"}));
    EXPECT_EQ(answered, 3);

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Garden 1.jpg"), QStringLiteral("Garden 3.jpg")}));
    for (const char* name : {"Garden 1.jpg", "Garden 3.jpg"}) {
        QImageReader reader(folder.filePath(QString::fromLatin1(name)));
        EXPECT_EQ(reader.format(), QByteArray("jpeg")) << name;
        EXPECT_FALSE(reader.size().isEmpty()) << name;
    }
    // The ticks stay with the project.
    EXPECT_TRUE(project.GetSpread(0)->GetIncludeInUpload());
    EXPECT_FALSE(project.GetSpread(1)->GetIncludeInUpload());
    EXPECT_TRUE(project.GetSpread(2)->GetIncludeInUpload());
    // Saved and opened again, the project keeps its three spreads, its rectangle and the ticks.
    const QString path = folder.filePath(QStringLiteral("Garden.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_EQ(reopened.GetSpreadCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reopened.GetSpread(i)->GetObjectCount(), project.GetSpread(i)->GetObjectCount()) << "spread " << i;
        EXPECT_EQ(reopened.GetSpread(i)->GetIncludeInUpload(), project.GetSpread(i)->GetIncludeInUpload()) << "spread " << i;
    }

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The notice of a legacy conversion in the real main window: it stands below the middle of the drawing view with
// the main window taking no input while the converter runs, the main window is usable again once the wait is
// over, and the notice goes when a project has opened.
TEST(MainJob, TheConversionNoticeStandsUntilAProjectHasOpened)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    QWidget* main = app.GetMainFrame()->GetWidget();
    ASSERT_NE(main, nullptr);

    // What the converter calls through the hooks the application installed.
    const LegacyConverter::Notice notice = ConversionNotice::Make();
    notice.show(LegacyConverter::GetNoticeTitle());
    mainjob::Gestures::Settle();
    QWidget* window = ConversionNotice::Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QLabel* text = window->findChild<QLabel*>();
    EXPECT_TRUE(text && text->text().startsWith(QStringLiteral("Converting legacy ")));
    EXPECT_FALSE(main->isEnabled());
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    const QRect area(view->GetWidget()->mapToGlobal(QPoint(0, 0)), view->GetWidget()->size());
    // Centred to the pixel: the two rectangles round a half pixel each their own way.
    EXPECT_NEAR(window->geometry().center().x(), area.center().x(), 1);
    EXPECT_GT(window->geometry().top(), area.center().y());

    notice.waitOver();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(window->isVisible());
    projects.front()->BroadcastHint(Broadcast::DocumentOpened);
    mainjob::Gestures::Settle();
    EXPECT_EQ(ConversionNotice::Window(), nullptr);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
