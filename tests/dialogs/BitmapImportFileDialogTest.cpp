// The file dialog in which pictures to import are chosen: it lists the picture formats, opens on all of them and
// remembers its folder only when a choice is confirmed.
#include "dialogs/BitmapImportFileDialog.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/FilterManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the chooser saw when the dialog ran: the filter it opened on and the folder.
struct BitmapImportSeen {
    QString filter;
    QStringList patterns;
    QString folder;
};

// Runs one dialog whose chooser notes what it saw and answers with path (empty: cancels).
BitmapImportSeen RunBitmapImportDialog(const QString& path)
{
    BitmapImportSeen seen;
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        const int selected = dialog.GetSelectedFilter();
        if (selected >= 1 && selected <= dialog.GetFilterCount()) {
            seen.filter = dialog.GetFilters()[size_t(selected - 1)].description;
            seen.patterns = dialog.GetFilters()[size_t(selected - 1)].patterns;
        }
        seen.folder = dialog.GetFolder();
        if (path.isEmpty())
            return IDCANCEL;
        dialog.SetResults({path});
        return IDOK;
    });
    CBitmapImportFileDialog dialog(QStringLiteral("Insert Photo(s)"), OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    const int answer = dialog.DoModal();
    OCFileDialog::SetChooser(previous);
    EXPECT_EQ(answer, path.isEmpty() ? IDCANCEL : IDOK);
    return seen;
}

} // namespace

TEST(BitmapImportFileDialogTest, OpensOnAllPicturesAndRemembersTheFolderOfConfirmedChoicesOnly)
{
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    settings->Set(QStringLiteral("Directories"), QStringLiteral("BitmapImportFileDialog"), QString());
    FilterManager filters;
    FilterManager::SetInstance(&filters);
    QTemporaryDir first;
    QTemporaryDir second;

    const BitmapImportSeen fresh = RunBitmapImportDialog(first.filePath(QStringLiteral("photo.jpg")));
    EXPECT_EQ(fresh.filter, QStringLiteral("All pictures"));
    EXPECT_TRUE(fresh.patterns.contains(QStringLiteral("*.jpg"))) << fresh.patterns.join(u' ').toStdString();
    EXPECT_TRUE(fresh.patterns.contains(QStringLiteral("*.png")));

    // Cancelling keeps the folder of the last confirmed choice.
    EXPECT_EQ(RunBitmapImportDialog(QString()).folder, first.path());
    EXPECT_EQ(RunBitmapImportDialog(second.filePath(QStringLiteral("b.png"))).folder, first.path());
    const BitmapImportSeen later = RunBitmapImportDialog(QString());
    EXPECT_EQ(later.folder, second.path());
    EXPECT_EQ(later.filter, QStringLiteral("All pictures"));

    FilterManager::SetInstance(nullptr);
    settings->Set(QStringLiteral("Directories"), QStringLiteral("BitmapImportFileDialog"), QString());
}
