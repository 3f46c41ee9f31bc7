// Picture Export as a person meets it in the real main window: the dialog draws its preview, two previews are
// asked for, the second (a JPEG) is clicked, a resolution typed and Export pressed; the file written is that
// JPEG at that resolution, and the next time the dialog opens it shows the two previews again.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "dialogs/ExportOptionsDialog.h"
#include "dialogs/ExportPreviewState.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/ui/Dialog.h"
#include "MainJobDirectEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Clears the preview count, the state and each of the kMaxPreviews per-preview sections from the
// user settings. The dialog restores its previews from there, so leftovers from an earlier run
// would change what it opens with and upset the step counting in the tests below.
void MainJobForgetExportPreviews()
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    settings->Set(QStringLiteral("Preferences"), QStringLiteral("Export Optimizer Previews"), 0);
    settings->Set(QStringLiteral("Preferences"), QStringLiteral("Export Optimizer State"), 0u);
    for (int i = 0; i < CExportPreviewState::kMaxPreviews; ++i)
        settings->DeleteKey(CExportPreviewState::SectionOf(i));
}

} // namespace

TEST(MainJob, PictureExportComparesTwoLivePreviewsAndExportsTheOneClicked)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CRect sheet = project->GetSpread(0)->GetPagesRect();
    // The rectangle covers the whole page area, so the previews and the exported file have
    // something to draw.
    mainjob::EditDirectly(*project, [&] { project->AddObject(mainjob::RectangleShape(sheet, RGB(30, 160, 90)), 0); });
    mainjob::Gestures::Settle();
    MainJobForgetExportPreviews();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("card.jpg"));
    int answered = 0;
    // The answer for the file chooser is queued before the export starts, because the chooser
    // opens only once the ok button is pressed inside the modal run. The counter shows afterwards
    // that it was used.
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
    // Each step waits for the previews the one before asked for.
    int step = 0;
    // Copied out during the callback, since the dialog is no longer there to be asked once the
    // menu command has returned.
    QUuid clickedFormat;
    // The hook is handed modal dialogs of any kind; the cast lets the others pass untouched.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* exportDialog = dynamic_cast<CExportOptionsDialog*>(&dialog);
        if (!exportDialog)
            return;
        // exportDialog is captured by value because it is a local of the hook, which has returned
        // by the time the callback runs. The counters and results belong to the test body, which
        // outlasts the dialog, so references to them hold.
        exportDialog->SetPreviewReadyCallback([&, exportDialog](int) {
            // One preview may be ready while another is still being drawn; a step is taken only
            // when none is outstanding.
            if (!exportDialog->ArePreviewsReady())
                return;
            QDialog& window = *exportDialog->GetDialogWindow();
            if (step == 0) {
                // PNG first, then a second preview beside it.
                step = 1;
                // The step number moves on before the controls are touched, so a readiness report
                // caused by these very changes lands in the next step instead of repeating this
                // one.
                if (auto* formats = window.findChild<QComboBox*>(QStringLiteral("format")))
                    formats->setCurrentIndex(0);
                mainjob::Gestures::ClickButtonNamed(window, "previews2");
                return;
            }
            if (step != 1)
                return;
            step = 2;
            const QList<QWidget*> cells = window.findChildren<QWidget*>(QStringLiteral("exportPreviewCell"));
            if (cells.size() != 2)
                return;
            // Clicking the second cell makes it the current preview, which the next line relies
            // on. The test never picks JPEG itself: the format has to come from the preview the
            // dialog added.
            mainjob::ClickWidget(cells.at(1));
            clickedFormat = exportDialog->GetPreviewOptions(exportDialog->GetCurrentPreview()).formatGuid;
            // The resolution must be in the field before ok is pressed, and the short circuit
            // keeps ok unpressed if typing fails. Step 3 therefore means that both gestures
            // succeeded.
            if (mainjob::Gestures::TypeInto(window, "dpi", QStringLiteral("48")) && mainjob::Gestures::ClickButtonNamed(window, "ok"))
                step = 3;
        });
    });
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as Picture"}));
    // The hook refers to locals of this test, so the former one is put back before the checks go
    // on.
    CDialog::SetModalHook(previous);
    ASSERT_EQ(step, 3);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(clickedFormat, OrvexGDI::ContainerFormat::Jpeg);

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // JPEG data begins with the bytes FF D8, so the format is proved by the content and not by the
    // .jpg name.
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    const CRect pages = project->GetSpread(0)->GetPagesRect();
    const QSize size = QImage::fromData(bytes).size();
    // Page measures are divided by 72000 to give inches, then multiplied by the typed 48 pixels
    // per inch. A page 576000 units wide is 8 inches and gives 384 pixels; one pixel of rounding
    // is allowed.
    EXPECT_NEAR(size.width(), std::lround(pages.Width() * 48.0 / 72000.0), 1);
    EXPECT_NEAR(size.height(), std::lround(pages.Height() * 48.0 / 72000.0), 1);

    // The next run opens on the same two previews, the JPEG current.
    int previews = 0;
    // Starts at -1, which is no valid index, so a dialog that never opened cannot pass for one
    // showing its first preview.
    int current = -1;
    const CDialog::ModalHook again = CDialog::SetModalHook([&](CDialog& dialog) {
        if (auto* exportDialog = dynamic_cast<CExportOptionsDialog*>(&dialog)) {
            previews = exportDialog->GetPreviewCount();
            current = exportDialog->GetCurrentPreview();
            // The restored state has been read by now, so the dialog is cancelled at once and no
            // second file is written.
            dialog.OnCancel();
        }
    });
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as Picture"}));
    CDialog::SetModalHook(again);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(current, 1);
    MainJobForgetExportPreviews();
    // Answers No to questions asked on leaving; it must stay in scope until ExitInstance has
    // returned.
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// Picture Export of an animation: the Animated GIF preview with Transparent background ticked shows the empty
// parts of the page clear, not black, and once PNG is chosen the preview's caption names PNG.
TEST(MainJob, PictureExportOfAnAnimationPreviewsATransparentGifClearAndCaptionsTheFormatChosenNext)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    CRect middle = project->GetSpread(0)->GetPagesRect();
    // Negative amounts shrink the rectangle by a third from each side: a width of 600 loses 200
    // left and right and keeps the middle 200. The page corners stay empty for the transparency
    // check.
    middle.InflateRect(-middle.Width() / 3, -middle.Height() / 3);
    mainjob::EditDirectly(*project, [&] { project->AddObject(mainjob::RectangleShape(middle, RGB(30, 160, 90)), 0); });
    mainjob::Gestures::Settle();
    {
        // The block limits this No to the conversion, so it is gone before the export begins.
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person.ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(project->IsAnimation());
    MainJobForgetExportPreviews();

    int step = 0;
    QColor corner;
    QColor centre;
    QString caption;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
        auto* exportDialog = dynamic_cast<CExportOptionsDialog*>(&dialog);
        if (!exportDialog)
            return;
        exportDialog->SetPreviewReadyCallback([&, exportDialog](int) {
            if (!exportDialog->ArePreviewsReady())
                return;
            QDialog& window = *exportDialog->GetDialogWindow();
            auto* formats = window.findChild<QComboBox*>(QStringLiteral("format"));
            auto* transparent = window.findChild<QAbstractButton*>(QStringLiteral("transparent"));
            if (!formats || !transparent)
                return;
            if (step == 0) {
                step = 1;
                formats->setCurrentIndex(formats->findText(QStringLiteral("Animated GIF picture")));
                // A click toggles the button, so it is clicked only when not yet ticked.
                if (!transparent->isChecked())
                    mainjob::ClickWidget(transparent);
                return;
            }
            if (step == 1) {
                step = 2;
                // The preview's own encoded bytes are decoded, so the alpha values come from the
                // picture and not from how the window paints it.
                const QImage shown = QImage::fromData(exportDialog->GetPreviewPicture(exportDialog->GetCurrentPreview()));
                // Pixel (1, 1) lies in the empty outer third of the page, the pixel at half width
                // and height inside the rectangle.
                corner = shown.pixelColor(1, 1);
                centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
                formats->setCurrentIndex(formats->findText(QStringLiteral("PNG picture")));
                return;
            }
            if (step != 2)
                return;
            step = 3;
            const QList<QWidget*> cells = window.findChildren<QWidget*>(QStringLiteral("exportPreviewCell"));
            // value() yields null for an index out of range, which leads to an empty list here
            // instead of a null dereference. The caption is recognised as the label that wraps its
            // words.
            for (QLabel* label : cells.value(exportDialog->GetCurrentPreview())
                                     ? cells.value(exportDialog->GetCurrentPreview())->findChildren<QLabel*>()
                                     : QList<QLabel*>()) {
                if (label->wordWrap())
                    caption = label->text();
            }
            mainjob::Gestures::ClickButtonNamed(window, "cancel");
        });
    });
    ASSERT_TRUE(person.ChooseMenu({"File", "Export as Picture"}));
    CDialog::SetModalHook(previous);
    ASSERT_EQ(step, 3);
    EXPECT_EQ(corner.alpha(), 0) << "the page's empty corner is clear: " << corner.name(QColor::HexArgb).toStdString();
    EXPECT_EQ(centre.alpha(), 255);
    // The fill has green 160; the lower bound of 120 leaves room for the limited palette of a GIF.
    EXPECT_GT(centre.green(), 120) << centre.name().toStdString();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("PNG picture"))) << caption.toStdString();
    MainJobForgetExportPreviews();
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
