// Copy, Cut and Paste through a view's routing, with undo, and Export as Picture answered by hooks: the dialog,
// the file name and the picture written.
#include "ViewCommandsFixture.h"
#include "controls/CommandIds.h"
#include "commandtargets/EditCt.h"
#include "commandtargets/FileCt.h"
#include "commands/SoloModeManager.h"
#include "objects/GroupDo.h"
#include "document/VantilCmdStack.h"
#include "dialogs/ExportOptionsDialog.h"
#include "dialogs/PasteSpecialDlg.h"
#include "dialogs/SendDocumentDialogs.h"
#include "exchange/FilterManager.h"
#include "exchange/ImportMan.h"
#include "exchange/SendDocument.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/OCFileDialog.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

using namespace viewcommands_test;

namespace {

// The view the tests run their commands on, with the edit and file targets added so that clipboard
// and export commands reach a handler. Each test builds its own, so objects, selection and undo
// steps start afresh, while the clipboard, the dialog hooks and the export settings are shared by
// the whole process and have to be put back by hand where a test changes them.
struct ClipboardView : CommandView {
    ClipboardView()
    {
        Add(std::make_unique<CEditCt>());
        Add(std::make_unique<CFileCt>());
        doc.SetNotReady(false);
    }
    // Looks at spread 0 only, so an object added to another spread would not be counted.
    int ObjectCount() const { return doc.GetSpread(0)->GetObjectCount(); }
};

// Chooses the format and the area by their place in the dialog's lists, and exports.
CDialog::ModalHook exportDialogAnswer(int format, int area, const char* dpi)
{
    // The captures are copies because the hook runs after this function has returned. For dpi only
    // the pointer is copied, so its text must live as long as the hook, as a string literal does.
    return [=](CDialog& dialog) {
        // A failed ASSERT leaves this lambda only: the dialog then gets no answer and the test
        // body runs on.
        ASSERT_EQ(dialog.GetTemplateId(), CExportOptionsDialog::IDD);
        // A list the dialog does not have is passed over, since the cast of a null pointer gives
        // null.
        if (auto* formats = qobject_cast<QComboBox*>(dialog.GetDlgItem(CExportOptionsDialog::kFormatId)))
            formats->setCurrentIndex(format);
        if (auto* areas = qobject_cast<QComboBox*>(dialog.GetDlgItem(CExportOptionsDialog::kAreaId)))
            areas->setCurrentIndex(area);
        // Typed in after the lists are set, so that nothing a change of format or area puts in the
        // field can replace it.
        dialog.SetDlgItemText(CExportOptionsDialog::kDpiId, QString::fromLatin1(dpi));
        dialog.OnOK();
    };
}

} // namespace

TEST(ClipboardCommands, CopyThenPasteAddsTheObjectsBackAsOneUndoableStep)
{
    ClipboardView t;
    const CPtr<CBaseDo> square = t.AddSquare();
    // A target that gives no answer counts as disabled here, so the command has to be enabled
    // explicitly.
    ASSERT_TRUE(t.Update(ID_EDIT_COPY).enabled.value_or(false));
    ASSERT_TRUE(t.Run(ID_EDIT_COPY));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-mivora-selection")));
    EXPECT_TRUE(t.Update(ID_EDIT_PASTE).enabled.value_or(false));

    ASSERT_TRUE(t.Run(ID_EDIT_PASTE));
    ASSERT_EQ(t.ObjectCount(), 2);
    // The original keeps index 0 and the pasted object follows it at index 1.
    const CPtr<CBaseDo> pasted = t.doc.GetSpread(0)->GetCurrentLayer()->GetObject(1);
    // A different object at the same place: the paste makes a new one and does not shift it.
    EXPECT_NE(pasted, square);
    EXPECT_EQ(pasted->GetBounds(), square->GetBounds());
    // The count goes 2, 1, 2, so a single undo takes back the whole paste and a single redo
    // returns it.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.ObjectCount(), 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(t.ObjectCount(), 2);
}

TEST(ClipboardCommands, CutRemovesTheObjectsAndPasteStillBringsThemBack)
{
    ClipboardView t;
    const CPtr<CBaseDo> square = t.AddSquare();
    const CRect bounds = square->GetBounds();
    ASSERT_TRUE(t.Run(ID_EDIT_CUT));
    EXPECT_EQ(t.ObjectCount(), 0);
    // The cut is a step of its own.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.ObjectCount(), 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(t.ObjectCount(), 0);
    // The undo and redo of the cut must leave the clipboard alone, or there would be nothing to
    // paste here.
    ASSERT_TRUE(t.Run(ID_EDIT_PASTE));
    ASSERT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.doc.GetSpread(0)->GetCurrentLayer()->GetObject(0)->GetBounds(), bounds);
    // Takes back the paste alone. Had the cut been undone with it, the count would be 1 and not 0.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.ObjectCount(), 0);
}

TEST(ClipboardCommands, CutOfALockedObjectIsRefusedAndLeavesTheClipboardAsItWas)
{
    ClipboardView t;
    t.AddSquare();
    ASSERT_TRUE(t.Run(ID_EDIT_COPY));
    // Held as a byte array of its own, so it can still be compared if the clipboard's data object
    // is replaced.
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-mivora-selection"));
    // Emptied so that the locked square added next is the only thing the cut could act on.
    t.doc.GetSelection()->RemoveAll();
    const CPtr<CBaseDo> locked = t.AddSquare(0, true, 300000);
    locked->SetFlag(CBaseDo::kFlagLockedPosition, true);
    // The fallback is true here, so a target that gives no answer fails the check: Cut has to be
    // disabled explicitly.
    EXPECT_FALSE(t.Update(ID_EDIT_CUT).enabled.value_or(true));
    // Run although the command is disabled. The result is ignored, because what counts is that
    // both squares and the copied bytes are still there.
    t.Run(ID_EDIT_CUT);
    EXPECT_EQ(t.ObjectCount(), 2);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-mivora-selection")), copied);
}

TEST(ClipboardCommands, NothingIsCutFromOrPastedOntoALayerThatCannotBeEdited)
{
    ClipboardView t;
    t.AddSquare();
    ASSERT_TRUE(t.Run(ID_EDIT_COPY));
    CLayer* layer = t.doc.GetSpread(0)->GetCurrentLayer();
    struct Case { const char* name; bool locked; bool visible; };
    // One obstacle at a time: locked but visible, then hidden but not locked, so neither case can
    // pass on the strength of the other.
    const Case kCases[] = {{"locked", true, true}, {"hidden", false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        layer->SetFlag(CLayer::kLocked, c.locked);
        layer->SetVisible(c.visible);
        // Two answers, one for the paste and one for the cut. The responder is made anew in each
        // round, so its count of questions starts at zero.
        const OCScopedResponder responder({IDOK, IDOK});
        t.Run(ID_EDIT_PASTE);
        t.Run(ID_EDIT_CUT);
        EXPECT_EQ(t.ObjectCount(), 1);
        EXPECT_EQ(responder->Asked().size(), 2u) << "each refusal says why";
        // Both flags are put back so that the next round starts from an editable layer.
        layer->SetFlag(CLayer::kLocked, false);
        layer->SetVisible(true);
    }
    // Checked once after both rounds: none of the four refused commands may leave an undo step
    // behind.
    EXPECT_EQ(t.doc.GetCmdStack()->UndoSize(), 0);
}

TEST(ClipboardCommands, DeletingInsideAGroupEditedAloneKeepsTheGroupStanding)
{
    ClipboardView t;
    CLayer* layer = t.doc.GetSpread(0)->GetCurrentLayer();
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    for (const int left : {72000, 300000}) {
        const CPtr<CBaseDo> square = t.AddSquare(0, false, left);
        // The fixture puts the square on the layer, so it is taken off before it becomes a child
        // of the group. Otherwise it would be in both, and the layer's count of one below would
        // not hold.
        layer->RemoveObject(square);
        group->InsertChildAt(square, group->GetCount());
    }
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    // Solo mode is entered from the selection, so the group must be what is selected at that
    // moment.
    t.doc.GetSelection()->SelectOnlyOnSpread(CPtr<CBaseDo>(group.get()), 0);
    CSoloModeManager* solo = t.view->GetSoloMode();
    ASSERT_NE(solo, nullptr);
    solo->EnterSolo(*t.doc.GetSelection(), true);
    ASSERT_TRUE(solo->IsActive());
    // Now one child is selected, so the delete takes that child and not the group.
    t.doc.GetSelection()->SelectOnlyOnSpread(group->GetChild(0), 0);

    // Two children become one. A group with a single child is the case in which it might be
    // dissolved, and solo mode would then lose its container.
    ASSERT_TRUE(t.Run(ID_EDIT_CLEAR));
    ASSERT_EQ(layer->GetObjectCount(), 1);
    EXPECT_EQ(layer->GetObject(0).get(), group.get()) << "the isolated group is not dissolved under solo mode";
    EXPECT_EQ(group->GetCount(), 1);
    EXPECT_TRUE(solo->IsActive());
    EXPECT_EQ(solo->GetSoloContainer().get(), group.get());
}

TEST(ClipboardCommands, PasteSpecialOffersTheClipboardsFormsAndPastesTheChosenOne)
{
    ClipboardView t;
    t.AddSquare();
    ASSERT_TRUE(t.Run(ID_EDIT_COPY));
    const int before = t.ObjectCount();
    std::vector<int> offered;
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* special = dynamic_cast<CPasteSpecialDlg*>(&dialog);
        ASSERT_NE(special, nullptr);
        for (const CPasteSpecialDlg::Entry& entry : special->GetEntries())
            offered.push_back(entry.format);
        // Picks the first entry, which the check after the run requires to be the program's own
        // selection format.
        special->SetChoice(0);
        dialog.OnOK();
    });
    t.Run(ID_EDIT_PASTE_SPECIAL);
    // Put back before the checks, because a failed ASSERT returns from the test and would leave a
    // hook that refers to locals that are gone.
    CDialog::SetModalHook(oldHook);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), CImportMan::kSelectionFormat) << "our own objects come first";
    EXPECT_EQ(t.ObjectCount(), before + 1);
}

TEST(ClipboardCommands, PasteSpecialOffersTextFormsAfterTheProgramsOwnWhenNoTextIsEdited)
{
    ClipboardView t;
    t.AddSquare();
    ASSERT_TRUE(t.Run(ID_EDIT_COPY));
    // Text beside the objects, as a program that copies both would leave it.
    auto data = std::make_unique<QMimeData>();
    // This data belongs to the clipboard and goes when new data is set, so each form is copied out
    // of it first.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    for (const QString& form : copied->formats())
        data->setData(form, copied->data(form));
    data->setText(QStringLiteral("words"));
    // The clipboard takes ownership, hence the release. The pointer to the old data must not be
    // used after this line.
    QGuiApplication::clipboard()->setMimeData(data.release());
    std::vector<CPasteSpecialDlg::Entry> offered;
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([&](CDialog& dialog) {
        offered = static_cast<CPasteSpecialDlg&>(dialog).GetEntries();
        // Cancelled, since only the list of entries matters here and nothing needs to be pasted.
        dialog.OnCancel();
    });
    t.Run(ID_EDIT_PASTE_SPECIAL);
    CDialog::SetModalHook(oldHook);
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered.front().format, CImportMan::kSelectionFormat);
    EXPECT_EQ(offered.front().textIndex, -1);
    EXPECT_GE(offered.back().textIndex, 0) << "the text forms follow";
    // From the first text entry on, all must be text. Text indexes of -1, 0, 1 pass, while -1, 0,
    // -1 would fail.
    const auto firstText = std::find_if(offered.begin(), offered.end(), [](const auto& e) { return e.textIndex >= 0; });
    EXPECT_TRUE(std::all_of(firstText, offered.end(), [](const auto& e) { return e.textIndex >= 0; }));
}

TEST(ExportCommands, ExportAsPictureWritesTheSpreadInTheChosenFormat)
{
    ClipboardView t;
    const CPtr<CBaseDo> square = t.AddSquare(0, false);
    const OrvexGDI::CFillSolid blue(RGB(0, 0, 255), QString());
    square->SetBrushFill(&blue, false, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.png"));
    QString offered;
    const OCFileDialog::Chooser oldChooser = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        offered = dialog.GetDefaultFile();
        dialog.SetResults({path});
        return IDOK;
    });
    // The first format of the list is PNG; the area is the current page; 36 dpi.
    const CDialog::ModalHook oldHook = CDialog::SetModalHook(exportDialogAnswer(0, 0, "36"));
    t.Run(ID_FILE_EXPORTASPICTURE);
    CDialog::SetModalHook(oldHook);
    OCFileDialog::SetChooser(oldChooser);
    EXPECT_TRUE(offered.endsWith(QStringLiteral(".png")));
    const QImage written(path);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(360, 288));   // 10 by 8 inches
    // At 36 dpi pixel 54 is 1.5 inches in, which falls inside the square.
    EXPECT_GT(written.pixelColor(54, 54).blue(), 200);
}

// A photo opened as the project is offered back as a JPEG, whatever format the last export used.
TEST(ExportCommands, APhotoOpenedAsTheProjectIsOfferedInItsOwnFormat)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("beach.jpg"));
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(qRgb(200, 120, 40));
    ASSERT_TRUE(pixels.save(photo, "JPG"));
    OCAppRegistry* app = OCAppRegistry::Instance();
    // The registry is shared by the process, so it is set up only if nothing has done so before.
    if (!app->GetRegistry(OCAppRegistry::kUserSettings))
        app->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"), QStringLiteral("0.1"),
                  QStringLiteral("Misc"));
    OCRegistry& settings = *app->GetRegistry(OCAppRegistry::kUserSettings);
    QString before;
    settings.Get(QStringLiteral("Import/Export"), QStringLiteral("LastGraphicExportGuid"), before);
    // PNG is planted as the last format used, so a proposal of JPEG can only come from the opened
    // photo.
    settings.Set(QStringLiteral("Import/Export"), QStringLiteral("LastGraphicExportGuid"),
                 OrvexGDI::ContainerFormat::Png.toString(QUuid::WithBraces));

    ClipboardView t;
    {
        OCScopedResponder responder;
        ASSERT_TRUE(t.doc.OnOpenDocument(photo));
    }
    ClipboardView::Settle();
    ASSERT_GT(t.ObjectCount(), 0);
    QUuid proposed;
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([&](CDialog& dialog) {
        ASSERT_EQ(dialog.GetTemplateId(), CExportOptionsDialog::IDD);
        proposed = static_cast<CExportOptionsDialog&>(dialog).GetExportSettings().formatGuid;
        dialog.OnOK();
    });
    QString offered;
    const OCFileDialog::Chooser oldChooser = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        offered = dialog.GetDefaultFile();
        // The format was confirmed in the options dialog but the file choice is cancelled, so the
        // format must be remembered even though no picture is written.
        return IDCANCEL;
    });
    t.Run(ID_FILE_EXPORTASPICTURE);
    CDialog::SetModalHook(oldHook);
    OCFileDialog::SetChooser(oldChooser);
    EXPECT_EQ(proposed, OrvexGDI::ContainerFormat::Jpeg);
    EXPECT_TRUE(offered.endsWith(QStringLiteral(".jpg"))) << offered.toStdString();
    QString stored;
    settings.Get(QStringLiteral("Import/Export"), QStringLiteral("LastGraphicExportGuid"), stored);
    EXPECT_EQ(QUuid(stored), OrvexGDI::ContainerFormat::Jpeg) << "the format the user confirmed is remembered";
    settings.Set(QStringLiteral("Import/Export"), QStringLiteral("LastGraphicExportGuid"), before);
}

TEST(ExportCommands, TheDynamicPreviewPictureGoesToTheFileChosenOnceAndAFormatChangeForgetsIt)
{
    ClipboardView t;
    t.AddSquare(0, false);
    // A reference to the live options, next to a copy of their values. The assignment at the end
    // of the test writes through it to restore them.
    ExportOptions& settings = GetFilterManager().GetExportOptions();
    const ExportOptions saved = settings;
    QTemporaryDir dir;
    // Given without an extension, so the .png expected below has to be added by the program.
    const QString path = dir.filePath(QStringLiteral("preview"));
    int asked = 0;
    const OCFileDialog::Chooser oldChooser = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
        ++asked;
        dialog.SetResults({path});
        return IDOK;
    });
    // PNG at 36 dpi; exporting without a file asks for one, then writes it with the format's extension.
    CDialog::ModalHook oldHook = CDialog::SetModalHook(exportDialogAnswer(0, 0, "36"));
    t.Run(2282);
    CDialog::SetModalHook(oldHook);
    t.Run(2283);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.view->GetDynamicPreviewFile(), path + QStringLiteral(".png"));
    EXPECT_EQ(QImage(path + QStringLiteral(".png")).size(), QSize(360, 288));
    // Deleted so that finding it again proves the second run wrote it.
    QFile::remove(path + QStringLiteral(".png"));
    t.Run(2283);
    EXPECT_EQ(asked, 1) << "the remembered file is written again without asking";
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".png")));

    // The same format keeps the file; another one forgets it.
    oldHook = CDialog::SetModalHook(exportDialogAnswer(0, 0, "36"));
    t.Run(2282);
    EXPECT_FALSE(t.view->GetDynamicPreviewFile().isEmpty());
    // The returned hook is dropped on purpose: oldHook already holds the one to restore, and
    // storing this result would overwrite it with the test's own.
    CDialog::SetModalHook(exportDialogAnswer(1, 0, "36"));
    t.Run(2282);
    CDialog::SetModalHook(oldHook);
    OCFileDialog::SetChooser(oldChooser);
    EXPECT_TRUE(t.view->GetDynamicPreviewFile().isEmpty());
    settings = saved;
}

// A picture too large to make says so; one made but not written (a full disk) names that cause, and the file
// that was there before stays.
TEST(ExportCommands, APictureThatCannotBeMadeOrWrittenIsRefusedWithItsCause)
{
    struct Case {
        const char* what;
        const char* dpi;
        bool fullDisk;
        const char* message;   // %1 the file
    };
    // At 3000 dpi a page of 10 by 8 inches is 30000 by 24000 pixels, or 720 million, while 36 dpi
    // gives a small picture that fails only when it is written.
    const Case cases[] = {
        {"too large", "3000", false, "Unable to create picture."},
        {"full disk", "36", true, "The picture could not be written to %1:\nThe disk is full."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClipboardView t;
        t.AddSquare(0, false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("card.png"));
        WriteAll(path, "the earlier picture");
        const OCFileDialog::Chooser oldChooser = OCFileDialog::SetChooser([&](OCFileDialog& dialog) {
            dialog.SetResults({path});
            return IDOK;
        });
        const OCScopedResponder responder({IDOK});
        // The dialog keeps its choices for the next export; later tests must not inherit its resolution.
        ExportOptions kept;
        GetFilterManager().LoadExportOptions(kept, OrvexGDI::ContainerFormat::Png);
        const CDialog::ModalHook oldHook = CDialog::SetModalHook(exportDialogAnswer(0, 0, c.dpi));
        {
            // The full disk lasts for this block only, so restoring the options and reading the
            // file back happen under normal conditions.
            const std::optional<FullDisk> full = c.fullDisk ? std::make_optional<FullDisk>() : std::nullopt;
            t.Run(ID_FILE_EXPORTASPICTURE);
        }
        CDialog::SetModalHook(oldHook);
        OCFileDialog::SetChooser(oldChooser);
        GetFilterManager().SaveExportOptions(kept, OrvexGDI::ContainerFormat::Png);
        EXPECT_EQ(ReadAll(path), QByteArray("the earlier picture"));
        // Hidden files are listed too, so a partly written temporary file left in the folder would
        // show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("card.png")});
        ASSERT_EQ(responder->Asked().size(), 1u);
        // The first message has no %1, so the replacement leaves it unchanged. Only the start is
        // compared, so further text may follow.
        EXPECT_TRUE(responder->Asked()[0].text.startsWith(QString::fromLatin1(c.message).replace(QStringLiteral("%1"), path)))
            << responder->Asked()[0].text.toStdString();
    }
}

TEST(SendCommand, PicturesOfTheChosenSizeGoToTheMailProgram)
{
    ClipboardView t;
    t.AddSquare(0, false);
    QStringList attached;
    const SendDocumentOptions::MailLauncher oldLauncher =
        SendDocumentOptions::SetMailLauncher([&attached](const QString&, const QStringList& arguments) {
            // Takes every second argument from index 1. With two arguments that is the second
            // alone, with four it is the second and the fourth.
            for (int i = 1; i < arguments.size(); i += 2)
                attached << arguments[i];
            return 0;
        });
    int asked = 0;
    // One hook answers both dialogs and tells them apart by template: first the kind of document
    // to send, then the picture size. That makes the two calls expected below.
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([&asked](CDialog& dialog) {
        ++asked;
        if (dialog.GetTemplateId() == CSendDocumentDialog::IDD) {
            dialog.EndDialog(CSendDocumentDialog::kPictures);
            return;
        }
        ASSERT_EQ(dialog.GetTemplateId(), CSendMailImageSizeDialog::IDD);
        // The default offer is 640 pixels.
        EXPECT_EQ(dialog.GetDlgItemText(CSendMailImageSizeDialog::kSizeId), QStringLiteral("640 px"));
        dialog.SetDlgItemText(CSendMailImageSizeDialog::kSizeId, QStringLiteral("200"));
        dialog.OnOK();
    });
    t.Run(57612);
    CDialog::SetModalHook(oldHook);
    SendDocumentOptions::SetMailLauncher(oldLauncher);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(attached.size(), 1);
    // 10 by 8 inches at most 200 pixels on the longer side.
    EXPECT_EQ(QImageReader(attached[0]).size(), QSize(200, 160));
    // The attachment stays on disk after the launcher returns, which lets its size be read above.
    // This call is what removes it.
    SendDocumentOptions::DeleteSentAttachments();
    EXPECT_FALSE(QFileInfo::exists(attached[0]));
}
