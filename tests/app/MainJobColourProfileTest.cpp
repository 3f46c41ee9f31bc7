// A person who sets Tools > Colour Management to ask about pictures with colour profiles of their own is asked
// when such a photo is dropped on the page, and the photo shows as answered.
#include "MainJobGestures.h"
#include "MainJobPaneDrags.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "colour/ColourManagement.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/ProfileHandling.h"
#include "platform/ui/CtrlId.h"
#include "view/ui/VantilView.h"

#include <QColorSpace>
#include <QColorTransform>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

constexpr int kEmbeddedProfileCombo = 5214;
constexpr QRgb kAdobeRed = qRgb(200, 60, 40);

// The colour of the last photo on the first layer, which is all one colour.
std::optional<QRgb> LastPhotoColour(CVantilDoc& project)
{
    // Stays empty when the layer holds no photo with a bitmap, which a caller can tell from a
    // black pixel.
    std::optional<QRgb> colour;
    for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(project)) {
        auto* photo = dynamic_cast<CNewBitmapDo*>(object.get());
        if (!photo || !photo->GetBitmapResource())
            continue;
        // Each later photo overwrites the earlier one's colour. The first case's photo is still on
        // the layer during the second case, so the newest has to win. One pixel is enough because
        // the pictures are of a single colour.
        if (const CPtr<OrvexGDI::CLtBitmap> bitmap = photo->GetBitmapResource()->GetLtBitmap())
            colour = bitmap->ToImage().pixel(0, 0);
    }
    return colour;
}

// Allows 3 steps in each channel for rounding in the conversion and ignores alpha: a red of 203
// passes for 200, 204 does not.
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 3 && std::abs(qGreen(a) - qGreen(b)) <= 3 && std::abs(qBlue(a) - qBlue(b)) <= 3;
}

} // namespace

TEST(MainJob, UnderAskADroppedPhotoWithItsOwnColourProfileAsksAndShowsAsAnswered)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage wide(60, 40, QImage::Format_RGB32);
    wide.fill(kAdobeRed);
    // Only tags the picture, without changing its pixels: they stay 200, 60, 40 and are now read
    // as Adobe RGB. Saving as PNG carries the profile along.
    wide.setColorSpace(QColorSpace::AdobeRgb);
    // Two files: a file imported once is not imported (nor asked about) again.
    const QStringList photoFiles{dir.filePath(QStringLiteral("camera-1.png")), dir.filePath(QStringLiteral("camera-2.png"))};
    for (const QString& photoFile : photoFiles)
        ASSERT_TRUE(wide.save(photoFile, "PNG"));
    // The expected result comes from Qt's own conversion. Red rises from 200 to about 231, far
    // outside the tolerance of Near, so the two cases cannot pass for each other.
    const QRgb inSRgb = QColorSpace(QColorSpace::AdobeRgb).transformationToColorSpace(QColorSpace::SRgb).map(kAdobeRed);

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);

    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           auto* action = qobject_cast<QComboBox*>(FindDlgItem(&dialog, kEmbeddedProfileCombo));
                                           QWidget* ok = FindDlgItem(&dialog, IDOK);
                                           // Checked before the index is set, so a dialog without
                                           // these controls or with another number of choices is
                                           // refused rather than answered wrongly.
                                           if (!action || !ok || action->count() != 3)
                                               return false;
                                           // The enumerator serves as the list index, so the
                                           // combo's entries must keep the order of
                                           // ProfileHandling.
                                           action->setCurrentIndex(ProfileHandling::Ask);
                                           mainjob::ClickWidget(ok);
                                           return true;
                                       },
                                       nullptr}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Colour Management..."}));
    ASSERT_EQ(answered, 1);
    // Confirms that the choice reached this project's colour manager before any drop depends on
    // it.
    ASSERT_EQ(project->GetColourManager()->GetEmbeddedProfileAction(), int(ProfileHandling::Ask));

    // No shows the stored numbers untouched, Yes shows them converted to sRGB.
    const struct Case {
        const char* name;
        QString file;
        QDialogButtonBox::StandardButton answer;
        QRgb shown;
    } cases[] = {
        {"kept as it is", photoFiles[0], QDialogButtonBox::No, kAdobeRed},
        {"converted", photoFiles[1], QDialogButtonBox::Yes, inSRgb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(c.file)});
        QString question;
        answered = 0;
        // Set up before the drop, since the question appears while the drop is being handled.
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ReadMessageBox(&question, c.answer)}, &answered);
        EXPECT_TRUE(mainjob::DropOnWidget(*view->GetViewport(), file));
        EXPECT_EQ(answered, 1);
        EXPECT_TRUE(question.contains(QFileInfo(c.file).fileName())) << question.toStdString();
        const std::optional<QRgb> colour = LastPhotoColour(*project);
        // Stops here when no photo arrived, because the next line reads the value.
        ASSERT_TRUE(colour);
        EXPECT_TRUE(Near(*colour, c.shown)) << std::hex << *colour << " for " << c.shown;
    }
    // Neither answer may leave the bitmap manager inside a load session once the drops are done.
    EXPECT_FALSE(OrvexGDI::BitmapResource::Manager().InLoadSession());

    // Must outlive ExitInstance, so that questions asked on the way out are answered No.
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
