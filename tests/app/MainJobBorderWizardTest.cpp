// The Border Wizard in the real main window: with nothing selected, Insert > Border Wizard... leads from the
// placement page to the library, a click picks one of the installed borders and Finish puts it on the page's paper
// layer as one undo step, which Ctrl+Z takes back; with a shape selected the border goes around it, and saving keeps
// it. The Wizard menu of the same command target writes the tag table of the installed packs, and its Batch Tools
// save again every project of a chosen folder and convert the portfolio's drawings into galleries.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetScrap.h"
#include "assets/DocumentAssetPack.h"
#include "dialogs/BorderWPredefined.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BorderDo.h"
#include "objects/ContainerDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/OCFileDialog.h"
#include "platform/ui/OUIBrowseForFolder.h"
#include "platform/ui/OUIWizardPropPage.h"
#include "MainJobDirectEdit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives null for a control that is missing, is no push button, is hidden or is greyed, so a caller
// has one check for all the ways the wizard may not let a person press it. qobject_cast passes a
// null from the lookup on as null.
QPushButton* WizardButton(QDialog& dialog, int id)
{
    auto* button = qobject_cast<QPushButton*>(FindDlgItem(&dialog, id));
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

// Next through the pages up to the library, a click on its second entry, Finish; the entry's name in picked.
mainjob::Gestures::Answer PickSecondLibraryBorder(QString& picked)
{
    // The answer holds picked by reference and fills it when the dialog runs, so the caller's
    // string has to live until the menu command has returned. False means that the walk could not
    // be finished; true comes only after Finish has been clicked.
    return [&picked](QDialog& dialog) {
        QListWidget* list = nullptr;
        // Three presses of Next at the most, so a wizard that never shows the library ends the
        // walk instead of looping. The list is looked for after the press: if it shows after the
        // second one, list is set and the third pass is not run.
        for (int page = 0; page < 3 && !list; ++page) {
            QPushButton* next = WizardButton(dialog, ID_WIZNEXT);
            if (!next)
                return false;
            mainjob::ClickWidget(next);
            // Finding the list is not enough, as a control can exist while its page is hidden;
            // only a visible list counts as having reached the library.
            auto* shown = qobject_cast<QListWidget*>(FindDlgItem(&dialog, CBorderWPredefined::kList));
            if (shown && shown->isVisible())
                list = shown;
        }
        // item(1) below is the second entry, so a list with fewer than two entries has nothing to
        // click.
        if (!list || list->count() < 2)
            return false;
        // visualItemRect gives coordinates of the viewport, not of the list widget with its frame,
        // so the click is sent to the viewport too.
        mainjob::ClickWidget(list->viewport(), list->visualItemRect(list->item(1)).center());
        // The name is read back from the current item, so it tells what the click really chose,
        // and it is read before Finish while the dialog's list is still in use. If the click chose
        // nothing, picked stays empty.
        picked = list->currentItem() ? list->currentItem()->text() : QString();
        // Finish is looked up only after the choice, so a button that is still greyed with a
        // border chosen fails the walk.
        QPushButton* finish = WizardButton(dialog, ID_WIZFINISH);
        if (!finish)
            return false;
        mainjob::ClickWidget(finish);
        return true;
    };
}

} // namespace

TEST(MainJob, TheBorderWizardPutsALibraryBorderOnThePaperLayerAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->GetSelection()->IsEmpty());
    const CPtr<CSpread> spread = project->GetSpread(0);
    ASSERT_NE(spread, nullptr);
    // The new project must start without a paper layer; otherwise finding one later would not show
    // that the wizard made it, and its absence after the undo could not be expected.
    ASSERT_EQ(spread->FindPaperLayer(), nullptr);
    // Both counts are taken as they stand before the command, so the checks below compare
    // differences and do not depend on how many layers or steps a new project begins with.
    const int layers = spread->GetLayerCount();
    const int steps = project->GetCmdStack()->UndoSize();

    QString picked;
    int answered = 0;
    // The answer is put in place before the menu is chosen, because the wizard opens and closes
    // within ChooseMenu: answered and picked are read as soon as it returns.
    mainjob::Gestures::AnswerDialogs({{PickSecondLibraryBorder(picked)}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Border Wizard..."}));
    EXPECT_EQ(answered, 1);
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_NE(picked, QStringLiteral("None"));

    const CPtr<CLayer> paper = spread->FindPaperLayer();
    ASSERT_NE(paper, nullptr);
    // The paper layer goes in at index 0, so the layers that were there before each move up by
    // one.
    EXPECT_EQ(spread->GetLayer(0), paper);
    EXPECT_EQ(spread->GetLayerCount(), layers + 1);
    const CPtr<CBorderDo> border = mainjob::OnlyObjectOf<CBorderDo>(paper);
    ASSERT_NE(border, nullptr);
    // Comparing with the name read from the list ties the object on the page to the entry that was
    // clicked, not just to some border.
    EXPECT_EQ(border->GetName(), picked);
    EXPECT_EQ(border->GetType(), CContainerDo::TypePageBorder);
    EXPECT_TRUE(border->GetCorner(0)) << "the installed border's pictures are imported";
    EXPECT_TRUE(border->GetSide(0));
    EXPECT_FALSE(border->GetFrame().IsRectEmpty());
    // The command adds a layer and a border on it, yet the stack grows by one, so a single Ctrl+Z
    // has to remove both.
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_NE(spread->GetCurrentLayer(), paper.get()) << "drawing goes on where it went before";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    // The undo must take away the layer as well as the border; an empty paper layer left behind
    // would fail both checks.
    EXPECT_EQ(spread->FindPaperLayer(), nullptr);
    EXPECT_EQ(spread->GetLayerCount(), layers);
}

TEST(MainJob, TheBorderWizardPutsABorderAroundTheSelectedShapeThatSavingKeeps)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.3, 0.3), person.OnPage(0.5, 0.5));
    const CPtr<CBaseDo> rectangle = mainjob::OnlyObjectOf<CBaseDo>(*project);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    // The rectangle spans 0.3 to 0.5 both ways, so this point is the middle of its top edge.
    // Clicking the outline selects the shape without relying on its inside being filled.
    person.ClickOnPage(person.OnPage(0.4, 0.3));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    // Taken after the rectangle has been drawn, so that steps + 1 below counts the wizard's change
    // alone.
    const int steps = project->GetCmdStack()->UndoSize();

    QString picked;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{PickSecondLibraryBorder(picked)}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Border Wizard..."}));
    ASSERT_EQ(answered, 1);

    const CPtr<CBorderDo> border = mainjob::OnlyObjectOf<CBorderDo>(*project);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetName(), picked);
    ASSERT_EQ(border->GetCount(), 1);
    // The child is the very rectangle that was drawn, not a copy of it: the border has become its
    // container.
    EXPECT_EQ(border->GetChild(0), rectangle);
    // With a shape selected the page is left alone, so the layer that the test above looks for
    // must not appear here.
    EXPECT_EQ(project->GetSpread(0)->FindPaperLayer(), nullptr);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);

    // The folder and the saved file are deleted when dir is destroyed. The reopened document is
    // declared later and so is destroyed first, while its file is still there.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("border.mivo"));
    ASSERT_TRUE(project->OnSaveDocument(path));
    // A second document reads the file, so the values that were loaded can be compared with those
    // of the border still open in the window.
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CPtr<CBorderDo> again = mainjob::OnlyObjectOf<CBorderDo>(reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetName(), border->GetName());
    EXPECT_EQ(again->GetWidth(), border->GetWidth());
    EXPECT_EQ(again->GetStyle(), border->GetStyle());
    EXPECT_EQ(again->GetFrame(), border->GetFrame());
    EXPECT_EQ(again->GetCount(), 1);
    // The corner picture is checked apart from the numbers above, since a border could come back
    // with the right name, width and frame and yet have no picture.
    EXPECT_TRUE(again->GetCorner(0));

    // The undo comes after the save on purpose: saving must not cut off the step, and Ctrl+Z still
    // has to take the border away.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::OnlyObjectOf<CBorderDo>(*project), nullptr);
    // With the border gone the rectangle is the project's only object again, and it is the same
    // object as before the wizard.
    EXPECT_EQ(mainjob::OnlyObjectOf<CBaseDo>(*project), rectangle);
}

// Started with the wizard switch, Wizard > Content Tools > Export Bravane Tags Csv writes the installed packs' tag
// rows to the file the save dialog gives and says it is done.
TEST(MainJob, TheWizardMenusTagTableHoldsAnInstalledPacksRows)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    // Needed before the menu is chosen, as the path below starts at the Wizard menu.
    frame.AddDeveloperMenus(false, true);

    auto pack = std::make_unique<AssetPack>();
    // The quotes in the name and the space before brown test the writing of the table: the name
    // comes out in quotes with its inner quotes doubled, as \"Wizard \"\"Test\"\" Pack\", and the
    // tag comes out as brown without the space.
    pack->SetName(QStringLiteral("Wizard \"Test\" Pack"));
    pack->SetTagsFromString(QStringLiteral("autumn,leaf, brown"), QStringLiteral(","));
    // The plain pointer is kept because pack is empty once it has been moved into the manager, and
    // RemovePack needs to be told which pack to take out again.
    AssetPack* installed = pack.get();
    AssetPackManager::GetInstance().AddPack(std::move(pack));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tags.csv"));
    // Stands in for the save dialog and answers with the test's path. The lambda refers to path,
    // which outlives it because the previous chooser is put back further down.
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&path](OCFileDialog& dialog) {
        dialog.SetResults({path}, 1);
        return IDOK;
    });
    bool chosen = false;
    QStringList messages;
    {
        // The responder answers the message box with OK for the length of this block. What was
        // asked is copied out inside the block, as answers is gone after it.
        OCScopedResponder answers({IDOK});
        chosen = person.ChooseMenu({"Wizard", "Content Tools", "Export Bravane Tags Csv"});
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    OCFileDialog::SetChooser(previous);
    AssetPackManager::GetInstance().RemovePack(installed);
    // Checked only now that the chooser and the pack manager are as they were: a failing ASSERT
    // leaves the test at once, and one placed earlier would leave both changed for the tests that
    // follow.
    ASSERT_TRUE(chosen);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rows = file.readAll();
    // The file may hold rows of other packs, so it is searched instead of compared whole. The
    // three tags give three rows, which must follow each other in the order of the tags. The file
    // is opened without text translation, so the line ends are checked as written.
    EXPECT_TRUE(rows.contains("\"Wizard \"\"Test\"\" Pack\",1000,-1,autumn\r\n"
                              "\"Wizard \"\"Test\"\" Pack\",1000,-1,leaf\r\n"
                              "\"Wizard \"\"Test\"\" Pack\",1000,-1,brown\r\n"))
        << rows.toStdString();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Export complete!")});
}

// Wizard > Content Tools > Export Bravane Streamed Previews writes, below the folder the chooser gives, an installed
// pack's folder with each embellishment's picture and its 256 x 256 thumbnail as JPEG XR files, and says it is done.
TEST(MainJob, TheWizardMenusStreamedPreviewsWriteAnInstalledPacksPictures)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    frame.AddDeveloperMenus(false, true);

    auto pack = std::make_unique<AssetPack>();
    pack->SetName(QStringLiteral("Wizard Streams"));
    // The two squares differ in size while their previews are both 40 x 30. The files are expected
    // to be 40 x 30 for both, so the picture written is the preview and does not follow the size
    // of the objects.
    for (const int side : {36000, 72000}) {
        O2DPolyCurve square;
        square.AddRect(CRect(0, 0, side, side));
        auto scrap = MakePtr<CAssetScrap>();
        scrap->SetObjects({CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square))}, true);
        QImage preview(40, 30, QImage::Format_ARGB32);
        preview.fill(Qt::darkCyan);
        scrap->SetPreview(OrvexGDI::CLtBitmap::FromImage(preview));
        // The order of adding gives the file names expected below: the first scrap is Scrap/0 and
        // the second is Scrap/1.
        pack->AddAsset(AssetType::Scrap, CPtr<CAsset>(scrap.get()));
    }
    AssetPack* installed = pack.get();
    AssetPackManager::GetInstance().AddPack(std::move(pack));

    QTemporaryDir dir;
    const QString folder = dir.path();
    // Stands in for the folder dialog; folder is captured by reference and stays alive until the
    // previous chooser is back.
    const OUIBrowseForFolder::Chooser previous = OUIBrowseForFolder::SetChooser([&folder](OUIBrowseForFolder& chooser) {
        chooser.SetFolder(folder);
        return IDOK;
    });
    bool chosen = false;
    int messages = 0;
    {
        OCScopedResponder answers({IDOK});
        chosen = person.ChooseMenu({"Wizard", "Content Tools", "Export Bravane Streamed Previews"});
        messages = int(answers->Asked().size());
    }
    // The chooser and the installed pack are shared by the whole program, so both are put back
    // before the first check that could leave the test.
    OUIBrowseForFolder::SetChooser(previous);
    AssetPackManager::GetInstance().RemovePack(installed);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(messages, 1);

    OrvexGDI::FilterManager* filters = OrvexGDI::FilterManager::GetInstance();
    ASSERT_NE(filters, nullptr);
    const QDir root(QDir(folder).filePath(QStringLiteral("Wizard Streams")));
    // Each scrap has two files, its preview at 40 x 30 and a thumbnail. The thumbnail's bitmap is
    // a full 256 x 256 although the preview is not square.
    for (const auto& [name, size] : {std::pair{"Scrap/0.wdp", CSize(40, 30)}, std::pair{"Scrap/1.wdp", CSize(40, 30)},
                                     std::pair{"Scrap/0_256x256.wdp", CSize(256, 256)},
                                     std::pair{"Scrap/1_256x256.wdp", CSize(256, 256)}}) {
        HRESULT result = S_OK;
        const CPtr<OrvexGDI::CBitmap> back =
            filters->Load(root.filePath(QString::fromLatin1(name)), -1, &OrvexGDI::ContainerFormat::JpegXR, true, 0, &result);
        // A file that cannot be loaded ends the test, since its size could not be read; a wrong
        // size is only noted and the loop goes on to the next file.
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(CSize(back->GetWidth(), back->GetHeight()), size) << name;
    }
}

// Wizard > Batch Tools > Resave Folder... saves again, in place, the project kept below the folder the chooser
// gives, which opens afterwards with what it held, and says it is done.
TEST(MainJob, TheWizardMenusResaveFolderSavesAProjectBelowTheChosenFolderAgain)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    frame.AddDeveloperMenus(false, true);

    QTemporaryDir dir;
    // The project lies one folder below the one the chooser gives, so the command finds it only if
    // it looks into subfolders.
    const QString path = dir.filePath(QStringLiteral("cards/kept.vnp"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("cards"))));
    int pages = 0;
    {
        CVantilDoc* project = mainjob::OnlyProject(app);
        ASSERT_NE(project, nullptr);
        pages = project->GetPageCount();
        ASSERT_TRUE(project->SaveCopy(path));
    }
    // A time far in the past, so that the new save is plainly later. Without it the first save and
    // the second could lie too close together for the file's time to tell them apart.
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(0, 0));
    {
        // The time can only be set on an open file, and the end of the block closes the file again
        // before the command has to write to it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }

    const QString folder = dir.path();
    const OUIBrowseForFolder::Chooser previous = OUIBrowseForFolder::SetChooser([&folder](OUIBrowseForFolder& chooser) {
        chooser.SetFolder(folder);
        return IDOK;
    });
    bool chosen = false;
    QStringList messages;
    {
        OCScopedResponder answers({IDOK});
        chosen = person.ChooseMenu({"Wizard", "Batch Tools", "Resave Folder..."});
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    OUIBrowseForFolder::SetChooser(previous);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Done!")});
    // The later time shows that the file was written again; opening it below shows that it still
    // holds a project with the same number of pages.
    EXPECT_GT(QFileInfo(path).lastModified(), longAgo);

    CVantilDoc reopened;
    reopened.SetQuietLoad(true);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(reopened.GetPageCount(), pages);
}

// Wizard > Content Tools > Create Bravane Shop Graphics lays the project pack's embellishments out on a page
// inserted after the one in view, with their caption when thumbnails are asked for, as one undo step.
TEST(MainJob, TheWizardMenusShopGraphicsPutThePacksAssetsOnANewPageInOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    frame.AddDeveloperMenus(false, true);
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    // This pack belongs to the project itself, so it is not handed to the pack manager as in the
    // tests above and needs no removal at the end.
    DocumentAssetPack* pack = GetDocumentAssetPack(*project);
    ASSERT_NE(pack, nullptr);
    for (int i = 0; i < 3; ++i) {
        CPtr<CAssetScrap> scrap = MakePtr<CAssetScrap>();
        scrap->SetObjects({mainjob::RectangleShape(CRect(0, 0, 72000, 36000))}, true);
        ASSERT_TRUE(pack->AddAsset(AssetType::Scrap, CPtr<CAsset>(scrap.get())));
    }
    // Read after the scraps have been added, so that whatever adding them does to the stack is not
    // counted as part of the command.
    const int pages = project->GetPageCount();
    const int steps = project->GetCmdStack()->UndoSize();
    {
        // The one question is answered with Yes, which asks for the thumbnails; that is why a
        // caption is counted with the embellishment on the new page.
        OCScopedResponder answers({IDYES});
        ASSERT_TRUE(person.ChooseMenu({"Wizard", "Content Tools", "Create Bravane Shop Graphics"}));
        ASSERT_EQ(answers->Asked().size(), 1u);
    }
    EXPECT_EQ(project->GetPageCount(), pages + 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    // The page is inserted after the one in view, which in this new project makes its spread the
    // last one.
    const CPtr<CSpread> added = project->GetSpread(project->GetSpreadCount() - 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetCurrentLayer()->GetObjectCount(), 2) << "one embellishment and its caption";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->GetPageCount(), pages);
}

// Wizard > Batch Tools > Resave Portfolio saves the installation's portfolio drawings into the user's portfolio.
TEST(MainJob, TheWizardMenusResavePortfolioFillsTheUsersPortfolio)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    frame.AddDeveloperMenus(false, true);

    // Two separate folders: source plays the installation's portfolio and destination the user's,
    // so a file found in the second can only have been put there by the command.
    QTemporaryDir source;
    QTemporaryDir destination;
    ASSERT_TRUE(QDir().mkpath(source.filePath(QStringLiteral("cards"))));
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(project->SaveCopy(source.filePath(QStringLiteral("cards/kept.vnp"))));
    // An installation whose values name the portfolio drawings, for the length of the command.
    QTemporaryDir installation;
    {
        // The values are written in a block of their own, so this object is finished with
        // install.ini before the program is pointed at the folder.
        OCRegistry values(installation.filePath(QStringLiteral("install.ini")), false);
        ASSERT_TRUE(values.Set(QStringLiteral("Directories"), QStringLiteral("PortfolioRes"), source.path()));
        ASSERT_TRUE(values.Set(QStringLiteral("Directories"), QStringLiteral("Portfolio"), QStringLiteral("Portfolio")));
    }
    // The install folder is shared by the whole program, so the real one is remembered here and
    // put back after the command.
    const QString installed = OCAppRegistry::Instance()->GetInstallFolder();
    OCAppRegistry::Instance()->SetInstallFolder(installation.path());
    OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // The user's settings, not the installation's, say where the result goes, so the folder is set
    // there.
    ASSERT_TRUE(user->Set(QStringLiteral("Directories"), QStringLiteral("Portfolio"), destination.path()));
    QStringList messages;
    {
        OCScopedResponder answers({IDOK});
        // EXPECT and not ASSERT: if the menu choice fails, the test still goes on to put the
        // install folder back.
        EXPECT_TRUE(person.ChooseMenu({"Wizard", "Batch Tools", "Resave Portfolio"}));
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    OCAppRegistry::Instance()->SetInstallFolder(installed);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Done!")});
    CVantilDoc reopened;
    reopened.SetQuietLoad(true);
    // The drawing lay in the cards folder of the source and is looked for in the cards folder of
    // the destination: the path below the portfolio folder is kept.
    EXPECT_TRUE(reopened.OnOpenDocument(destination.filePath(QStringLiteral("cards/kept.vnp"))));
}

// Wizard > Batch Tools > Convert Galleries saves the portfolio's drawing as a gallery of one page per layer.
TEST(MainJob, TheWizardMenusConvertGalleriesMakesAPagePerLayer)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    frame.AddDeveloperMenus(false, true);

    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetSpreadCount(), 1);
    // A second layer with a name of its own, so that the gallery needs more than one page and the
    // page made from this layer can be recognised.
    const CPtr<CLayer> second = MakePtr<CLayer>(QStringLiteral("Waves"));
    mainjob::EditDirectly(*project, [&] { project->GetSpread(0)->AddLayer(second, false); });
    // Counted after the layer has been added and before the copy is saved, so it is the number of
    // layers in the file that the command converts. With two layers the gallery has to have two
    // pages.
    const int layers = project->GetSpread(0)->GetLayerCount();
    QTemporaryDir source;
    QTemporaryDir destination;
    ASSERT_TRUE(project->SaveCopy(source.filePath(QStringLiteral("sea.vnp"))));
    QTemporaryDir installation;
    {
        OCRegistry values(installation.filePath(QStringLiteral("install.ini")), false);
        ASSERT_TRUE(values.Set(QStringLiteral("Directories"), QStringLiteral("PortfolioRes"), source.path()));
    }
    const QString installed = OCAppRegistry::Instance()->GetInstallFolder();
    OCAppRegistry::Instance()->SetInstallFolder(installation.path());
    OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_TRUE(user->Set(QStringLiteral("Directories"), QStringLiteral("Portfolio"), destination.path()));
    QStringList messages;
    {
        OCScopedResponder answers({IDOK});
        EXPECT_TRUE(person.ChooseMenu({"Wizard", "Batch Tools", "Convert Galleries"}));
        for (const OCModalRequest& asked : answers->Asked())
            messages << asked.text;
    }
    OCAppRegistry::Instance()->SetInstallFolder(installed);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Done converting galleries!")});
    CVantilDoc gallery;
    gallery.SetQuietLoad(true);
    ASSERT_TRUE(gallery.OnOpenDocument(destination.filePath(QStringLiteral("sea.vnp"))));
    EXPECT_EQ(gallery.GetPageCount(), layers);
    // The pages follow the order of the layers: the layer added last is found on the last spread,
    // still under its name.
    EXPECT_EQ(gallery.GetSpread(gallery.GetSpreadCount() - 1)->GetLayer(0)->GetName(), QStringLiteral("Waves"));
    // The command works on the saved copy, so the drawing open in the window must keep its layers
    // on its single spread.
    EXPECT_EQ(project->GetSpread(0)->GetLayerCount(), layers) << "the open project is not touched";
}
