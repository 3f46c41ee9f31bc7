// Page Setup through a view's command targets: a chosen page type whose template will not open shows a message
// and changes nothing, not even the remembered page type; a page type that goes ahead is remembered.
#include "PageTypeFolderFixture.h"

#include "newproject/MivoPageSetupDialog.h"
#include "newproject/MivoPageTypeGrid.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/ProjectViewFixture.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Sent to the view in place of a menu choice. If it did not match the command that opens Page
// Setup, the hook would never run.
constexpr UINT kPageSetupCommand = 57605;

// Sends a real press and release to the middle of the cell's row. A name that no cell has does
// nothing.
void ClickPageTypeCellNamed(MivoPageTypeGrid& grid, const QString& name)
{
    for (MivoPageTypeGrid::Cell* cell : grid.GetPageTypeCells()) {
        if (cell->GetText() != name)
            continue;
        // Scrolling can move the row, so its rectangle is taken only afterwards.
        grid.EnsureVisible(cell);
        const QPointF at = grid.GetRowRect(cell).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &release);
    }
}

TEST(MivoPageCommandTarget, AnUnopenableTemplateChangesNothingAndAChoiceThatGoesAheadIsRemembered)
{
    // The registry is set up before the user settings are asked for.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(user, nullptr);
    pagetypes::Folder folder;
    ASSERT_TRUE(folder.ok);
    ASSERT_TRUE(user->Set(QStringLiteral("Directories"), QStringLiteral("PageTypes"), folder.Path()));
    // Clears a page type remembered by an earlier run. It is done once and not for each case, so
    // the order of the cases matters: the refused template comes first and must leave nothing,
    // then the card is stored.
    user->DeleteKey(QStringLiteral("Misc"));
    struct Case {
        const char* name;
        QString pageType;
        bool removeTemplate;
        int messages;
        QString remembered;   // empty: nothing
    };
    const Case cases[] = {
        {"a template gone before it opens", "Album Page", true, 1, QString()},
        {"a card that goes ahead", "Tent Card", false, 0, QStringLiteral("Cards\\tent.mivo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        projectview_test::ProjectView pv(1);
        // Kept for the refused case, where the sheet must have the same size afterwards.
        const CSize sheetBefore = pv.doc.GetDocModel()->GetSheetSize();
        const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
            auto& setup = static_cast<MivoPageSetupDialog&>(running);
            MivoPageTypeGrid& grid = *setup.GetPageTypeGrid();
            // The thumbnails are read in the background, and the click waits for that to end. The
            // template is removed only after its cell was clicked, so the failure comes when OK
            // opens it and not while the grid is being filled.
            pagetypes::WaitUntil([&] { return !grid.IsReadingThumbnails(); });
            ClickPageTypeCellNamed(grid, c.pageType);
            if (c.removeTemplate)
                QFile::remove(folder.dir.filePath("Albums/page.mivo"));
            setup.OnOK();
        });
        // Answers the message of the first case. In the second case it stays unused, and the count
        // of 0 shows that.
        OCScopedResponder responder({IDOK});
        pv.view->OnCmdMsg(kPageSetupCommand, CN_COMMAND, nullptr, nullptr);
        CDialog::SetModalHook(old);
        EXPECT_EQ(int(responder->Asked().size()), c.messages);
        QString remembered;
        user->Get(QStringLiteral("Misc"), QStringLiteral("LastPageTypeRelativePath"), remembered);
        EXPECT_EQ(remembered, c.remembered);
        // An empty remembered path marks the refused case: the document has no page type and its
        // old sheet size. Otherwise the document and the user settings must hold the same relative
        // path.
        if (c.remembered.isEmpty()) {
            EXPECT_FALSE(pv.doc.GetPageType());
            EXPECT_EQ(pv.doc.GetDocModel()->GetSheetSize(), sheetBefore);
        } else {
            ASSERT_TRUE(pv.doc.GetPageType());
            EXPECT_EQ(pv.doc.GetPageType()->relativePath, c.remembered);
            EXPECT_EQ(pv.doc.GetDocModel()->GetType(), 261);
        }
    }
}

} // namespace
