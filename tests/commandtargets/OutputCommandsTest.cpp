// The output commands through a view's routing: the print preview window, the PDF settings sheet of Publish
// as PDF, Preview in Browser and a PDF sent by mail.
#include "ViewCommandsFixture.h"
#include "controls/CommandIds.h"
#include "commandtargets/FileCt.h"
#include "commandtargets/PrintCt.h"
#include "dialogs/PublishPdfSheet.h"
#include "dialogs/SendDocumentDialogs.h"
#include "document/VnDocModel.h"
#include "exchange/HtmlPage.h"
#include "exchange/SendDocument.h"
#include "exchange/ui/PrintStudio.h"
#include "exchange/ui/PrintingDialog.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillSolid.h"
#include "platform/print/Printer.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OCFileDialog.h"
#include "support/FileBytes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace viewcommands_test;

namespace {

// One queue of letter paper, or none.
class OutputTestQueues : public IPrintSystem {
public:
    explicit OutputTestQueues(bool one) : m_one(one) {}
    // With m_one false the list is empty, which gives the preview test its case without a printer.
    // The single queue is marked as the default one.
    std::vector<PrintQueueInfo> ListQueues() override
    {
        if (!m_one)
            return {};
        PrintQueueInfo office;
        office.name = QStringLiteral("office");
        office.isDefault = true;
        return {office};
    }
    // Nothing is sent anywhere: every submission is answered with 1 and the last argument stays as
    // the caller left it.
    int SubmitFile(const QString&, const QString&, const QString&, int, int, QString&) override { return 1; }

private:
    bool m_one;
};

// While it lives the printer list is the test's; afterwards empty (the tests never reach the system's queues).
class OutputTestPrinters {
public:
    // The singleton takes over the queue list, which therefore outlives this object; that is why
    // the destructor has to put another one in its place.
    explicit OutputTestPrinters(bool one) { OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<OutputTestQueues>(one)); }
    ~OutputTestPrinters() { OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<OutputTestQueues>(false)); }
};

struct OutputView : CommandView {
    // The spread count goes to the fixture and to the model's page count alike, so spreads and
    // pages match one to one. The sheet size counts 72000 units to the inch: 720000 / 72000 = 10
    // wide and 576000 / 72000 = 8 high.
    explicit OutputView(int spreads = 1) : CommandView(spreads)
    {
        // The page layout printing and publishing read: one 10 by 8 inch page to each spread.
        doc.GetDocModel()->SetSheetSize(CSize(720000, 576000));
        doc.GetDocModel()->SetPageCount(spreads);
        Add(std::make_unique<CFileCt>());
        Add(std::make_unique<CPrintCt>());
        doc.SetNotReady(false);
    }
    // A blue square on each spread.
    void FillSpreads()
    {
        for (int i = 0; i < doc.GetSpreadCount(); ++i) {
            const CPtr<CBaseDo> square = AddSquare(i, false);
            const OrvexGDI::CFillSolid blue(RGB(0, 0, 255), QString());
            square->SetBrushFill(&blue, false, false);
        }
    }
};

// Searches the application's top-level windows, since the command hands back no pointer to the
// frame it opens. A frame that is closed but not yet destroyed is passed over by the visibility
// test, so null means that no preview is on screen.
CPrintStudioFrame* OpenStudio()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* studio = dynamic_cast<CPrintStudioFrame*>(widget); studio && studio->isVisible())
            return studio;
    return nullptr;
}

// Counts page objects in the raw bytes of the file. Latin-1 turns each byte into one character, so
// binary streams between the objects cannot upset the conversion.
int PdfPageObjects(const QByteArray& pdf)
{
    // The character after "Page" must not be an s, which keeps the "/Type /Pages" tree node out of
    // the count. The count relies on page dictionaries standing uncompressed in the file.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

// Scoped hooks for a command's dialogs and file choice.
class OutputHooks {
public:
    // Each setter returns the hook it replaces, so the members end up holding the previous hooks
    // and not the ones passed in.
    OutputHooks(CDialog::ModalHook dialogs, OCFileDialog::Chooser chooser)
        : m_dialogs(CDialog::SetModalHook(std::move(dialogs)))
        , m_chooser(OCFileDialog::SetChooser(std::move(chooser)))
    {
    }
    // Handing the saved hooks back at the end of the scope lets one test install a different
    // dialog hook for each run of a command.
    ~OutputHooks()
    {
        CDialog::SetModalHook(std::move(m_dialogs));
        OCFileDialog::SetChooser(std::move(m_chooser));
    }

private:
    CDialog::ModalHook m_dialogs;
    OCFileDialog::Chooser m_chooser;
};

} // namespace

TEST(PrintPreviewCommand, ShowsTheSheetsInPlaceOfTheMainWindowUntilClosed)
{
    OutputView t(3);
    t.FillSpreads();
    // The view is a child widget, so its top-level window is looked up; it is shown first because
    // the later checks on its being hidden mean nothing for a window that was never visible.
    QWidget* mainWindow = t.view->GetWidget()->window();
    mainWindow->show();
    {
        // Without a print queue the sheets lie on the paper a print to a PDF file gets.
        const OutputTestPrinters none(false);
        // The enabled state is optional, and value_or(false) makes a command that no target
        // answers fail here as a disabled one does.
        EXPECT_TRUE(t.Update(57609).enabled.value_or(false));
        t.Run(57609);
        CPrintStudioFrame* studio = OpenStudio();
        ASSERT_NE(studio, nullptr);
        EXPECT_EQ(studio->GetSheetCount(), 3);
        studio->close();
        CommandView::Settle();
        EXPECT_EQ(OpenStudio(), nullptr);
        EXPECT_FALSE(mainWindow->isHidden());
    }
    // The block above has ended, so its printer list has already been replaced by the empty one;
    // this object now installs the list with one queue for the rest of the test.
    const OutputTestPrinters printers(true);
    EXPECT_TRUE(t.Update(57609).enabled.value_or(false));
    t.Run(57609);
    CPrintStudioFrame* studio = OpenStudio();
    ASSERT_NE(studio, nullptr);
    EXPECT_TRUE(mainWindow->isHidden());
    // While the preview is open the main window is both hidden and disabled, and closing the
    // preview has to undo both.
    EXPECT_FALSE(mainWindow->isEnabled());
    EXPECT_EQ(studio->GetSheetCount(), 3);
    EXPECT_EQ(studio->GetCounterText(), QStringLiteral("Sheet 1 of 3"));
    // A null image has height 0, so the test stops here before the ratio below divides by it.
    ASSERT_FALSE(studio->GetShownImage().isNull());
    // Letter paper in portrait, fitted whole into the window.
    const QSize shown = studio->GetShownImage().size();
    EXPECT_NEAR(double(shown.width()) / shown.height(), 8.5 / 11.0, 0.01);
    // Sheet 7 lies past the end, and the request is held to the last of the three sheets instead
    // of being ignored.
    studio->ShowSheet(7);
    EXPECT_EQ(studio->GetCounterText(), QStringLiteral("Sheet 3 of 3"));

    studio->close();
    CommandView::Settle();
    EXPECT_FALSE(mainWindow->isHidden());
    EXPECT_TRUE(mainWindow->isEnabled());
    EXPECT_EQ(OpenStudio(), nullptr);
}

TEST(PublishPdfCommand, TheSheetChoosesThePagesAndCancelEndsBeforeTheFileIsAsked)
{
    OutputView t(3);
    t.FillSpreads();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.pdf"));
    int fileAsked = 0;
    // Both hook objects get their own copy of this lambda, but it captures by reference, so
    // fileAsked counts over both runs: 0 after Cancel and 1 after OK.
    const auto chooser = [&](OCFileDialog& dialog) {
        ++fileAsked;
        dialog.SetResults({path});
        return IDOK;
    };
    {
        // A failed ASSERT in this lambda leaves only the lambda, not the test, and works here
        // because the lambda returns nothing.
        const OutputHooks hooks([](CDialog& dialog) {
            ASSERT_EQ(dialog.GetTemplateId(), CPublishPdfSheet::IDD);
            dialog.OnCancel();
        }, chooser);
        t.Run(ID_FILE_PUBLISH_AS_PDF);
    }
    EXPECT_EQ(fileAsked, 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    {
        const OutputHooks hooks([](CDialog& dialog) {
            ASSERT_EQ(dialog.GetTemplateId(), CPublishPdfSheet::IDD);
            // The choice of all pages is cleared and the page list checked explicitly, so that the
            // text "2-3" decides what is written: two of the three pages.
            dialog.CheckDlgButton(CPublishPdfSheet::kAllPagesId, 0);
            dialog.CheckDlgButton(CPublishPdfSheet::kPageListId, 1);
            dialog.SetDlgItemText(CPublishPdfSheet::kPageListTextId, QStringLiteral("2-3"));
            // With this box cleared the finished file is not to be opened in a viewer during the
            // test run.
            dialog.CheckDlgButton(CPublishPdfSheet::kOpenAfterId, 0);
            dialog.OnOK();
        }, chooser);
        t.Run(ID_FILE_PUBLISH_AS_PDF);
    }
    EXPECT_EQ(fileAsked, 1);
    EXPECT_EQ(PdfPageObjects(ReadAll(path)), 2);
}

TEST(PreviewInBrowserCommand, WritesAPictureAndAPageBesideItAndOpensThePage)
{
    OutputView t;
    t.FillSpreads();
    QString opened;
    // The opener reads this variable through its reference, so setting it to 5 further down turns
    // the same opener into a failing one.
    int answer = 0;
    const HtmlPage::Opener previous = HtmlPage::SetOpener([&](const QString& page) {
        opened = page;
        return answer;
    });
    t.Run(kCmdPreviewInBrowser);
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(opened.endsWith(QStringLiteral(".html")));
    // The picture shares the page's folder and base name and differs only in its extension, so its
    // path can be derived from the one the opener received.
    const QString picture = QFileInfo(opened).dir().filePath(QFileInfo(opened).completeBaseName() + QStringLiteral(".png"));
    const QSize size = QImageReader(picture).size();
    ASSERT_FALSE(size.isEmpty());
    // Cross-multiplying compares the proportions in whole numbers: 960 by 768 pixels would give
    // 7680 on both sides.
    EXPECT_EQ(size.width() * 8, size.height() * 10) << "the 10 by 8 inch spread";
    const QString page = QString::fromUtf8(ReadAll(opened));
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"%1\"").arg(QFileInfo(picture).fileName())));
    EXPECT_TRUE(page.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height())));
    QFile::remove(picture);
    QFile::remove(opened);

    answer = 5;
    // The responder answers the error message with OK, so the second run does not wait for a
    // person, and it keeps the text for the checks below.
    const OCScopedResponder responder({IDOK});
    t.Run(kCmdPreviewInBrowser);
    HtmlPage::SetOpener(previous);
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Unable to Preview in Browser (Error 5)"));
    // The opener stores the path before it returns its error, so the files of the failed run can
    // be found and removed as well.
    QFile::remove(QFileInfo(opened).dir().filePath(QFileInfo(opened).completeBaseName() + QStringLiteral(".png")));
    QFile::remove(opened);
}

TEST(SendCommand, APdfOfEveryPageGoesToTheMailProgram)
{
    OutputView t(2);
    t.FillSpreads();
    QStringList attached;
    const SendDocumentOptions::MailLauncher oldLauncher =
        SendDocumentOptions::SetMailLauncher([&attached](const QString&, const QStringList& arguments) {
            // Attachments are taken from the arguments at positions 1, 3, 5 and so on; the entries
            // between them are skipped.
            for (int i = 1; i < arguments.size(); i += 2)
                attached << arguments[i];
            return 0;
        });
    const CDialog::ModalHook oldHook = CDialog::SetModalHook([](CDialog& dialog) {
        ASSERT_EQ(dialog.GetTemplateId(), CSendDocumentDialog::IDD);
        EXPECT_TRUE(dialog.GetDlgItem(CSendDocumentDialog::kPdf)->isEnabled());
        // Each choice shows its whole description, one under the other, inside the dialog.
        int below = 0;
        for (const int id : {CSendDocumentDialog::kProject, CSendDocumentDialog::kPictures, CSendDocumentDialog::kPdf}) {
            const QWidget* choice = dialog.GetDlgItem(id);
            ASSERT_NE(choice, nullptr);
            // The height a wrapped text needs at the choice's present width must not exceed the
            // height it has, otherwise its last lines would be cut off.
            EXPECT_LE(choice->heightForWidth(choice->width()), choice->height()) << id;
            EXPECT_GE(choice->y(), below) << id;
            // QRect::bottom() is the last row inside the rectangle, hence the 1: a choice at y 10
            // with height 30 has its bottom at 39, and the next may start at 40.
            below = choice->geometry().bottom() + 1;
        }
        EXPECT_LE(below, dialog.GetDlgItem(IDCANCEL)->y());
        EXPECT_LE(dialog.GetDlgItem(IDCANCEL)->geometry().bottom(), dialog.GetDialogWindow()->height());
        // The dialog's result is the id of the chosen kind, which is what leads the command to
        // build a PDF.
        dialog.EndDialog(CSendDocumentDialog::kPdf);
    });
    t.Run(57612);
    CDialog::SetModalHook(oldHook);
    SendDocumentOptions::SetMailLauncher(oldLauncher);
    ASSERT_EQ(attached.size(), 1);
    EXPECT_TRUE(attached[0].endsWith(QStringLiteral(".pdf")));
    const QByteArray pdf = ReadAll(attached[0]);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPageObjects(pdf), 2);
    // The attachment stays on disk after the launcher returns, so it can be read above; deleting
    // comes last for that reason.
    SendDocumentOptions::DeleteSentAttachments();
}

// The window of a print or cut run: its page text, Cancel setting that run's own flag, and its going at the end.
TEST(PrintingDialog, ShowsThePageAndCancelSetsTheRunsFlag)
{
    QWidget owner;
    CPrintingDialog dialog(&owner);
    // The flag is shared between the test and the dialog, so the test sees directly what Cancel
    // does to it.
    const CPtr<AbortFlag> abort = MakePtr<AbortFlag>();
    dialog.Begin(QStringLiteral("Garden"), QStringLiteral("Cutter"), QStringLiteral("usb://cutter/port"), abort);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isModal());
    dialog.Page(2, 3);
    EXPECT_EQ(dialog.GetPageText(), QStringLiteral("Page 2 of 3"));
    EXPECT_TRUE(dialog.Continue());

    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Cancel)->click();
    EXPECT_TRUE(abort->IsSet());
    // Continue turns false once the flag is set, which is how the running job learns that it
    // should stop; only End takes the window away.
    EXPECT_FALSE(dialog.Continue());
    // The window stays until the run has stopped.
    EXPECT_TRUE(dialog.isVisible());
    dialog.End();
    EXPECT_FALSE(dialog.isVisible());
}
