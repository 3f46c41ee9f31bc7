// The program's file choosers: the extension helpers, the import chooser's remembered values and the template
// folder switch of Save As.
#include "dialogs/DocSaveDlg.h"
#include "dialogs/ImportDlg.h"
#include "dialogs/KFileDialog.h"
#include "dialogs/OpenDlg.h"

#include "attributes/AttributeTestSupport.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/gdi/FilterManager.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The text holds pairs of a name and its patterns, parted by bars; a double bar ends it.
std::vector<OCFileDialog::FilterEntry> Filters(const char* text)
{
    return OCFileDialog::ParseFilterString(QString::fromLatin1(text));
}

// Installs a chooser for one scope.
class ScopedChooser {
public:
    // The chooser takes the place of the file window: DoModal calls it with the dialog, and what
    // it returns is the result. The one it replaces is kept for the destructor.
    explicit ScopedChooser(OCFileDialog::Chooser chooser) : m_previous(OCFileDialog::SetChooser(std::move(chooser))) {}
    // Restoring in the destructor also covers a failed ASSERT, which leaves the test early. The
    // choosers here refer to the test's local variables and must not stay installed after them.
    ~ScopedChooser() { OCFileDialog::SetChooser(std::move(m_previous)); }
    // A copy would put the previous chooser back a second time, so copying is ruled out.
    ScopedChooser(const ScopedChooser&) = delete;
    ScopedChooser& operator=(const ScopedChooser&) = delete;

private:
    OCFileDialog::Chooser m_previous;
};

} // namespace

TEST(KFileDialog, TheExtensionsOfTheFilterEntries)
{
    const auto filters = Filters("JPEG|*.jpg;*.jpeg|Drawing|*.dwg;*.dxf|All|*.*|Odd|*.tar gz;x||");
    struct Case {
        int entry;
        int pattern;
        const char* filterExtension;
        const char* typeExtension;
    };
    // GetFilterExtension reads one pattern of an entry, without the dot; GetTypeExtension gives
    // one extension for the whole entry, with it. For *.jpg;*.jpeg the first yields jpg or jpeg by
    // index, the second .jpeg. They part ways on a space as well: tar gz is kept whole by one and
    // cut to .tar by the other. Entries count from 0 here, so both 4 and -1 lie outside and give
    // empty text.
    const Case kCases[] = {
        {0, 0, "jpg", ".jpeg"}, {0, 1, "jpeg", ".jpeg"}, {1, 0, "dwg", ".dxf"}, {2, 0, "*", "."},
        {3, 0, "tar gz", ".tar"}, {4, 0, "", ""},         {-1, 0, "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.entry << "/" << c.pattern);
        EXPECT_EQ(CKFileDialog::GetFilterExtension(filters, c.entry, c.pattern).toStdString(), c.filterExtension);
        // The type's extension does not depend on the pattern, so it is checked once per entry.
        if (c.pattern == 0)
            EXPECT_EQ(CKFileDialog::GetTypeExtension(filters, c.entry).toStdString(), c.typeExtension);
    }
}

TEST(KFileDialog, TheChosenPathTakesTheTypesExtensionOnlyWhenItHasNone)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // A name ending in a dot counts as having an extension and is left alone, and an empty path
    // stays empty instead of becoming just .jpg.
    const Case kCases[] = {
        {"/home/a/photo", "/home/a/photo.jpg"},
        {"/home/a/photo.", "/home/a/photo."},
        {"/home/a/photo.png", "/home/a/photo.png"},
        {"", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        ScopedChooser chooser([&](OCFileDialog& dialog) {
            // Gives only the path and no type, so the type selected before the dialog opened stays
            // in force.
            dialog.SetResults({path});
            return IDOK;
        });
        CKFileDialog dialog(OCFileDialog::KindOpen, 0);
        dialog.SetInitialDirAndFilter(QString(), QStringLiteral("PNG|*.png|JPEG|*.jpg;*.jpeg||"), 0);
        // The pattern is matched without regard to case. The selected type counts from 1, so JPEG,
        // the second entry, is 2; its first pattern supplies the .jpg.
        dialog.SelectFilterByPattern(QStringLiteral("*.JPG;*.jpeg"));
        EXPECT_EQ(dialog.GetSelectedFilter(), 2);
        dialog.DoModal();
        EXPECT_EQ(dialog.GetPathNameWithFilterExt().toStdString(), c.expected);
    }
    // The extension of *.* is a star, which names no type, so nothing may be added for it.
    EXPECT_EQ(CKFileDialog::AddFilterExtension(QStringLiteral("photo"), QStringLiteral("*")), QStringLiteral("photo"));
}

// Gives each test fresh user settings and a filter manager of its own, from which the import
// chooser's list of types comes.
class FileChooserTest : public AttributeTest::FreshUserSettings {
protected:
    void SetUp() override
    {
        FreshUserSettings::SetUp();
        // The base class goes first, so the settings are already fresh when the filters are put in
        // place.
        OrvexGDI::FilterManager::SetInstance(&m_filters);
    }
    // The manager is a member of this object, so the global pointer to it is cleared before the
    // member is destroyed.
    void TearDown() override { OrvexGDI::FilterManager::SetInstance(nullptr); }

    OrvexGDI::FilterManager m_filters;
};

TEST_F(FileChooserTest, OkStoresTheFolderTypeAndOptionsButTheNextImportOpensOnAllPictures)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("leaf.png"));
    int opened = -1;
    QString openedIn;
    // Notes the type and folder the dialog opens with, before setting the results, and then
    // answers as if the person had picked the first type.
    ScopedChooser chooser([&](OCFileDialog& dialog) {
        opened = dialog.GetSelectedFilter();
        openedIn = dialog.GetFolder();
        dialog.SetResults({picture}, 1);
        return IDOK;
    });
    CImportDlg first(nullptr, 1);
    // With more than one type, the 1 chosen here is sure to differ from the last entry, all
    // pictures, that both dialogs must open on.
    ASSERT_GT(first.GetFilterCount(), 1);
    EXPECT_EQ(first.GetTitle(), QStringLiteral("Insert Photo(s)"));
    first.m_showFilterOptions = true;
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(opened, first.GetFilterCount()) << "all pictures";
    EXPECT_EQ(first.GetChosenFilter(), 1);
    // The chosen type is stored even though the second dialog does not open on it.
    EXPECT_EQ(User().GetInt(QStringLiteral("Import/Export"), QStringLiteral("LastGraphicImport"), 0), 1);

    CImportDlg second(nullptr, 1);
    // Checked before DoModal: the option set on the first dialog is read back when the second is
    // constructed.
    EXPECT_TRUE(second.m_showFilterOptions);
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(opened, second.GetFilterCount());
    // Comparing QDir objects compares the directories, so differences in how the path is written
    // do not matter.
    EXPECT_EQ(QDir(openedIn), QDir(folder.path()));
}

TEST_F(FileChooserTest, TheTemplateTypeGoesToTheTemplatesFolderAndBackOrStaysWhereTheUserWent)
{
    const QString filter = QStringLiteral("Project|*.mivo|Template|") + DocSaveDlg::GetTemplatePattern()
                           + QStringLiteral("|All|*.*||");
    QTemporaryDir start;
    QTemporaryDir elsewhere;
    const QString templates = DocSaveDlg::GetTemplatesFolder();
    struct Seen {
        QString onTemplate;
        QString back;
    };
    // One visit to Save As: switch to the template type, go somewhere else if asked to, switch
    // back, and note the folder after each switch. Types count from 1, so 2 is the template entry.
    const auto run = [&](bool moveMeanwhile) {
        Seen seen;
        ScopedChooser chooser([&](OCFileDialog& dialog) {
            dialog.ChangeType(2);
            // Read before any move, since SetFolder would hide where the switch itself had led.
            seen.onTemplate = dialog.GetFolder();
            if (moveMeanwhile)
                dialog.SetFolder(elsewhere.path());
            dialog.ChangeType(1);
            seen.back = dialog.GetFolder();
            dialog.SetResults({dialog.GetFolder() + QStringLiteral("/card")}, 1);
            return IDOK;
        });
        DocSaveDlg dialog(false, QStringLiteral("mivo"), QString(), 0, filter);
        dialog.SetFolder(start.path());
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // lambda that returns one.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        return seen;
    };
    const Seen returned = run(false);
    EXPECT_EQ(returned.onTemplate, templates);
    // The folder must exist once the dialog has switched to it, whether or not it did before.
    EXPECT_TRUE(QDir(templates).exists());
    EXPECT_EQ(returned.back, start.path());
    const Seen moved = run(true);
    // The person left the templates folder on their own, so switching the type back must not pull
    // them away from the place they went to.
    EXPECT_EQ(moved.back, elsewhere.path());

    // Opening never moves.
    ScopedChooser chooser([&](OCFileDialog& dialog) {
        dialog.ChangeType(2);
        dialog.SetResults({dialog.GetFolder() + QStringLiteral("/card.mivo")});
        return IDOK;
    });
    DocSaveDlg open(true, QStringLiteral("mivo"), QString(), 0, filter);
    open.SetFolder(start.path());
    ASSERT_EQ(open.DoModal(), IDOK);
    // The path was built from the dialog's folder after the switch to the template type, so it
    // shows that the switch left the folder as it was.
    EXPECT_EQ(QFileInfo(open.GetPathName()).absolutePath(), start.path());
}

TEST(DocSaveDlg, ATypedNameTakesTheExtensionOfTheChosenType)
{
    struct Case {
        const char* name;
        const char* pattern;
        const char* expected;
    };
    // Only the part after the last dot is replaced, so my.card.old keeps my.card. With several
    // patterns the last one counts, which makes dxf of *.dwg;*.dxf, and *.* takes the old
    // extension away without giving a new one.
    const Case kCases[] = {
        {"picture.old", "*.vnp", "picture.vnp"}, {"picture.old", "*.*", "picture"},
        {"picture", "*.dwg;*.dxf", "picture.dxf"}, {"my.card.old", "*.mivo", "my.card.mivo"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DocSaveDlg::RenameForType(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)).toStdString(),
                  c.expected);
    }
}

TEST_F(FileChooserTest, OpeningTheTemplateTypeGoesToTheTemplatesAndTicksOpenAsUntitled)
{
    const QString filter = QStringLiteral("Project|*.mivo|Template|") + DocSaveDlg::GetTemplatePattern()
                           + QStringLiteral("||");
    QTemporaryDir start;
    QString onTemplate;
    bool ticked = false;
    QString back;
    ScopedChooser chooser([&](OCFileDialog& dialog) {
        dialog.ChangeType(2);
        onTemplate = dialog.GetFolder();
        // Read while the template type is still selected, so the tick can only come from the
        // switch, as the box was clear before the dialog ran.
        ticked = dialog.GetCheckBoxState();
        dialog.ChangeType(1);
        back = dialog.GetFolder();
        dialog.SetResults({onTemplate + QStringLiteral("/card.vnx")});
        return IDOK;
    });
    COpenDlg dialog(nullptr, 0, filter);
    EXPECT_EQ(dialog.GetCheckBoxText(), QStringLiteral("Open as Untitled"));
    EXPECT_FALSE(dialog.GetOpenAsUntitled());
    dialog.SetFolder(start.path());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(onTemplate, DocSaveDlg::GetTemplatesFolder());
    EXPECT_TRUE(ticked);
    EXPECT_EQ(back, start.path());
    // Switching back to the first type restored the folder but not the box. The tick therefore
    // lasts until OK and is what the caller reads.
    EXPECT_TRUE(dialog.GetOpenAsUntitled()) << "the box stays as the user left it";
}
