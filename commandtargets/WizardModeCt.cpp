/*
 * Adds bitmap categories, starts the graphic style import and resaves or converts whole folders of
 * projects. The batch methods list their files first, then give each one a fresh document that
 * loads quietly, has its text and effects renewed and is saved; a file that fails does not stop
 * the run. The handlers choose the folders and show the messages, while the static methods do the
 * work and return what they did. Resaving a chosen folder overwrites the files in place, whereas
 * the portfolio commands read the installation's folder and mirror its tree below the user's.
 */
#include "commandtargets/WizardModeCt.h"

#include "commandtargets/ImportGraphicStyleThread.h"

#include "commands/GalleryPages.h"
#include "controls/BitmapCategoryTable.h"
#include "document/ProjectArchive.h"
#include "document/StrokeBrushManager_Doc.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFindFiles.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Root.h"
#include "platform/ui/OUIBrowseForFolder.h"
#include "platform/ui/OUIGenericInputBox.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {
constexpr unsigned kAddCategoryTitle = 1494;    // "Add Category"
constexpr unsigned kAddCategoryPrompt = 1790;   // "Please enter the name of the category:"

// Text laid out afresh and every cached effect result dropped, so that the save writes them newly computed.
void prepareForResave(CVantilDoc& document)
{
    // Has to run between loading and saving. A document without a text root still gets its effects
    // dropped.
    if (Lettrix::CRoot* root = document.GetTextRoot())
        root->FullUpdate(false);
    for (int i = 0; i < document.GetSpreadCount(); ++i) {
        if (const CPtr<CSpread> spread = document.GetSpread(i))
            spread->InvalidateEffects();
    }
}

// Decides what a gallery run does with a file: Unreadable is skipped and named, Converted is only
// counted, Drawing is opened and converted.
enum class GalleryArchive { Unreadable, Converted, Drawing };

// Whether path is a project archive with spreads, and whether it holds the gallery entry already.
GalleryArchive galleryArchiveKind(const QString& path)
{
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path, false, false, nullptr, nullptr))
        return GalleryArchive::Unreadable;
    // An archive that opens but holds no spread counts as Unreadable too. This test comes first,
    // so a gallery entry alone does not make a file Converted.
    if (archive.FindNext(QString::fromLatin1(ProjectArchive::kSpreadEntryPattern), -1) < 0)
        return GalleryArchive::Unreadable;
    if (archive.FileExists(QStringLiteral("%1.xml").arg(QLatin1String(ProjectArchive::kGalleryFork))))
        return GalleryArchive::Converted;
    return GalleryArchive::Drawing;
}
} // namespace

BEGIN_MESSAGE_MAP(CWizardModeCt, CBaseCt)
    ON_COMMAND(CWizardModeCt::kAddCategory, &CWizardModeCt::OnAddCategory)
    ON_COMMAND(CWizardModeCt::kResaveFolder, &CWizardModeCt::OnResaveFolder)
    ON_COMMAND(CWizardModeCt::kImportGraphicStyles, &CWizardModeCt::OnImportGraphicStyles)
    ON_COMMAND(CWizardModeCt::kConvertPortfolio, &CWizardModeCt::OnConvertPortfolio)
    ON_COMMAND(CWizardModeCt::kConvertGalleries, &CWizardModeCt::OnConvertGalleries)
END_MESSAGE_MAP()

bool CWizardModeCt::IsCategoryName(const QString& name)
{
    // Trimming serves the emptiness test only: "   " is refused, while " a " passes with its
    // blanks kept. The dot names are compared whole, so ".a" passes.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        // Both slashes are refused on every platform. Other_Control covers characters such as tab
        // and line feed.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

void CWizardModeCt::OnAddCategory()
{
    OUIGenericInputBox box(LoadResString(kAddCategoryTitle), LoadResString(kAddCategoryPrompt),
                           QApplication::activeWindow());
    if (box.DoModal() != IDOK)
        return;
    const QString name = box.GetText();
    // The name becomes a folder below the user's gallery folder: nothing that could reach outside it.
    if (!IsCategoryName(name)) {
        OCMessageBox(QStringLiteral("A category name cannot be empty or hold separators, \".\" alone, \"..\" or "
                                    "control characters."),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    CBitmapCategoryTable& table = GetBitmapCategoryTable();
    // -1 means there is no such category. Asking first lets the user tell a duplicate from a
    // failure to create the category.
    if (table.FindCategory(name) != -1) {
        OCMessageBox(QStringLiteral("Category already exists."), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!table.AddCategory(name)) {
        OCMessageBox(QStringLiteral("Can't save to the file:\n%1\n").arg(name), MB_OK | MB_ICONWARNING);
        return;
    }
    OCMessageBox(QStringLiteral("Category created."), MB_OK | MB_ICONINFORMATION);
}

int CWizardModeCt::ResaveDocumentsBelow(const QString& folder)
{
    // The old engine's "*.vn?" files and the program's own projects and animations.
    QStringList patterns{QStringLiteral("*.vn?")};
    for (const char* macro : {"%=FileExtensionDocument%", "%=FileExtensionAnimation%"}) {
        const QString extension = OCVersionString::Expand(QString::fromLatin1(macro));
        // Only an expansion that begins with a dot becomes a pattern; an empty one would give "*"
        // and resave every file below the folder.
        if (extension.startsWith(QLatin1Char('.')) && !patterns.contains(QLatin1Char('*') + extension))
            patterns.append(QLatin1Char('*') + extension);
    }
    QStringList files;
    // All searches end before the first save, so files written by the run can't enter its own
    // list.
    for (const QString& pattern : patterns)
        OCFindFilesRecursive(QDir(folder).filePath(pattern), files);
    // A file can match more than one pattern; left in twice, it would be opened, saved and counted
    // twice.
    files.removeDuplicates();
    int saved = 0;
    for (const QString& path : files) {
        auto document = std::make_unique<CVantilDoc>();
        // Set before opening, since it is the load that it concerns. The document is destroyed at
        // the end of each turn, after a continue as well, so one is held at a time.
        document->SetQuietLoad(true);
        if (!document->OnOpenDocument(path))
            continue;
        prepareForResave(*document);
        if (document->OnSaveDocument(path))
            ++saved;
    }
    return saved;
}

void CWizardModeCt::OnResaveFolder()
{
    OUIBrowseForFolder chooser(QApplication::activeWindow(), QStringLiteral("Resave Folder"));
    if (chooser.DoModal() != IDOK)
        return;
    // The count is not used: "Done!" tells that the run has ended, not how many files were saved.
    ResaveDocumentsBelow(chooser.GetFolder());
    OCMessageBox(QStringLiteral("Done!"), MB_OK);
}

void CWizardModeCt::OnImportGraphicStyles()
{
    OUIBrowseForFolder chooser(QApplication::activeWindow(), QStringLiteral("Import Graphic Styles"));
    // An OK without a folder is treated like a cancel.
    if (chooser.DoModal() != IDOK || chooser.GetFolder().isEmpty())
        return;
    auto thread = std::make_unique<CImportGraphicStyleThread>(QApplication::activeWindow(), chooser.GetFolder(),
                                                             CImportGraphicStyleThread::DefaultOutputRoot());
    // Set before Start, because the worker may end before Start returns. Until release() the
    // pointer owns the thread, so a failed start destroys it here; release() itself does not touch
    // the object.
    thread->SetAutoDelete(true);
    // Once started the worker deletes itself when it ends.
    if (thread->Start())
        thread.release();
}

int CWizardModeCt::ResaveDrawingsInto(const QString& source, const QString& destination)
{
    // An empty source must not reach QDir, which would take it for the current directory.
    if (source.isEmpty() || destination.isEmpty() || !QFileInfo(source).isDir())
        return 0;
    const QDir from(source);
    QStringList files;
    OCFindFilesRecursive(from.filePath(QStringLiteral("*.vnp")), files);
    int saved = 0;
    for (const QString& path : files) {
        // The search stays below source, so the relative path never climbs out of destination.
        const QString relative = from.relativeFilePath(path);
        // relativeFilePath can return an absolute path, for instance for another drive, and
        // filePath below would return that unchanged, ignoring destination. The prefix test also
        // passes over a file directly in source whose name begins with two dots.
        if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
            continue;
        // With source C:/P and destination D:/U, the file C:/P/Cards/a.vnp gives Cards/a.vnp and
        // is saved as D:/U/Cards/a.vnp.
        const QString target = QDir(destination).filePath(relative);
        auto document = std::make_unique<CVantilDoc>();
        document->SetQuietLoad(true);
        if (!document->OnOpenDocument(path))
            continue;
        // Made only once the drawing has opened, so unreadable files leave no empty folders
        // behind.
        if (!QDir().mkpath(QFileInfo(target).path()))
            continue;
        prepareForResave(*document);
        if (document->OnSaveDocument(target))
            ++saved;
    }
    return saved;
}

QString CWizardModeCt::PortfolioSourceFolder()
{
    const OCAppUserFile* files = OCAppUserFile::Instance();
    const QString resources = files->GetInstalledPath(QStringLiteral("Directories"), QStringLiteral("PortfolioRes"));
    if (!resources.isEmpty())
        return resources;
    return files->GetInstalledPath(QStringLiteral("Directories"), QStringLiteral("Portfolio"));
}

QString CWizardModeCt::UserPortfolioFolder()
{
    QString folder;
    if (!OCAppUserFile::Instance()->GetUserRegFolder(QStringLiteral("Directories"), QStringLiteral("Portfolio"), folder,
                                                     true))
        return {};
    return folder;
}

void CWizardModeCt::OnConvertPortfolio()
{
    const QString source = PortfolioSourceFolder();
    const QString destination = UserPortfolioFolder();
    // ResaveDrawingsInto would just return 0 for an empty folder name, so the user has to be told
    // here.
    if (source.isEmpty() || destination.isEmpty()) {
        OCMessageBox(QStringLiteral("The portfolio folders are not set up."), MB_OK | MB_ICONWARNING);
        return;
    }
    ResaveDrawingsInto(source, destination);
    OCMessageBox(QStringLiteral("Done!"), MB_OK);
}

CWizardModeCt::GalleryRun CWizardModeCt::ConvertGalleriesInto(const QString& source, const QString& destination)
{
    GalleryRun run;
    // Unusable folders give an empty result: both counts 0 and nothing skipped.
    if (source.isEmpty() || destination.isEmpty() || !QFileInfo(source).isDir())
        return run;
    const QDir from(source);
    QStringList files;
    OCFindFilesRecursive(from.filePath(QStringLiteral("*.vnp")), files);
    for (const QString& path : files) {
        const QString relative = from.relativeFilePath(path);
        if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
            continue;
        // A broken file is named at the end; the run goes on with the next one.
        const GalleryArchive kind = galleryArchiveKind(path);
        if (kind == GalleryArchive::Unreadable) {
            run.skipped << relative;
            continue;
        }
        // Decided from the archive's entries alone, without loading the document. Nothing is
        // written to destination for such a file.
        if (kind == GalleryArchive::Converted) {
            ++run.alreadyConverted;
            continue;
        }
        auto document = std::make_unique<CVantilDoc>();
        document->SetQuietLoad(true);
        if (!document->OnOpenDocument(path)) {
            run.skipped << relative;
            continue;
        }
        const QString target = QDir(destination).filePath(relative);
        // A folder that can't be made lands in skipped like an unreadable file, and so does a
        // failed save below.
        if (!QDir().mkpath(QFileInfo(target).path())) {
            run.skipped << relative;
            continue;
        }
        QStringList names;
        // Another spread count is saved as it is.
        OC_VERIFY(SplitLayersIntoPages(*document, names));
        // Comes after the split because it walks the spreads the document has at that moment; run
        // earlier, it would miss the pages just made.
        prepareForResave(*document);
        document->SetSaveLayerBitmaps(true);
        document->SetGalleryNames(names);
        // The manager gets a plain pointer to the document, which lives until the end of this turn
        // and so through the save.
        if (StrokeBrushManager_Doc* brushes = document->GetStrokeBrushManager())
            brushes->SetOwnerDocument(document.get());
        if (document->OnSaveDocument(target))
            ++run.saved;
        else
            run.skipped << relative;
    }
    return run;
}

void CWizardModeCt::OnConvertGalleries()
{
    const QString source = PortfolioSourceFolder();
    const QString destination = UserPortfolioFolder();
    if (source.isEmpty() || destination.isEmpty()) {
        OCMessageBox(QStringLiteral("The portfolio folders are not set up."), MB_OK | MB_ICONWARNING);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GalleryRun run = ConvertGalleriesInto(source, destination);
    // Undoes the one setOverrideCursor above, as Qt stacks these cursors, and comes before the
    // message box so that it shows the normal one.
    QApplication::restoreOverrideCursor();
    QString message = QStringLiteral("Done converting galleries!");
    // Skipped files are listed one to a line by relative path. The two counts are not shown, so a
    // run that found everything converted ends with the plain message.
    if (!run.skipped.isEmpty())
        message += QStringLiteral("\n\nThese files could not be converted:\n") + run.skipped.join(QLatin1Char('\n'));
    OCMessageBox(message, run.skipped.isEmpty() ? MB_OK : MB_OK | MB_ICONWARNING);
}
