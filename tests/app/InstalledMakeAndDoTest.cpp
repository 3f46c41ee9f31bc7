// The start-up screen's Make & Do on a fresh installation: the dialog lists the installation's ready-made projects
// with their help pages, OK hands back the chosen project, and every project opens with its papers, pieces and
// words on its first page.
#include "MainJobProject.h"

#include "document/PageTypeLoader.h"
#include "document/VantilDoc.h"
#include "newproject/MakeAndDoDialog.h"
#include "newproject/MivoPageTypeGrid.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/ui/Dialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

QString InstalledMakeAndDo() { return QDir(OCAppRegistry::Instance()->GetInstallFolder()).filePath(QStringLiteral("MakeAndDo")); }

// The projects the installation's Make & Do folder lists, by name, with their files.
std::vector<std::pair<QString, QString>> ListedProjects()
{
    PageTypeLoader loader;
    loader.LoadFolder(InstalledMakeAndDo(), false);
    std::vector<std::pair<QString, QString>> projects;
    std::function<void(const PageTypeLoader::PageTypeCategory&)> visit = [&](const PageTypeLoader::PageTypeCategory& category) {
        for (const PageTypeLoader::PageType& pageType : category.pageTypes)
            projects.emplace_back(pageType.name, loader.GetTemplatePath(pageType));
        for (const PageTypeLoader::PageTypeCategory& sub : category.subCategories)
            visit(sub);
    };
    for (const PageTypeLoader::PageTypeCategory& category : loader.GetCategories())
        visit(category);
    return projects;
}

} // namespace

TEST(InstalledMakeAndDo, EveryListedProjectOpensWithItsContentAndItsHelpPage)
{
    const std::vector<std::pair<QString, QString>> projects = ListedProjects();
    ASSERT_GE(projects.size(), 6u);
    for (const auto& [name, path] : projects) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QFileInfo(path).isFile());
        EXPECT_TRUE(path.startsWith(InstalledMakeAndDo() + QLatin1Char('/')));
        CVantilDoc project;
        ASSERT_TRUE(project.OnOpenDocument(path));
        EXPECT_GE(mainjob::FirstSpreadObjectCount(project), 3) << "a paper, pieces and words";
    }
    EXPECT_TRUE(QFileInfo(QDir(InstalledMakeAndDo()).filePath(QStringLiteral("Help/MakeAndDo.html"))).isFile());
}

// With no folder of the user's own, the dialog reads the installation's: no offer to install a collection, the
// projects in their categories, and OK hands back the chosen project's file.
TEST(InstalledMakeAndDo, TheDialogOffersTheInstalledProjectsAndHandsBackTheChosenOne)
{
    ASSERT_EQ(PageTypeLoader::FolderFromSettings(QStringLiteral("MakeAndDo")), InstalledMakeAndDo());
    CMakeAndDoDialog dialog;
    int cells = 0;
    bool okBeforeChoice = true;
    bool okAfterChoice = false;
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
        auto* shown = dynamic_cast<CMakeAndDoDialog*>(&running);
        if (!shown)
            return;
        MivoPageTypeGrid& grid = *shown->GetProjectGrid();
        const QDeadlineTimer giveUp(60000);
        while (grid.IsReadingThumbnails() && !giveUp.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        cells = int(grid.GetPageTypeCells().size());
        okBeforeChoice = shown->IsOKEnabled();
        for (MivoPageTypeGrid::Cell* cell : grid.GetPageTypeCells()) {
            if (cell->GetText() != QStringLiteral("Balloon Birthday Card"))
                continue;
            grid.EnsureVisible(cell);
            const QPointF at = grid.GetRowRect(cell).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(&grid, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QApplication::sendEvent(&grid, &release);
        }
        okAfterChoice = shown->IsOKEnabled();
        if (okAfterChoice)
            shown->OnOK();
        else
            shown->OnCancel();
    });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(old);
    EXPECT_GE(cells, 6);
    EXPECT_FALSE(okBeforeChoice);
    EXPECT_TRUE(okAfterChoice);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(QFileInfo(dialog.GetProjectPath()).canonicalFilePath(),
              QFileInfo(QDir(InstalledMakeAndDo()).filePath(QStringLiteral("Cards/balloon_birthday_card.mivo")))
                  .canonicalFilePath());
}
