// The file choosers' preview: it waits for the choice to settle before reading a file, shows pictures shrunk
// into the pane and a cross for what no filter reads, plays the frames of the animation the user works on, and
// the open chooser starts where the last one was confirmed.
#include "support/FileBytes.h"
#include "support/GoldenPicture.h"
#include "support/SolidPng.h"

#include "attributes/AttributeTestSupport.h"
#include "dialogs/AnimationCtrl.h"
#include "dialogs/OpenDlg.h"
#include "document/ActiveVantilDoc.h"
#include "document/AnimationInfo.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Notes each file the preview was made for.
class CountingPreviewDlg : public CPreviewDlg {
public:
    CountingPreviewDlg() : CPreviewDlg(KindOpen, 0, nullptr) {}
    // Paths are kept in call order, one entry for each run of UpdatePreview, so the size of the
    // list tells how often a preview was really made.
    QStringList updated;

protected:
    void UpdatePreview() override
    {
        updated.append(GetCurrentPath());
        ShowPicture(GetPreviewBitmap());
    }
};

// The start of a PNG file whose header says w by h pixels: enough for the size, no pixels to decode.
QByteArray PngHeaderOnly(quint32 w, quint32 h)
{
    // PNG numbers are stored most significant byte first, whatever the byte order of the machine:
    // 13 becomes 00 00 00 0D.
    const auto be32 = [](QByteArray& out, quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((v >> shift) & 0xFF));
    };
    // The chunk's type and data are gathered apart from the length, because the checksum covers
    // these two but not the length field in front of them.
    QByteArray chunk("IHDR");
    be32(chunk, w);
    be32(chunk, h);
    // After the size come bit depth 8, colour type 2 (RGB), then zero for compression, filter and
    // interlace, which completes the 13 data bytes: 4 + 4 + 5.
    chunk.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    // Bitwise CRC-32 as PNG wants it: the register starts with all bits set and is inverted at the
    // end. In the inner loop, 0u - (crc & 1u) is either all ones or zero, so the polynomial is
    // mixed in just when the bit shifted out was 1.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : chunk) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    be32(png, 13);
    png.append(chunk);
    be32(png, crc ^ 0xFFFFFFFFu);
    return png;
}

class PreviewDlgTest : public AttributeTest::FreshUserSettings {
protected:
    void SetUp() override
    {
        FreshUserSettings::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can write into
        // dir without checking it again.
        ASSERT_TRUE(dir.isValid());
    }
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteAll(path, bytes);
        return path;
    }
    static QString Stored(const char* section, const char* name)
    {
        // Starts empty, so a Get that leaves it untouched yields an empty string.
        QString text;
        User().Get(QString::fromLatin1(section), QString::fromLatin1(name), text);
        return text;
    }
    QTemporaryDir dir;
    QWidget host;
};

} // namespace

TEST_F(PreviewDlgTest, OnePreviewFollowsTheLastChoiceOnceItSettles)
{
    const QString a = Write("a.png", SolidPng(40, 20, 96, qRgb(255, 0, 0)));
    const QString b = Write("b.png", SolidPng(20, 40, 96, qRgb(0, 255, 0)));
    CountingPreviewDlg dialog;
    ASSERT_TRUE(dialog.CreatePreviewPane(&host));
    EXPECT_EQ(dialog.GetPreviewDelay(), 500);

    // The first and last choice are the same file on purpose: a single entry for a shows that the
    // three changes were merged, where reading each would give a, b, a.
    dialog.OnFileNameChange(a);
    dialog.OnFileNameChange(b);
    dialog.OnFileNameChange(a);
    EXPECT_TRUE(dialog.IsPreviewPending());
    EXPECT_TRUE(dialog.updated.isEmpty()) << "nothing is read while the choice runs";
    // The timer handler is called by hand, so the test neither waits the 500 ms nor needs a
    // running event loop.
    dialog.OnTimer();
    EXPECT_EQ(dialog.updated, QStringList{a});
    EXPECT_FALSE(dialog.IsPreviewPending());
    EXPECT_TRUE(dialog.IsPictureShown());

    // The same file again waits for nothing; a file that is not there empties the pane at once.
    dialog.OnFileNameChange(a);
    EXPECT_FALSE(dialog.IsPreviewPending());
    dialog.OnFileNameChange(dir.filePath(QStringLiteral("gone.png")));
    EXPECT_FALSE(dialog.IsPreviewPending());
    EXPECT_FALSE(dialog.GetCachedPicture());
    EXPECT_FALSE(dialog.IsPictureShown());
    // Still the one entry from before: neither choosing a again nor the missing file led to
    // another UpdatePreview.
    EXPECT_EQ(dialog.updated.size(), 1);
}

TEST_F(PreviewDlgTest, PicturesShrinkIntoThePaneAndWhatNoFilterReadsIsCrossedOut)
{
    CountingPreviewDlg dialog;
    EXPECT_FALSE(dialog.GetNoPreviewBitmap()) << "no pane, no picture";
    ASSERT_TRUE(dialog.CreatePreviewPane(&host));
    const QString wide = Write("wide.png", SolidPng(400, 300, 96, qRgb(0, 0, 255)));
    const QString small = Write("small.png", SolidPng(30, 10, 96, qRgb(0, 0, 255)));
    // The name ends in .png although the bytes are text, so the refusal has to come from the
    // contents and not from the extension.
    const QString text = Write("notes.png", "not a picture at all");
    const QString vanished = Write("vanished.png", SolidPng(30, 10, 96, qRgb(0, 0, 255)));
    // 9000 x 9000 is over the 64-megapixel limit: refused from its header alone.
    const QString huge = Write("huge.png", PngHeaderOnly(9000, 9000));
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    QImage large(1600, 1200, QImage::Format_RGB32);
    large.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(large.save(photo, "JPEG", 95));

    struct Case {
        QString path;
        QSize size;
        bool crossed;
    };
    // Fitting keeps the proportions: 196/400 is 0.49 and 300 x 0.49 is 147. The photo gives 1600 x
    // 0.1225 = 196 and 1200 x 0.1225 = 147; an eighth of it is 200 x 150, still large enough to
    // shrink from. The small picture keeps its 30 x 10, as nothing is enlarged, and a cross fills
    // the whole area.
    const QSize pane(CPreviewDlg::kPaneSize - 4, CPreviewDlg::kPaneSize - 4);
    const Case cases[] = {
        {wide, QSize(196, 147), false},
        {photo, QSize(196, 147), false},   // read at an eighth of its size, still the whole thumbnail
        {huge, pane, true},
        {small, QSize(30, 10), false},
        {text, pane, true},
        {vanished, pane, true},
    };
    // One dialog goes through all cases, so each result must also replace the picture or cross
    // cached by the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        dialog.OnFileNameChange(c.path);
        // The file goes only after it was chosen: a path already missing at that moment would
        // empty the pane at once, and the failing read in OnTimer would not be reached.
        if (c.path == vanished)
            QFile::remove(vanished);
        dialog.OnTimer();
        const CPtr<OrvexGDI::CLtBitmap> shown = dialog.GetCachedPicture();
        ASSERT_TRUE(shown);
        EXPECT_EQ(QSize(shown->GetWidth(), shown->GetHeight()), c.size);
        const QImage image = shown->ToImage();
        // The mask drops the alpha byte, so black compares as 0. The strokes of the cross meet in
        // the centre. For a picture, blue minus red separates blue (255) from white or black (0),
        // and the margin of 8 allows for JPEG loss.
        const QRgb centre = image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
        if (c.crossed)
            EXPECT_EQ(centre, 0u);
        else
            EXPECT_NEAR(int(qBlue(centre)) - int(qRed(centre)), 255, 8);
    }
    ExpectMatchesGolden(*dialog.GetNoPreviewBitmap(), QStringLiteral("golden/dialogs/no-preview.png"), 0);
}

TEST_F(PreviewDlgTest, TheOpenChooserPlaysTheFramesOfTheProjectOpenAndStopsOnClosing)
{
    // These bytes hold no frames; what plays comes from the project in memory that carries the
    // same path.
    const QString card = Write("card.mivo", "stands for the project's file");
    const QString photo = Write("photo.png", SolidPng(20, 20, 96, qRgb(0, 255, 0)));
    CVantilDoc project;
    project.SetPathName(card);
    for (int i = 0; i < 3; ++i) {
        // Frames are 16 wide and the photo is 20, so the width checked later tells that the player
        // shows a frame of the project.
        QImage frame(16, 12, QImage::Format_RGB32);
        frame.fill(qRgb(60 * i, 0, 0));
        project.GetAnimationInfo()->GetFrames().push_back(OrvexGDI::CLtBitmap::FromImage(frame));
    }
    // The function hands out the address of a local, so it must not outlive project; the former
    // source is put back at the end of the test.
    const ActiveVantilDocSource previous = SetActiveVantilDocSource([&project] { return &project; });

    COpenDlg dialog(nullptr, 0, QStringLiteral("Projects|*.mivo|All|*.*||"));
    ASSERT_TRUE(dialog.CreatePreviewPane(&host));
    CAnimationCtrl* player = dialog.GetAnimationCtrl();
    ASSERT_TRUE(player);
    dialog.OnFileNameChange(card);
    dialog.OnTimer();
    EXPECT_TRUE(dialog.IsAnimationShown());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetCurrentFrame()->GetWidth(), 16);

    // Another file stops the play and brings the picture back.
    dialog.OnFileNameChange(photo);
    dialog.OnTimer();
    EXPECT_FALSE(dialog.IsAnimationShown());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(dialog.IsPictureShown());

    dialog.OnFileNameChange(card);
    dialog.OnTimer();
    // Fatal on purpose: if play had not started again, the check after OnPreviewClosing would pass
    // without closing having stopped anything.
    ASSERT_TRUE(player->IsPlaying());
    dialog.OnPreviewClosing();
    EXPECT_FALSE(player->IsPlaying());
    SetActiveVantilDocSource(previous);
}

TEST_F(PreviewDlgTest, TheOpenChooserStartsInTheFolderAndTypeConfirmedLast)
{
    const QString filter = QStringLiteral("Projects|*.mivo|Pictures|*.png|All|*.*||");
    QTemporaryDir other;
    User().Set(QStringLiteral("Directories"), QStringLiteral("LoadDir"), dir.path());
    // File types are counted from 1: 2 is Pictures and 3, confirmed below, is All.
    User().Set(QStringLiteral("Import/Export"), QStringLiteral("LastFileOpen"), 2);
    QString openedIn;
    int openedOn = 0;
    // Stands in for the file dialog. It notes the starting folder and type before setting its
    // results, and answers with a different folder and type, so that stored values can be told
    // from the seeded ones.
    const OCFileDialog::Chooser previous = OCFileDialog::SetChooser([&](OCFileDialog& chooser) {
        openedIn = chooser.GetFolder();
        openedOn = chooser.GetSelectedFilter();
        chooser.SetResults({other.filePath(QStringLiteral("card.mivo"))}, 3);
        return IDOK;
    });
    COpenDlg first(nullptr, 0, filter);
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(openedIn, dir.path());
    EXPECT_EQ(openedOn, 2);
    // Compared as directories, not as text, so a trailing slash makes no difference.
    EXPECT_EQ(QDir(Stored("Directories", "LoadDir")), QDir(other.path()));
    EXPECT_EQ(User().GetInt(QStringLiteral("Import/Export"), QStringLiteral("LastFileOpen"), 0), 3);

    // Cancel remembers nothing.
    OCFileDialog::SetChooser([&](OCFileDialog& chooser) {
        openedIn = chooser.GetFolder();
        openedOn = chooser.GetSelectedFilter();
        return IDCANCEL;
    });
    // A new object, so the folder and type it opens with can come only from what the first one
    // stored.
    COpenDlg second(nullptr, 0, filter);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(QDir(openedIn), QDir(other.path()));
    EXPECT_EQ(openedOn, 3);
    EXPECT_EQ(User().GetInt(QStringLiteral("Import/Export"), QStringLiteral("LastFileOpen"), 0), 3);
    // The second SetChooser call dropped its return value, the first function, so previous still
    // holds the chooser from before the test.
    OCFileDialog::SetChooser(previous);
}
