// Sharing: the ticked spreads and the resolution of the share dialog, and the export dialog that writes one JPEG
// per ticked spread on its queue, checks each file, asks once before replacing files and refuses spreads past
// the picture limit before drawing them.
#include "newproject/ShareDialog.h"
#include "newproject/SpreadSelectionGrid.h"
#include "newproject/UploadDialog.h"

#include "document/ImageManager.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/FilterManager.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/AnimatedImage.h"
#include "platform/ui/OCFileDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Page sizes count 72000 units to the inch: 8.5 x 72000 = 612000 and 11 x 72000 = 792000. The
// pixel sizes expected below follow from that, as 8.5 x 11 inches is 816 x 1056 pixels at 96 DPI
// and 2550 x 3300 at 300 DPI.
constexpr int kLetterWidth = 612000;    // 8.5 in
constexpr int kLetterHeight = 792000;   // 11 in

// A project of one-page spreads, all of the same size. The document is a member and the spreads
// are given its address, so this object has to stay in place and outlive the dialogs that work on
// the document.
struct LetterProject {
    explicit LetterProject(int spreads, int width = kLetterWidth, int height = kLetterHeight)
    {
        for (int i = 0; i < spreads; ++i) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, width, height)));
            doc.InsertSpread(i, spread);
            spread->SetDocument(&doc);
            spread->AttachLayers();
        }
        doc.SetTitle(QStringLiteral("Garden"));
    }
    // Writes the flag of each spread in the project, so a call also unticks what it does not list:
    // Tick({1, 4}) on six spreads turns off 0, 2, 3 and 5, and Tick({}) turns off all of them. An
    // index past the last spread has no effect.
    void Tick(std::initializer_list<int> indexes)
    {
        for (int i = 0; i < doc.GetSpreadCount(); ++i)
            doc.GetSpread(i)->SetIncludeInUpload(std::find(indexes.begin(), indexes.end(), i) != indexes.end());
    }
    CVantilDoc doc;
};

// DoModal calls the hook while the dialog runs, and body plays the user there. Body has to end the
// dialog itself, by OnOK or OnCancel. The cast is unchecked, so Dialog must be the type of the
// dialog that reaches the hook. A failed ASSERT inside body leaves just body, not the test around
// it.
template <class Dialog>
int RunDialog(Dialog& dialog, const std::function<void(Dialog&)>& body)
{
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) { body(static_cast<Dialog&>(running)); });
    const int answer = dialog.DoModal();
    // Put back before the answer is returned, so that the next dialog does not run a body whose
    // captured locals are gone.
    CDialog::SetModalHook(old);
    return answer;
}

// The save dialog answers with path.
struct ChooseFile {
    // The chooser keeps this object's address to count its calls, so the object must not be copied
    // or moved while it is installed. SetChooser hands back the chooser it replaces, which the
    // destructor installs again.
    explicit ChooseFile(const QString& path)
        : previous(OCFileDialog::SetChooser([path, this](OCFileDialog& dialog) {
              ++asked;
              dialog.SetResults({path});
              return IDOK;
          }))
    {
    }
    ~ChooseFile() { OCFileDialog::SetChooser(previous); }
    OCFileDialog::Chooser previous;
    int asked = 0;
};

// The upload quality is a program-wide preference. A test makes this object before it stores a
// quality of its own, so that the value found at the start returns at the end, even when an ASSERT
// leaves the test early.
struct QualityScope {
    QualityScope() : was(CPreferences::Instance()->GetUploadQuality()) {}
    ~QualityScope() { CShareDialog::StoreQuality(was); }
    int was;
};

// The size of the status picture, and its frames.
struct Picture {
    QSize size;
    int frames = 0;
    bool operator==(const Picture&) const = default;
};

// Without a picture the result is a default Picture, whose size is -1 x -1 with 0 frames. It
// equals none of the expected pictures, so a missing image shows up as a mismatch instead of a
// crash.
Picture StatusPicture(const CUploadDialog& dialog)
{
    const OrvexUiGdi::CAnimatedImage* image = dialog.GetStatusImage();
    return image ? Picture{image->GetImage().size(), image->GetFrameCount()} : Picture{};
}

// A missing control, or one that is no label, gives an empty text.
QString Status(CUploadDialog& dialog)
{
    auto* label = qobject_cast<QLabel*>(dialog.GetDlgItem(CUploadDialog::kStatusId));
    return label ? label->text() : QString();
}

} // namespace

TEST(ShareUpload, SpreadsExportAtTheQualitysResolution)
{
    LetterProject project(2);
    // One of two spreads is ticked, so the single entry demanded below also shows that unticked
    // spreads get no export settings.
    project.Tick({1});
    struct Case {
        int quality;
        CSize pixels;
    };
    // Anything but 0 is 300 DPI.
    const Case kCases[] = {{0, {816, 1056}}, {1, {2550, 3300}}, {2, {2550, 3300}}, {-1, {2550, 3300}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.quality);
        // Quality 0 works at 96 DPI: 612000 / 72000 x 96 = 816 and 792000 / 72000 x 96 = 1056.
        const std::vector<ExportOptions> settings = CUploadDialog::BuildExportSettings(project.doc, c.quality);
        // Has to stop the test here, because the lines below read element 0.
        ASSERT_EQ(settings.size(), 1u);
        EXPECT_EQ(settings[0].size, c.pixels);
        EXPECT_EQ(settings[0].formatGuid, OrvexGDI::ContainerFormat::Jpeg);
        EXPECT_FALSE(settings[0].transparent);
    }
}

TEST(ShareUpload, FilesAreNamedByTheSpreadsPlaceInAProjectOfSeveral)
{
    struct Case {
        const char* chosen;
        int spread;
        int count;
        const char* file;
    };
    // The number is the spread's index in the project plus one, not its rank among the ticked
    // ones: index 4 of 6 gives "Garden 5.jpg". It goes before the last extension, so
    // "my.garden.jpeg" keeps its first dot. A project of one spread keeps the chosen name
    // unchanged.
    const Case kCases[] = {
        {"/tmp/out/Garden.jpg", 0, 1, "/tmp/out/Garden.jpg"},
        {"/tmp/out/Garden.jpg", 1, 6, "/tmp/out/Garden 2.jpg"},
        {"/tmp/out/Garden.jpg", 4, 6, "/tmp/out/Garden 5.jpg"},
        {"/tmp/out/my.garden.jpeg", 0, 2, "/tmp/out/my.garden 1.jpeg"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(CUploadDialog::SpreadFileName(QString::fromUtf8(c.chosen), c.spread, c.count), QString::fromUtf8(c.file));
    }
}

TEST(ShareUpload, ExportWithNothingTickedStaysOpenAndCloseKeepsTheTicks)
{
    const QualityScope quality;
    // The dialog must open on this value, shown as "300 DPI", and the value must survive the
    // cancelled choice of index 0 further down.
    CShareDialog::StoreQuality(1);
    LetterProject project(3);
    project.Tick({0, 2});
    CShareDialog dialog(&project.doc, nullptr);
    // Holds the one answer for the message that OnOK raises when nothing is ticked.
    OCScopedResponder responder({IDOK});
    const int answer = RunDialog<CShareDialog>(dialog, [&](CShareDialog& d) {
        ASSERT_EQ(d.GetGrid()->GetCells().size(), 3u);
        std::vector<bool> ticks;
        // The first ticks are noted before they are cleared. With all cells cleared, the OnOK
        // below meets an empty selection.
        for (CSpreadSelectionGridCell* cell : d.GetGrid()->GetCells()) {
            ticks.push_back(cell->IsChecked());
            cell->SetChecked(false);
        }
        EXPECT_EQ(ticks, std::vector<bool>({true, false, true}));
        auto* combo = qobject_cast<QComboBox*>(d.GetDlgItem(CShareDialog::kQualityId));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentText(), QStringLiteral("300 DPI"));
        combo->setCurrentIndex(0);
        d.OnOK();
        // The refused export must leave the window in place. The cancel that follows is what ends
        // the dialog, hence the IDCANCEL answer.
        EXPECT_NE(d.GetDialogWindow(), nullptr);
        d.OnCancel();
    });
    EXPECT_EQ(answer, IDCANCEL);
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_EQ(responder->Asked()[0].text, LoadResString(2777));
    // The cells were all cleared, yet the document still has its ticks: the dialog writes them
    // back on an accepted export, not while the user clicks.
    EXPECT_TRUE(project.doc.GetSpread(0)->GetIncludeInUpload());
    EXPECT_FALSE(project.doc.GetSpread(1)->GetIncludeInUpload());
    EXPECT_EQ(CPreferences::Instance()->GetUploadQuality(), 1);
}

TEST(ShareUpload, ExportKeepsTheTicksAndTheQuality)
{
    const QualityScope quality;
    // Differs from the index 0 chosen in the dialog, so the stored 0 at the end can come only from
    // the accepted dialog.
    CShareDialog::StoreQuality(1);
    LetterProject project(3);
    CShareDialog dialog(&project.doc, nullptr);
    const int answer = RunDialog<CShareDialog>(dialog, [](CShareDialog& d) {
        // Every spread starts ticked: only the second stays so.
        for (CSpreadSelectionGridCell* cell : d.GetGrid()->GetCells())
            cell->SetChecked(cell == d.GetGrid()->GetCells()[1]);
        qobject_cast<QComboBox*>(d.GetDlgItem(CShareDialog::kQualityId))->setCurrentIndex(0);
        d.OnOK();
    });
    // OnOK passes here because one cell is still ticked, and no answer to a message is needed.
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(CPreferences::Instance()->GetUploadQuality(), 0);
    std::vector<bool> ticks;
    for (int i = 0; i < 3; ++i)
        ticks.push_back(project.doc.GetSpread(i)->GetIncludeInUpload());
    EXPECT_EQ(ticks, std::vector<bool>({false, true, false}));
}

// The dialog lives only inside Run, so Run copies what the tests want to see into the members of
// the fixture. The temporary folder and its files vanish with the fixture.
class UploadTest : public ::testing::Test {
protected:
    // Quality 0 makes the default export 816 x 1056 pixels for a letter page. The quality member
    // was built earlier and already holds the user's value. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CShareDialog::StoreQuality(0);
        ASSERT_TRUE(ImageManager::Instance()->OpenSkin(QStringLiteral(MIVORA_INSTALL_FOLDER "/default.skin")));
    }
    // Runs the export dialog to its end; Done closes it once it is complete or failed.
    int Run(CVantilDoc& doc, const QString& chosen)
    {
        // Stays installed until Run returns, so it also answers a file dialog that opens before
        // the hook is reached.
        const ChooseFile choose(chosen);
        CUploadDialog dialog(&doc, nullptr);
        const int answer = RunDialog<CUploadDialog>(dialog, [this](CUploadDialog& d) {
            // Must be read before the wait, since the picture is a different one once the export
            // has ended.
            pictureAtStart = StatusPicture(d);
            d.WaitUntilFinished();
            picture = StatusPicture(d);
            state = d.GetState();
            status = Status(d);
            // Asks whether the button would show if the window did, so the result does not depend
            // on the window being on screen.
            viewShown = d.GetDlgItem(CUploadDialog::kViewId)->isVisibleTo(d.GetDialogWindow());
            // Closes a failed export with IDOK as well. Tests therefore tell success from failure
            // by state, not by the answer of Run.
            d.OnOK();
        });
        return answer;
    }
    QString File(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QualityScope quality;
    // These members change only when the hook runs. A dialog that ends before it leaves them as
    // they were after the last run.
    CUploadDialog::State state = CUploadDialog::State::Setup;
    QString status;
    bool viewShown = false;
    Picture pictureAtStart;
    Picture picture;
};

// The waiting picture is the one with several frames: 480 / 15 = 32, so a frame is 32 pixels high
// when they are stacked.
const Picture kWait{{32, 480}, 15};
const Picture kTick{{16, 16}, 1};
const Picture kExclamation{{32, 32}, 1};

TEST_F(UploadTest, TickedSpreadsOfSixBecomeTheirNumberedJpegs)
{
    LetterProject project(6);
    // Indexes 1 and 4 become "Garden 2.jpg" and "Garden 5.jpg", with no files for the numbers
    // between.
    project.Tick({1, 4});
    EXPECT_EQ(Run(project.doc, File(QStringLiteral("Garden.jpg"))), IDOK);
    EXPECT_EQ(state, CUploadDialog::State::Complete);
    EXPECT_EQ(status, LoadResString(2783));
    EXPECT_TRUE(viewShown);
    EXPECT_EQ(pictureAtStart, kWait);
    EXPECT_EQ(picture, kTick);
    // Compares the whole folder, so an extra or left-over file fails the test as much as a missing
    // one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("Garden 2.jpg"), QStringLiteral("Garden 5.jpg")}));
    QImageReader reader(File(QStringLiteral("Garden 5.jpg")));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(816, 1056));
}

TEST_F(UploadTest, ExistingFilesAreReplacedOnlyAfterOneQuestion)
{
    LetterProject project(3);
    project.Tick({0, 1, 2});
    // Files 1 and 3 are there and 2 is not. Each QFile closes at the end of its round, which puts
    // the text on disk before the export looks at the folder.
    for (const char* name : {"Garden 1.jpg", "Garden 3.jpg"}) {
        QFile old(File(QString::fromUtf8(name)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    {
        // Its own block ends this responder before the next one is made. After No, even the free
        // name "Garden 2.jpg" must stay unused: the question comes before the first file is
        // written.
        OCScopedResponder responder({IDNO});
        EXPECT_EQ(Run(project.doc, File(QStringLiteral("Garden.jpg"))), IDCANCEL);
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked()[0].text.contains(QStringLiteral("Garden 3.jpg")));
        EXPECT_FALSE(QFile::exists(File(QStringLiteral("Garden 2.jpg"))));
        QFile kept(File(QStringLiteral("Garden 1.jpg")));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    }
    OCScopedResponder responder({IDYES});
    EXPECT_EQ(Run(project.doc, File(QStringLiteral("Garden.jpg"))), IDOK);
    // Two files are replaced in this run, but one question covers both.
    EXPECT_EQ(responder->Asked().size(), 1u);
    EXPECT_EQ(state, CUploadDialog::State::Complete);
    EXPECT_EQ(QImageReader(File(QStringLiteral("Garden 1.jpg"))).format(), QByteArray("jpeg"));
}

TEST_F(UploadTest, AFileThatCannotBeWrittenFailsTheExport)
{
    LetterProject project(2);
    project.Tick({0, 1});
    // The folder does not exist and is not created by the export. The dialog still closes with
    // IDOK, so the failure has to be read from state.
    EXPECT_EQ(Run(project.doc, File(QStringLiteral("missing/folder/Garden.jpg"))), IDOK);
    EXPECT_EQ(state, CUploadDialog::State::Failed);
    // The resource holds a placeholder for the document's kind. The dialog must show it filled in
    // with "project".
    EXPECT_EQ(status, LoadResString(2785).replace(QLatin1String("%=DocNameLower%"), QLatin1String("project")));
    EXPECT_FALSE(viewShown);
    EXPECT_EQ(picture, kExclamation);
}

TEST_F(UploadTest, ASpreadPastThePictureLimitIsRefusedBeforeDrawing)
{
    // 300 inches square at 300 DPI: 90000 x 90000 pixels.
    LetterProject project(1, 300 * 72000, 300 * 72000);
    // Replaces the 0 from SetUp. The page then has 90000 x 90000 = 8.1 billion pixels, about 32 GB
    // at four bytes a pixel, which is why it has to be refused before a bitmap is made.
    CShareDialog::StoreQuality(1);
    EXPECT_EQ(Run(project.doc, File(QStringLiteral("Huge.jpg"))), IDOK);
    EXPECT_EQ(state, CUploadDialog::State::Failed);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(UploadTest, NothingTickedOrNoFileEndsWithoutExporting)
{
    LetterProject project(2);
    project.Tick({});
    EXPECT_EQ(Run(project.doc, File(QStringLiteral("Garden.jpg"))), IDCANCEL);
    project.Tick({0});
    // ChooseFile can only answer OK, so the cancelled file dialog gets its chooser by hand.
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([](OCFileDialog&) { return IDCANCEL; });
    CUploadDialog dialog(&project.doc, nullptr);
    // Runs without a body to close it: the dialog has to end by itself once no file was chosen.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    OCFileDialog::SetChooser(previous);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
