/*
 * Runs the batch commands of CWizardModeCt on small real projects in temporary folders: adding a
 * bitmap category, resaving a folder or the portfolio, and converting galleries. Helpers write the
 * projects, answer the dialogs through hooks and collect the message texts; the tests then look at
 * the results as files, archives or reopened documents. Where a test must know whether a file was
 * saved again, the file is first dated 2001 and its year compared afterwards. The fixture points
 * the application registry, a singleton, at temporary folders, and the portfolio and gallery tests
 * must set their source and destination there before the command runs.
 */
#include "TargetTestSupport.h"

#include "commandtargets/WizardModeCt.h"
#include "controls/BitmapCategoryTable.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DCurve.h"
#include "platform/ui/OUIBrowseForFolder.h"
#include "platform/ui/OUIGenericInputBox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs Add Bitmap Category with name typed into the input box and OK pressed; the messages it showed.
QStringList AddCategoryNamed(const QString& name)
{
    // The hook is called for whichever modal dialog opens. The name goes in only if the input
    // box's edit is found, but OK is pressed in either case.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&name](CDialog& dialog) {
        if (auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(OUIGenericInputBox::kTextId)))
            edit->setText(name);
        dialog.OnOK();
    });
    TargetTest::TargetView t;
    CWizardModeCt target;
    target.Init(&t.doc, t.view.get());
    QStringList messages;
    {
        OCScopedResponder answers({IDOK});
        target.OnAddCategory();
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    CDialog::SetModalHook(previous);
    return messages;
}

// Settings of a fresh user whose gallery categories live in a folder of the test's own.
class WizardModeCtCategories : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each run gets settings of its own, WizardModeSettings1, then WizardModeSettings2,
        // because the registry singleton outlives the fixture and would carry values from one test
        // into the next.
        static int run = 0;
        OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"),
                                        QStringLiteral("WizardModeSettings%1").arg(++run), QStringLiteral("1.0"),
                                        QStringLiteral("Misc"));
        OCAppUserFile::Instance()->Init(QString(), QString(), QString(), QString(), 0);
        OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
        // A fatal failure in SetUp keeps the test body from running, so the tests can fetch the
        // same registry again without checking for null.
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(user->Set(QStringLiteral("Directories"), QStringLiteral("UserBitmapThumbnailDir"), m_galleries.path()));
    }

    // Also takes the install.ini that the portfolio and gallery tests write to name their source
    // folder.
    QTemporaryDir m_install;
    // The user's bitmap thumbnail folder during a test; a new category appears in it as a
    // subfolder.
    QTemporaryDir m_galleries;
};

// Sets the modification time to the first day of 2001, the mark that Rewritten looks for. A failed
// ASSERT returns from this helper alone, so the caller carries on with the failure recorded.
void Backdate(const QString& path)
{
    // ReadWrite does not truncate, so the content survives, and setFileTime needs the file to be
    // open.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
}

// A two-page project with one shape on its first page saved at path, dated long ago.
void SaveProjectAt(const QString& path)
{
    // Makes all folders above the file: for deeper/down/nested.vna both deeper and down.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(72000, 72000));
    model.SetPageCount(2);
    doc.InitFromDocModel(model, false);
    doc.AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(O2DCurve(CRect(1000, 1000, 9000, 9000))).get()), 0);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    // This comes after the save, which itself gives the file the current time.
    Backdate(path);
}

// A drawing of pages pages with a layer "Sea" above its own "Background" and "Layer 1", a shape on the last two.
void SaveDrawingAt(const QString& path, int pages = 1)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(72000, 72000));
    model.SetPageCount(pages);
    doc.InitFromDocModel(model, false);
    // No layer is named here, so the document picks one. The conversion test shows that it is
    // "Layer 1", which leaves "Background" empty.
    doc.AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(O2DCurve(CRect(1000, 1000, 9000, 9000))).get()), 0);
    const CPtr<CLayer> sea = MakePtr<CLayer>(QStringLiteral("Sea"));
    doc.GetSpread(0)->AddLayer(sea, false);
    doc.AddObject(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(O2DCurve(CRect(2000, 2000, 5000, 5000))).get()), 0, sea);
    // Not dated back, unlike SaveProjectAt, so Rewritten says nothing about these drawings.
    ASSERT_TRUE(doc.OnSaveDocument(path));
}

// An archive that does not open gives an empty list. A check that an entry is absent therefore
// means something only after the file is known to open, as the gallery test makes sure of first.
QStringList ArchiveEntries(const QString& path)
{
    OCCompressionArchive archive;
    QStringList names;
    if (!archive.OpenArchive(path, false, false, nullptr, nullptr))
        return names;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        QString name;
        if (archive.FindFile(i, &name))
            names << name;
    }
    return names;
}

// Has a meaning just for files that Backdate has dated. A file that does not exist has an invalid
// time whose year is 0, so the answer is false.
bool Rewritten(const QString& path)
{
    return QFileInfo(path).lastModified().date().year() > 2001;
}

// Runs Resave Folder with the folder chooser answering folder (an empty one cancels); the messages it showed.
QStringList ResaveFolder(const QString& folder)
{
    const OUIBrowseForFolder::Chooser previous = OUIBrowseForFolder::SetChooser([&folder](OUIBrowseForFolder& chooser) {
        chooser.SetFolder(folder);
        return folder.isEmpty() ? IDCANCEL : IDOK;
    });
    TargetTest::TargetView t;
    CWizardModeCt target;
    target.Init(&t.doc, t.view.get());
    QStringList messages;
    {
        OCScopedResponder answers({IDOK});
        target.OnResaveFolder();
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    // The chooser is global and holds folder by reference, so it must not outlive this call.
    OUIBrowseForFolder::SetChooser(previous);
    return messages;
}

} // namespace

TEST(WizardModeCt, ResaveFolderSavesEveryProjectBelowTheFolderAndLeavesOtherFilesAlone)
{
    QTemporaryDir dir;
    const QString top = dir.filePath(QStringLiteral("top.vnp"));
    const QString nested = dir.filePath(QStringLiteral("deeper/down/nested.vna"));
    const QString project = dir.filePath(QStringLiteral("deeper/Birthday card.mivo"));
    const QString broken = dir.filePath(QStringLiteral("broken.vnp"));
    const QString other = dir.filePath(QStringLiteral("notes.txt"));
    SaveProjectAt(top);
    SaveProjectAt(nested);
    SaveProjectAt(project);
    // One file has a project's extension with content that is no project, the other a foreign
    // extension. Both are dated back so that any save would show.
    for (const QString& path : {broken, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project");
        file.close();
        Backdate(path);
    }

    // The broken file changes nothing in the message: this command does not name what it skipped.
    EXPECT_EQ(ResaveFolder(dir.path()), QStringList{QStringLiteral("Done!")});
    EXPECT_TRUE(Rewritten(top));
    EXPECT_TRUE(Rewritten(nested)) << "folders below are searched too";
    EXPECT_TRUE(Rewritten(project)) << "the program's own projects are resaved";
    EXPECT_FALSE(Rewritten(broken)) << "a file that does not open is skipped";
    EXPECT_FALSE(Rewritten(other));
    QFile unchanged(broken);
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), QByteArray("not a project"));

    // A newer date alone would not prove a usable file. Reopening must give the two pages and the
    // one shape that SaveProjectAt wrote.
    CVantilDoc reopened;
    reopened.SetQuietLoad(true);
    ASSERT_TRUE(reopened.OnOpenDocument(top));
    EXPECT_EQ(reopened.GetPageCount(), 2);
    EXPECT_EQ(reopened.GetSpread(0)->GetObjectCount(), 1);
}

// The portfolio's drawings are saved afresh at their own relative paths below the user's portfolio folder,
// subfolders made first; a broken drawing and other kinds of files are not copied, the source keeps its bytes.
TEST_F(WizardModeCtCategories, ResavePortfolioSavesTheDrawingsIntoTheUsersPortfolio)
{
    QTemporaryDir source;
    QTemporaryDir destination;
    SaveProjectAt(source.filePath(QStringLiteral("cards/birthday.vnp")));
    SaveProjectAt(source.filePath(QStringLiteral("top.vnp")));
    SaveProjectAt(source.filePath(QStringLiteral("album.vna")));
    {
        // The block ends the QFile, whose destructor flushes and closes it, before the command
        // reads the folder.
        QFile broken(source.filePath(QStringLiteral("broken.vnp")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a project");
    }
    {
        OCRegistry values(m_install.filePath(QStringLiteral("install.ini")), false);
        // The install settings name the source folder; the user setting further down names the
        // destination.
        ASSERT_TRUE(values.Set(QStringLiteral("Directories"), QStringLiteral("PortfolioRes"), source.path()));
        ASSERT_TRUE(values.Set(QStringLiteral("Directories"), QStringLiteral("Portfolio"), QStringLiteral("Portfolio")));
    }
    // SetUp set this folder before install.ini existed, so it is set again now that the file has
    // its values.
    OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
    OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_TRUE(user->Set(QStringLiteral("Directories"), QStringLiteral("Portfolio"), destination.path()));
    // Confirms the setup before the command runs, so that a wrong setting fails here and not later
    // as missing files. Canonical paths are compared because the same folder may be reached
    // through a link.
    ASSERT_EQ(QDir(CWizardModeCt::PortfolioSourceFolder()).canonicalPath(), QDir(source.path()).canonicalPath());

    TargetTest::TargetView t;
    CWizardModeCt target;
    target.Init(&t.doc, t.view.get());
    QStringList messages;
    {
        OCScopedResponder answers({IDOK});
        target.OnConvertPortfolio();
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    // Just "Done!", although broken.vnp was skipped; only the gallery conversion names such files.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Done!")});
    const QDir into(destination.path());
    EXPECT_TRUE(into.exists(QStringLiteral("cards/birthday.vnp"))) << "the subfolder is made";
    EXPECT_TRUE(into.exists(QStringLiteral("top.vnp")));
    EXPECT_FALSE(into.exists(QStringLiteral("album.vna"))) << "only drawings";
    EXPECT_FALSE(into.exists(QStringLiteral("broken.vnp")));
    // Works because SaveProjectAt dated the source back: a save in place would move its year past
    // 2001.
    EXPECT_FALSE(Rewritten(source.filePath(QStringLiteral("top.vnp")))) << "the source stays as it was";

    CVantilDoc reopened;
    reopened.SetQuietLoad(true);
    ASSERT_TRUE(reopened.OnOpenDocument(into.filePath(QStringLiteral("cards/birthday.vnp"))));
    EXPECT_EQ(reopened.GetPageCount(), 2);
    EXPECT_EQ(reopened.GetSpread(0)->GetObjectCount(), 1);
}

TEST(WizardModeCt, ResaveFolderDoesNothingWhenTheChoiceIsCancelled)
{
    // The empty folder makes the chooser answer IDCANCEL, after which not even "Done!" may appear.
    EXPECT_TRUE(ResaveFolder(QString()).isEmpty());
}

TEST_F(WizardModeCtCategories, ACategoryIsAddedOnceAndTheSecondTimeRefused)
{
    const QString name = QStringLiteral("Wizard Batch Test");
    // -1 stands for an unknown name. Checking it first makes the index of 0 or more below the work
    // of the command.
    ASSERT_EQ(GetBitmapCategoryTable().FindCategory(name), -1);
    EXPECT_EQ(AddCategoryNamed(name), QStringList{QStringLiteral("Category created.")});
    EXPECT_GE(GetBitmapCategoryTable().FindCategory(name), 0);
    // A category is both an entry in the table and a folder on disk, so both are checked.
    EXPECT_TRUE(QDir(m_galleries.path()).exists(name));
    // AddCategoryNamed builds a new view and command target each time, so the refusal comes from
    // what the first call left behind, not from an object that remembers it.
    EXPECT_EQ(AddCategoryNamed(name), QStringList{QStringLiteral("Category already exists.")});
}

TEST(WizardModeCt, NamesThatCouldLeaveTheGalleryFolderAreRefused)
{
    // Compared again after the loop, to show that no refused name has left an entry in the table.
    const int before = GetBitmapCategoryTable().GetCategoryCount();
    // Empty and blank names, the two dot names, both path separators and a control character. Each
    // is tried on the name check directly and then through the dialog.
    for (const QString& name : {QString(), QStringLiteral("  "), QStringLiteral(".."), QStringLiteral("."),
                                QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("tab\there")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(CWizardModeCt::IsCategoryName(name));
        const QStringList messages = AddCategoryNamed(name);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().startsWith(QStringLiteral("A category name cannot")));
    }
    EXPECT_EQ(GetBitmapCategoryTable().GetCategoryCount(), before);
    // A blank inside a name is allowed; only the name made of nothing but blanks was refused
    // above.
    EXPECT_TRUE(CWizardModeCt::IsCategoryName(QStringLiteral("Autumn Leaves")));
}

// Convert Galleries: a one-spread drawing becomes one page per layer with its gallery names and layer pictures; a
// drawing converted before is left alone; a broken file is skipped and named at the end while the run goes on;
// a drawing of two spreads is saved as it is.
TEST_F(WizardModeCtCategories, ConvertGalleriesSplitsEachDrawingByLayerAndNamesTheFilesItSkipped)
{
    QTemporaryDir source;
    QTemporaryDir destination;
    {
        // In name order the broken drawing comes first, so the two behind it would show a run that
        // stops at it.
        QFile broken(source.filePath(QStringLiteral("a_broken.vnp")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a project");
    }
    SaveDrawingAt(source.filePath(QStringLiteral("b/shells.vnp")));
    // Two pages give two spreads, the case that must be saved without a split.
    SaveDrawingAt(source.filePath(QStringLiteral("c_two.vnp")), 2);
    {
        OCRegistry values(m_install.filePath(QStringLiteral("install.ini")), false);
        ASSERT_TRUE(values.Set(QStringLiteral("Directories"), QStringLiteral("PortfolioRes"), source.path()));
    }
    OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
    OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_TRUE(user->Set(QStringLiteral("Directories"), QStringLiteral("Portfolio"), destination.path()));

    TargetTest::TargetView t;
    CWizardModeCt target;
    target.Init(&t.doc, t.view.get());
    QStringList messages;
    {
        OCScopedResponder answers({IDOK});
        target.OnConvertGalleries();
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    // One message for the whole run, which has to name the skipped drawing but not the converted
    // one.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("Done converting galleries!")));
    EXPECT_TRUE(messages.front().contains(QStringLiteral("a_broken.vnp")));
    EXPECT_FALSE(messages.front().contains(QStringLiteral("shells.vnp")));

    const QString converted = QDir(destination.path()).filePath(QStringLiteral("b/shells.vnp"));
    const QStringList entries = ArchiveEntries(converted);
    EXPECT_TRUE(entries.contains(QStringLiteral("gallery.xml"))) << entries.join(u' ').toStdString();
    {
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.OpenArchive(converted, false, false, nullptr, nullptr));
        // The layers Background, Layer 1 and Sea become pages 1 to 3. Each page holds a single
        // layer, so its picture is called Layer1.png on all three.
        for (int page = 1; page <= 3; ++page)
            EXPECT_TRUE(archive.FileExists(QStringLiteral("Spreads\\%1\\Layer1.png").arg(page))) << page;
        QByteArray gallery;
        ASSERT_TRUE(archive.Extract(gallery, QStringLiteral("gallery.xml")));
        // A name that is not found gives -1. It is enough to test background against 0, since the
        // other two must lie behind it, in the order of the layers from bottom to top.
        const qsizetype background = gallery.indexOf("Background"), first = gallery.indexOf("Layer 1"),
                        sea = gallery.indexOf("Sea");
        EXPECT_TRUE(background >= 0 && first > background && sea > first) << gallery.toStdString();
    }
    CVantilDoc reopened;
    reopened.SetQuietLoad(true);
    ASSERT_TRUE(reopened.OnOpenDocument(converted));
    ASSERT_EQ(reopened.GetPageCount(), 3);
    const char* layers[] = {"Background", "Layer 1", "Sea"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Page i holds the drawing's layer i as its own layer 0. Background had no shape, so the
        // object counts are 0, 1 and 1.
        const CPtr<CLayer> layer = reopened.GetSpread(i)->GetLayer(0);
        EXPECT_EQ(layer->GetName(), QString::fromLatin1(layers[i]));
        EXPECT_EQ(layer->GetObjectCount(), i == 0 ? 0 : 1);
    }

    CVantilDoc unconverted;
    unconverted.SetQuietLoad(true);
    // Opening the copy also proves that the file is readable, without which the missing
    // gallery.xml below would prove nothing.
    ASSERT_TRUE(unconverted.OnOpenDocument(QDir(destination.path()).filePath(QStringLiteral("c_two.vnp"))));
    EXPECT_EQ(unconverted.GetPageCount(), 2) << "saved as it was";
    EXPECT_FALSE(ArchiveEntries(QDir(destination.path()).filePath(QStringLiteral("c_two.vnp"))).contains(QStringLiteral("gallery.xml")));

    // Run again over the converted gallery: it is recognised and not converted a second time.
    ASSERT_TRUE(QFile::copy(converted, source.filePath(QStringLiteral("d_done.vnp"))));
    const CWizardModeCt::GalleryRun again = CWizardModeCt::ConvertGalleriesInto(source.path(), destination.path());
    EXPECT_EQ(again.alreadyConverted, 1);
    // Of the four sources, b/shells.vnp and c_two.vnp are saved again, d_done.vnp counts as
    // converted before, and a_broken.vnp is skipped. A drawing saved without a split counts as
    // saved too.
    EXPECT_EQ(again.saved, 2);
    EXPECT_EQ(again.skipped, QStringList{QStringLiteral("a_broken.vnp")});
    // A drawing recognised as converted is not even copied to the destination.
    EXPECT_FALSE(QFileInfo::exists(QDir(destination.path()).filePath(QStringLiteral("d_done.vnp"))));
}
