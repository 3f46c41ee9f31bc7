// The brushes pane on an offscreen project view: it lists the brushes of the project's pack and those its
// lines are drawn with, and a brush clicked becomes the selected lines' brush in one undo step, or the default
// brush stroke with nothing selected.
#include "panes/BrushPane.h"
#include "panes/BrushGridCell.h"

#include "assets/AssetBrush.h"
#include "assets/AssetBrushTable.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "document/BroadcastCodes.h"
#include "document/ObjectDefaults.h"
#include "document/VantilCmdStack.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "support/ProjectViewFixture.h"
#include "dialogs/StrokeBrushEditDlg.h"
#include "document/StrokeBrushManager_App.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <functional>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

namespace {

using projectview_test::ProjectView;

// A brushes pane in a bare host window beside an offscreen project. The pane gets the project only
// once its own window exists and is shown, and a test that needs pack brushes adds them afterwards
// and then selects the category, so that the list is made with them in it.
struct BrushPaneOnProject {
    BrushPaneOnProject()
    {
        host.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        pane.Create(&host);
        pane.MoveWindow(0, 0, 250, 250);
        pane.ShowWindow(SW_SHOW);
        ProjectView::Settle();
        pane.SetDocumentView(&project.doc, project.view.get());
    }
    ~BrushPaneOnProject()
    {
        // The pane lets go of the document and view while both still exist, then goes before its
        // parent window. A test may have detached it already, so detaching twice has to be
        // harmless.
        pane.SetDocumentView(nullptr, nullptr);
        pane.DestroyWindow();
        host.DestroyWindow();
    }
    // Puts a labelled brush into the project's pack and hands the same brush back, so that a test
    // can compare its ID with what the pane or a line reports. Without a pack the expectation
    // fails but the brush still comes back. The pane is not told here.
    CPtr<OrvexGDI::CStroke_Brush> AddPackBrush(const char* label)
    {
        auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
        brush->SetLabel(QString::fromLatin1(label));
        DocumentAssetPack* pack = GetDocumentAssetPack(project.doc);
        EXPECT_NE(pack, nullptr);
        if (pack)
            pack->GetBrushTable()->Add(MakePtr<CAssetBrush>(brush));
        return brush;
    }
    int UndoSteps() const { return project.doc.GetCmdStack()->UndoSize(); }
    // Gives null for a null line, for a line that is no stroke such as a solid one, and for a
    // stroke without a brush. Callers check for null before they read the ID.
    static const OrvexGDI::CStroke_Brush* BrushOf(const OrvexGDI::CLineStyle* line)
    {
        const auto* stroke = dynamic_cast<const OrvexGDI::CLineStyleStroke*>(line);
        return stroke ? stroke->GetStroke().GetBrush() : nullptr;
    }

    // Members are destroyed in reverse order, so the pane and its host go before the project they
    // were shown with.
    ProjectView project;
    CWnd host;
    BrushPane pane;
};

TEST(BrushPane, APackBrushClickedDrawsTheSelectedLinesWithItInOneStep)
{
    BrushPaneOnProject t;
    // Chalk takes row 0 so that Ink stands in row 1; an edit that used the wrong row would then
    // give the wrong ID.
    const CPtr<OrvexGDI::CStroke_Brush> chalk = t.AddPackBrush("Chalk");
    const CPtr<OrvexGDI::CStroke_Brush> ink = t.AddPackBrush("Ink");
    t.pane.SelectPackCategory();
    ASSERT_EQ(t.pane.GetBrushCount(), 2);
    EXPECT_EQ(t.pane.GetGrid()->item(1)->text(), QStringLiteral("Ink"));
    // Each row of the pack's brushes knows the asset it stands for.
    ASSERT_NE(t.pane.GetCell(1), nullptr);
    ASSERT_NE(t.pane.GetCell(1)->GetAsset(), nullptr);
    EXPECT_EQ(t.pane.GetCell(1)->GetAsset()->GetBrush()->GetID(), ink->GetID());
    EXPECT_EQ(t.pane.GetCell(1)->toolTip(), QStringLiteral("Ink"));
    // With two brushes row 2 is one past the end, for which the pane answers null.
    EXPECT_EQ(t.pane.GetCell(2), nullptr);

    std::vector<CPtr<CBaseDo>> squares;
    for (int i = 0; i < 2; ++i) {
        // The squares span 10000 to 30000 and 40000 to 60000 across, so they do not overlap. They
        // come in selected, which is why ApplyBrush below reaches them and not the defaults.
        squares.push_back(t.project.AddRectangle(CRect(10000 + i * 30000, 10000, 30000 + i * 30000, 30000), 0, true));
        // A solid line has no brush, so a brush found later can only have come from ApplyBrush.
        const OrvexGDI::CLineStyleSolid line(1000.0);
        squares.back()->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
    }
    // Adding the squares and setting their lines directly left no undo steps, so the count of 1 is
    // this edit alone, for both squares together.
    t.pane.ApplyBrush(1);
    EXPECT_EQ(t.UndoSteps(), 1);
    for (const CPtr<CBaseDo>& square : squares) {
        const OrvexGDI::CStroke_Brush* brush = BrushPaneOnProject::BrushOf(square->GetLineStyle());
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->GetID(), ink->GetID());
    }
    // The brush in use is the one shown selected; the document's own category lists it.
    t.pane.SelectCurrentBrush();
    EXPECT_EQ(t.pane.GetGrid()->currentRow(), 1);
    // The document's category is gathered from the lines in use: two squares drawn with Ink give
    // one entry, and Chalk, which no line uses, is missing from it.
    t.pane.SelectCategory(BrushPane::kDocumentCategory);
    ASSERT_EQ(t.pane.GetBrushCount(), 1);
    EXPECT_EQ(t.pane.GetBrush(0)->GetID(), ink->GetID());
    EXPECT_EQ(t.pane.GetCell(0)->GetAsset(), nullptr) << "the project's own brushes are no pack assets";

    // Undo brings back the solid line, for which BrushOf gives null.
    t.project.doc.GetCmdStack()->Undo();
    EXPECT_EQ(BrushPaneOnProject::BrushOf(squares[0]->GetLineStyle()), nullptr);
}

TEST(BrushPane, WithNothingSelectedTheDefaultStrokeTakesTheBrushWithoutAStep)
{
    BrushPaneOnProject t;
    const CPtr<OrvexGDI::CStroke_Brush> chalk = t.AddPackBrush("Chalk");
    t.pane.SelectPackCategory();
    ASSERT_EQ(t.pane.GetBrushCount(), 1);
    // The project has no objects here, so the brush goes to the document's defaults, and changing
    // those is not an undoable step.
    t.pane.ApplyBrush(0);
    EXPECT_EQ(t.UndoSteps(), 0);
    const CObjectDefaults* defaults = t.project.doc.GetObjectDefaults();
    ASSERT_NE(defaults, nullptr);
    const OrvexGDI::CStroke_Brush* brush = defaults->GetLineStyleStroke()->GetStroke().GetBrush();
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetID(), chalk->GetID());
    // The applied brush is shown as the current row even though no object uses it.
    EXPECT_EQ(t.pane.GetGrid()->currentRow(), 0);
}

TEST(BrushPane, WithoutAProjectTheListIsEmpty)
{
    BrushPaneOnProject t;
    t.AddPackBrush("Chalk");
    t.pane.SelectPackCategory();
    ASSERT_EQ(t.pane.GetBrushCount(), 1);
    // The pane's own brush list and the rows of its grid are checked separately, because both have
    // to be emptied when the project goes.
    t.pane.SetDocumentView(nullptr, nullptr);
    EXPECT_EQ(t.pane.GetBrushCount(), 0);
    EXPECT_EQ(t.pane.GetGrid()->count(), 0);
    t.pane.ApplyBrush(0);   // nothing to apply, nothing breaks
}

// A library of three brush files: "Soft" at the top, "Nib" in Pens and "Hair" in Pens/Fine.
struct LibraryFixture {
    // Must be built before the pane, which reads the library through the shared manager. Being
    // declared first in the tests, it is also destroyed after the pane.
    LibraryFixture()
    {
        // The path is cleaned because tests compare it as text with the folder the pane reports.
        // Whatever lies in the folder is then removed, so that exactly the three brushes written
        // here are found.
        root = QDir::cleanPath(GetUserBrushesFolder());
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/Pens/Fine");
        write("Soft", root);
        write("Nib", root + "/Pens");
        write("Hair", root + "/Pens/Fine");
        // The files have to be on disk before the manager loads the folder.
        StrokeBrushManager_App::Instance().Load(root);
    }
    // The manager outlives the test, so it loads the removed folder again and does not carry these
    // brushes into the next one.
    ~LibraryFixture()
    {
        QDir(root).removeRecursively();
        StrokeBrushManager_App::Instance().Load(root);
    }
    // Saves one brush with a small black texture. ASSERT_TRUE needs a function returning void, and
    // a failure leaves this function only, not the constructor that called it.
    void write(const char* label, const QString& folder)
    {
        auto brush = MakePtr<OrvexGDI::CStroke_Brush>();
        brush->SetLabel(QString::fromLatin1(label));
        QImage texture(8, 8, QImage::Format_Grayscale8);
        texture.fill(Qt::black);
        brush->AddTexture(OrvexGDI::CLtBitmap::FromImage(texture));
        // Save takes no path, so the file name has to be set on the brush first.
        brush->SetFileName(MakeBrushFileName(root, folder, brush->GetLabel()));
        ASSERT_TRUE(brush->Save());
    }
    // Labels come in row order, so comparing them with a list checks the sorting as well as the
    // content.
    static QStringList labels(const BrushPane& pane)
    {
        QStringList shown;
        for (int i = 0; i < pane.GetBrushCount(); ++i)
            shown << pane.GetBrush(i)->GetLabel();
        return shown;
    }
    QString root;
};

// Answers the dialogs run while it lives.
class DialogAnswer {
public:
    // The hook set before is kept and put back at the end of the scope, so answers can be nested.
    // Copying is ruled out because a second copy would put the old hook back again.
    explicit DialogAnswer(CDialog::ModalHook answer) : m_previous(CDialog::SetModalHook(std::move(answer))) {}
    ~DialogAnswer() { CDialog::SetModalHook(m_previous); }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

private:
    CDialog::ModalHook m_previous;
};

TEST(BrushPane, LibraryFoldersAreCategoriesThatListTheirBrushesAndTheirSubfolders)
{
    LibraryFixture library;
    BrushPaneOnProject t;
    t.pane.BuildCategoryTree();
    QStringList shown;
    for (int i = 0; i < t.pane.GetCategoryBox()->count(); ++i)
        shown << t.pane.GetCategoryBox()->itemText(i);
    // Four spaces stand for one level of depth: Pens lies directly in the library and gets four,
    // Fine lies in Pens and gets eight.
    EXPECT_EQ(shown, (QStringList{"Document", "My Bravane", "Global", "    Pens", "        Fine"}));
    t.pane.SelectCategory(BrushPane::kGlobalCategory);
    // The three brushes lie at three depths, yet they are listed together, sorted by label and not
    // by folder.
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib", "Soft"}));
    // The folder on disk is Pens; the path is matched without regard to case. Its list takes in
    // Fine below it but not Soft, which lies above.
    ASSERT_TRUE(t.pane.SelectFolderCategory(library.root + "/PENS"));
    t.pane.RefreshCategory();
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib"}));
    // The library's own folder is neither renamed nor deleted; a brush in it can be.
    t.pane.SelectCategory(BrushPane::kGlobalCategory);
    // Row -1 means that no brush is meant and the command concerns the category itself; row 0 is
    // the first brush.
    EXPECT_FALSE(t.pane.CanRunCommand(BrushPane::kRenameFolder, -1));
    EXPECT_FALSE(t.pane.CanRunCommand(BrushPane::kDeleteFolder, -1));
    EXPECT_TRUE(t.pane.CanRunCommand(BrushPane::kDeleteBrush, 0));
    EXPECT_TRUE(t.pane.CanRunCommand(BrushPane::kAddFolder, -1));
    t.pane.SelectCategory(BrushPane::kDocumentCategory);
    EXPECT_FALSE(t.pane.CanRunCommand(BrushPane::kAddStrokeBrush, -1));
}

// A new tab opens on the library's "Global" category and lists its brushes, those of its folders too, once shown.
TEST(BrushPane, TheTabOpensOnTheLibrarysBrushes)
{
    LibraryFixture library;
    BrushPaneOnProject t;
    EXPECT_EQ(t.pane.GetCategory(), int(BrushPane::kGlobalCategory));
    t.pane.OnPaneShown();
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib", "Soft"}));
}

// Opening or editing a project leaves the library's list as made (its previews are not made again), while a change
// of the library lists its brushes again, and so does a project opened after none.
TEST(BrushPane, AProjectOpenedOrEditedKeepsTheLibrarysListAsMade)
{
    LibraryFixture library;
    BrushPaneOnProject t;
    t.pane.OnPaneShown();
    ASSERT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib", "Soft"}));
    // The mark is stored on the item itself, so it is lost as soon as the grid is filled with new
    // items. An empty grid counts as unmarked.
    const auto marked = [&t] {
        QListWidgetItem* first = t.pane.GetGrid()->item(0);
        return first && first->data(Qt::UserRole + 77).toBool();
    };
    t.pane.GetGrid()->item(0)->setData(Qt::UserRole + 77, true);
    // None of these three broadcasts concerns the library, so the marked item has to survive them,
    // as it does the same document being handed over again.
    for (const int hint : {int(Broadcast::DocumentOpened), int(Broadcast::ObjectsEdited), int(Broadcast::ObjectsAdded)})
        t.pane.OnUpdatePane(hint, nullptr);
    t.pane.SetDocumentView(&t.project.doc, t.project.view.get());
    EXPECT_TRUE(marked());
    CAssetsChangedHint changed(AssetType::Brush, false, false, false);
    // The hint names brushes as the changed assets, which makes the pane fill its grid anew: the
    // labels are the same but the mark is gone.
    t.pane.OnUpdatePane(VNDockPane::kNewDocumentHint, &changed);
    EXPECT_FALSE(marked());
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib", "Soft"}));
    // Taking the project away empties the pane, so here the list has to be made again when the
    // project returns.
    t.pane.SetDocumentView(nullptr, nullptr);
    t.pane.SetDocumentView(&t.project.doc, t.project.view.get());
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib", "Soft"}));
}

// The docking command 2705 makes every listed brush's preview again and writes the brush files without the old one.
TEST(BrushPane, ResettingPreviewsForgetsEachListedPreviewAndRewritesTheFiles)
{
    LibraryFixture library;
    BrushPaneOnProject t;
    t.pane.BuildCategoryTree();
    t.pane.SelectCategory(BrushPane::kGlobalCategory);
    ASSERT_EQ(t.pane.GetBrushCount(), 3);
    // The red picture plays the part of an old preview. It is saved into each file first, so that
    // the command has something to remove both in memory and on disk.
    QImage stale(6, 4, QImage::Format_RGB32);
    stale.fill(Qt::red);
    std::vector<QString> files;
    for (int i = 0; i < t.pane.GetBrushCount(); ++i) {
        OrvexGDI::CStroke_Brush* brush = t.pane.GetBrush(i);
        brush->SetPreview(OrvexGDI::CLtBitmap::FromImage(stale));
        ASSERT_TRUE(brush->Save());
        files.push_back(brush->GetFileName());
    }
    EXPECT_TRUE(t.pane.CanRunCommand(BrushPane::kResetPreviews, -1));
    // Sent as a window message to check the path a docking command takes. SendMessage returns
    // after the command has been handled, so the results can be read at once.
    t.pane.SendMessage(WM_COMMAND, WPARAM(BrushPane::kResetPreviews), 0);
    for (int i = 0; i < t.pane.GetBrushCount(); ++i)
        EXPECT_FALSE(t.pane.GetBrush(i)->GetPreview()) << i;
    for (const QString& file : files) {
        // The file is read into a new brush, since the pane's own brush could lack the preview
        // while its file still held it.
        const CPtr<OrvexGDI::CStroke_Brush> reread = OrvexGDI::CStroke_Brush::Load(file);
        ASSERT_TRUE(reread) << file.toStdString();
        EXPECT_FALSE(reread->GetPreview()) << file.toStdString();
    }
    EXPECT_EQ(t.pane.GetGrid()->count(), 3);
}

TEST(BrushPane, FolderNamesAreCheckedAndADeletedFolderGoesToTheTrashOnlyAfterYes)
{
    LibraryFixture library;
    BrushPaneOnProject t;
    t.pane.BuildCategoryTree();
    t.pane.SelectCategory(BrushPane::kGlobalCategory);
    // The names tried are a path leading out of the library, a path with a separator, the parent
    // folder, and nothing but blanks.
    for (const char* bad : {"../Out", "a/b", "..", "   "}) {
        SCOPED_TRACE(bad);
        // The responder closes the warning box, while the hook below types the name into the
        // dialog and presses OK.
        OCScopedResponder warned({IDOK});
        const DialogAnswer answer([bad](CDialog& dialog) {
            dialog.SetDlgItemText(CStrokeBrushTreeEditDlg::kName, QString::fromLatin1(bad));
            dialog.OnOK();
        });
        EXPECT_FALSE(t.pane.RunCommand(BrushPane::kAddFolder, -1));
    }
    // For a library at Data/Brushes the name "../Out" would have made Data/Out, so that is the
    // place checked.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(library.root).path() + "/Out"));

    {
        // The braces end this answer before the next dialog, which needs another one.
        const DialogAnswer answer([](CDialog& dialog) {
            dialog.SetDlgItemText(CStrokeBrushTreeEditDlg::kName, QStringLiteral("Chalks"));
            dialog.OnOK();
        });
        ASSERT_TRUE(t.pane.RunCommand(BrushPane::kAddFolder, -1));
    }
    EXPECT_TRUE(QFileInfo(library.root + "/Chalks").isDir());
    EXPECT_EQ(t.pane.GetCategoryFolder(), library.root + "/Chalks");

    // Renamed: the brushes of the folder and its subfolder follow it.
    ASSERT_TRUE(t.pane.SelectFolderCategory(library.root + "/Pens"));
    {
        // The dialog has to open with the present name in its field before the new one is typed.
        const DialogAnswer answer([](CDialog& dialog) {
            EXPECT_EQ(dialog.GetDlgItemText(CStrokeBrushTreeEditDlg::kName), QStringLiteral("Pens"));
            dialog.SetDlgItemText(CStrokeBrushTreeEditDlg::kName, QStringLiteral("Inks"));
            dialog.OnOK();
        });
        ASSERT_TRUE(t.pane.RunCommand(BrushPane::kRenameFolder, -1));
    }
    EXPECT_EQ(t.pane.GetCategoryFolder(), library.root + "/Inks");
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib"}));
    // The loaded brushes have to carry their new paths too; a path still under Pens would name a
    // file that is gone.
    for (int i = 0; i < t.pane.GetBrushCount(); ++i)
        EXPECT_TRUE(QFileInfo::exists(t.pane.GetBrush(i)->GetFileName())) << t.pane.GetBrush(i)->GetFileName().toStdString();

    {
        OCScopedResponder no({IDNO});
        EXPECT_FALSE(t.pane.RunCommand(BrushPane::kDeleteFolder, -1));
        EXPECT_TRUE(QFileInfo(library.root + "/Inks/Fine").isDir()) << "No keeps everything";
    }
    OCScopedResponder yes({IDYES});
    ASSERT_TRUE(t.pane.RunCommand(BrushPane::kDeleteFolder, -1));
    EXPECT_FALSE(QFileInfo::exists(library.root + "/Inks"));
    // The deleted folder was the category shown, so the pane falls back to Global, where Soft is
    // the one brush left.
    EXPECT_EQ(t.pane.GetCategory(), int(BrushPane::kGlobalCategory));
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Soft"}));
}

TEST(BrushPane, AnEditedLibraryBrushIsWrittenBeforeItsOldFileGoesAndTheProjectsLinesFollowInOneStep)
{
    LibraryFixture library;
    BrushPaneOnProject t;
    t.pane.BuildCategoryTree();
    t.pane.SelectCategory(BrushPane::kGlobalCategory);
    ASSERT_EQ(LibraryFixture::labels(t.pane).last(), QStringLiteral("Soft"));
    // Held by a counted pointer, so the brush and its ID can still be read after the edit has put
    // another in its row.
    const CPtr<OrvexGDI::CStroke_Brush> soft(t.pane.GetBrush(2));
    const QString oldFile = soft->GetFileName();

    const CPtr<CBaseDo> square = t.project.AddRectangle(CRect(10000, 10000, 30000, 30000), 0, true);
    const OrvexGDI::CLineStyleSolid line(1000.0);
    square->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
    t.pane.ApplyBrush(2);
    ASSERT_NE(BrushPaneOnProject::BrushOf(square->GetLineStyle()), nullptr);
    const int steps = t.UndoSteps();

    {
        const DialogAnswer answer([](CDialog& dialog) {
            dialog.SetDlgItemText(CStrokeBrushEditDlgBase::kName, QStringLiteral("Softer"));
            dialog.OnOK();
        });
        ASSERT_TRUE(t.pane.RunCommand(BrushPane::kEditBrush, 2));
    }
    EXPECT_FALSE(QFileInfo::exists(oldFile)) << "the old file went to the trash";
    // The ending is taken from the old file, so the test does not depend on what brush files are
    // called.
    const QString newFile = QDir(library.root).filePath(QStringLiteral("Softer.") + QFileInfo(oldFile).suffix());
    const CPtr<OrvexGDI::CStroke_Brush> read = OrvexGDI::CStroke_Brush::Load(newFile);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetLabel(), QStringLiteral("Softer"));
    // Softer still sorts last, so row 2 remains the right one for the deletion further down.
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib", "Softer"}));
    EXPECT_GE(t.UndoSteps(), steps);
    const OrvexGDI::CStroke_Brush* now = BrushPaneOnProject::BrushOf(square->GetLineStyle());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetLabel(), QStringLiteral("Softer"));
    // Had the edit left no step of its own, this Undo would have taken back ApplyBrush and left a
    // solid line. Finding Soft again shows that it took back just the edit.
    t.project.doc.GetCmdStack()->Undo();
    EXPECT_EQ(BrushPaneOnProject::BrushOf(square->GetLineStyle())->GetID(), soft->GetID());

    // Deleting asks; Yes puts the file in the trash.
    OCScopedResponder yes({IDYES});
    ASSERT_TRUE(t.pane.RunCommand(BrushPane::kDeleteBrush, 2));
    EXPECT_FALSE(QFileInfo::exists(newFile));
    EXPECT_EQ(LibraryFixture::labels(t.pane), (QStringList{"Hair", "Nib"}));
}

} // namespace
