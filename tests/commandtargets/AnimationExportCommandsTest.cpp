// The animated outputs of the file target: Export Animation (and Export as Picture) of an animation writes an animated GIF of every
// frame and says so when it cannot; Preview in Browser writes the animation with a page beside it; a page of a
// spread with rollover layers shows the Normal state and leaves the view as it was.
#include "ViewCommandsFixture.h"
#include "controls/CommandIds.h"
#include "commandtargets/FileCt.h"
#include "dialogs/ExportOptionsDialog.h"
#include "exchange/HtmlPage.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OCFileDialog.h"
#include "support/FileBytes.h"
#include "support/FullDisk.h"

#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace viewcommands_test;

namespace {

// A stop-frame animation of three 10 by 8 inch frames, a coloured square on each.
struct AnimationView : CommandView {
    AnimationView() : CommandView(3)
    {
        Add(std::make_unique<CFileCt>());
        doc.SetDocType(CVantilDoc::TypeAnimation);
        const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
        for (int i = 0; i < 3; ++i) {
            const CPtr<CBaseDo> square = AddSquare(i, false);
            const OrvexGDI::CFillSolid fill(colours[i], QString());
            square->SetBrushFill(&fill, false, false);
            doc.GetSpread(i)->SetDuration(200 * (i + 1));
        }
        doc.SetNotReady(false);
    }
};

// Scoped hooks for the command's dialogs and its file choice.
class AnimationHooks {
public:
    AnimationHooks(CDialog::ModalHook dialogs, OCFileDialog::Chooser chooser)
        : m_dialogs(CDialog::SetModalHook(std::move(dialogs))), m_chooser(OCFileDialog::SetChooser(std::move(chooser)))
    {
    }
    ~AnimationHooks()
    {
        CDialog::SetModalHook(std::move(m_dialogs));
        OCFileDialog::SetChooser(std::move(m_chooser));
    }

private:
    CDialog::ModalHook m_dialogs;
    OCFileDialog::Chooser m_chooser;
};

// Keeps the first format offered, at 36 dpi, and notes what the list offered first.
CDialog::ModalHook firstFormatAt36(QString& offeredFirst)
{
    return [&offeredFirst](CDialog& dialog) {
        ASSERT_EQ(dialog.GetTemplateId(), CExportOptionsDialog::IDD);
        auto* formats = qobject_cast<QComboBox*>(dialog.GetDlgItem(CExportOptionsDialog::kFormatId));
        ASSERT_TRUE(formats);
        offeredFirst = formats->itemText(0);
        formats->setCurrentIndex(0);
        dialog.SetDlgItemText(CExportOptionsDialog::kDpiId, QStringLiteral("36"));
        dialog.OnOK();
    };
}

OCFileDialog::Chooser choose(const QString& path, QString* offered = nullptr)
{
    return [path, offered](OCFileDialog& dialog) {
        if (offered)
            *offered = dialog.GetDefaultFile();
        dialog.SetResults({path});
        return IDOK;
    };
}

QString siblingWithSuffix(const QString& path, const char* suffix)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + QLatin1String(suffix));
}

// Runs Preview in Browser; the page the desktop was asked to open.
QString previewPage(CommandView& view)
{
    QString opened;
    const HtmlPage::Opener previous = HtmlPage::SetOpener([&opened](const QString& page) {
        opened = page;
        return 0;
    });
    view.Run(kCmdPreviewInBrowser);
    HtmlPage::SetOpener(previous);
    return opened;
}

} // namespace

TEST(AnimationExportCommand, ExportAsPictureWritesEveryFrameIntoAnAnimatedGif)
{
    AnimationView t;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anim.gif"));
    QString offeredFirst, offeredName;
    {
        const AnimationHooks hooks(firstFormatAt36(offeredFirst), choose(path, &offeredName));
        ASSERT_TRUE(t.Update(kCmdExportAnimation).enabled.value_or(false));
        ASSERT_TRUE(t.Run(kCmdExportAnimation));
    }
    EXPECT_EQ(offeredFirst, QStringLiteral("Animated GIF picture"));
    EXPECT_TRUE(offeredName.endsWith(QStringLiteral(".gif")));

    QImageReader reader(path);
    ASSERT_EQ(reader.imageCount(), 3);
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QImage frame;
        ASSERT_TRUE(reader.read(&frame));
        EXPECT_EQ(frame.size(), QSize(360, 288));
        EXPECT_EQ(reader.nextImageDelay(), 200 * (i + 1));
        const QColor square = frame.pixelColor(54, 54);   // the square lies 1 to 2 inches in
        EXPECT_NEAR(square.red(), colours[i].red(), 8);
        EXPECT_NEAR(square.green(), colours[i].green(), 8);
        EXPECT_NEAR(square.blue(), colours[i].blue(), 8);
    }
}

// An animation made but not written names the cause (a missing folder, a full disk), and a file that was there
// stays as it was.
TEST(AnimationExportCommand, AnAnimationThatCannotBeWrittenIsReportedWithItsCause)
{
    struct Case {
        const char* what;
        const char* file;
        bool fullDisk;
        const char* message;   // %1 the file
    };
    const Case cases[] = {
        {"missing folder", "gone/anim.gif", false, "The picture could not be written to %1:\n"},
        {"full disk", "anim.gif", true, "The picture could not be written to %1:\nThe disk is full."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimationView t;
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        if (c.fullDisk)
            WriteAll(path, "the earlier animation");
        QString offeredFirst;
        const OCScopedResponder responder({IDOK});
        {
            const AnimationHooks hooks(firstFormatAt36(offeredFirst), choose(path));
            const std::optional<FullDisk> full = c.fullDisk ? std::make_optional<FullDisk>() : std::nullopt;
            t.Run(ID_FILE_EXPORTASPICTURE);
        }
        if (c.fullDisk)
            EXPECT_EQ(ReadAll(path), QByteArray("the earlier animation"));
        else
            EXPECT_FALSE(QFileInfo::exists(path));
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_TRUE(responder->Asked()[0].text.startsWith(QString::fromLatin1(c.message).replace(QStringLiteral("%1"), path)))
            << responder->Asked()[0].text.toStdString();
    }
}

TEST(AnimationExportCommand, PreviewInBrowserWritesTheAnimationAndAPageThatShowsIt)
{
    AnimationView t;
    const QString opened = previewPage(t);
    ASSERT_TRUE(opened.endsWith(QStringLiteral(".html")));
    const QString gif = siblingWithSuffix(opened, "gif");
    QImageReader reader(gif);
    EXPECT_EQ(reader.imageCount(), 3);
    EXPECT_EQ(reader.size(), QSize(960, 768)) << "10 by 8 inches at 96 dpi";
    const QString page = QString::fromUtf8(ReadAll(opened));
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"%1\"").arg(QFileInfo(gif).fileName())));
    EXPECT_TRUE(page.contains(QStringLiteral("width=\"960\" height=\"768\"")));
    QFile::remove(gif);
    QFile::remove(opened);
}

TEST(AnimationExportCommand, ThePageOfASpreadWithRolloversShowsTheNormalStateAndTheViewStaysAsItWas)
{
    CommandView t;
    t.Add(std::make_unique<CFileCt>());
    t.doc.SetNotReady(false);
    ASSERT_TRUE(t.doc.AddRolloverLayers(0, 1u | 2u));
    const CPtr<CSpread> spread = t.doc.GetSpread(0);
    const int normal = spread->FindWebStateLayerIndex(1), over = spread->FindWebStateLayerIndex(2);
    ASSERT_GE(normal, 0);
    ASSERT_GE(over, 0);
    const struct {
        int layer;
        COLORREF colour;
    } states[] = {{normal, RGB(0, 0, 255)}, {over, RGB(255, 0, 0)}};
    for (const auto& state : states) {
        spread->SetCurrentLayer(state.layer, true);
        const CPtr<CBaseDo> square = t.AddSquare(0, false);
        const OrvexGDI::CFillSolid fill(state.colour, QString());
        square->SetBrushFill(&fill, false, false);
    }
    // The user looks at the Over state while working on a layer of no state.
    spread->AddLayer(MakePtr<CLayer>(QStringLiteral("Notes")), false);
    const int notes = spread->GetLayerCount() - 1;
    spread->SetCurrentLayer(notes, true);
    ASSERT_TRUE(spread->GetLayer(over)->IsVisible());
    ASSERT_FALSE(spread->GetLayer(normal)->IsVisible());

    const QString opened = previewPage(t);
    const QString png = siblingWithSuffix(opened, "png");
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    const QColor square = picture.pixelColor(picture.width() * 3 / 20, picture.height() * 3 / 16);
    EXPECT_GT(square.blue(), 200);
    EXPECT_LT(square.red(), 60);
    EXPECT_EQ(spread->GetCurrentLayerIndex(), notes);
    EXPECT_TRUE(spread->GetLayer(over)->IsVisible());
    EXPECT_FALSE(spread->GetLayer(normal)->IsVisible());
    QFile::remove(png);
    QFile::remove(opened);
}
