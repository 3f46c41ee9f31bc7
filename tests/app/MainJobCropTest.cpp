// Cropping and editing a photo in the real main window: the crop tool's marks beside the frame's handles drag the
// crop, and Tools > Convert to Curves makes the crop shape a curve; Format > Edit in Photo Editor, enabled with the
// photo selected, raises its brightness as one "Adjust Picture" step, and Format > Remove Picture Background cuts
// its disc out as one "Photo Cutout" step that the saved project keeps and Ctrl+Z takes back.
#include "MainJobGestures.h"
#include "MainJobProject.h"
#include "support/SolidPng.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "tools/BaseMt.h"

#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A new project with a photo placed on it by Insert > Photo from File; the photo, or null.
CPtr<CBaseDo> CropJobPlacePhoto(mainjob::Gestures& person, CVantilDoc& project, const QString& photoPath)
{
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    if (!person.ChooseMenu({"Insert", "Photo from File"}) || answered != 1)
        return nullptr;
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    return mainjob::OnlyObjectOf<CBaseDo>(project);
}

QString CropJobPhoto(const QTemporaryDir& dir)
{
    return SaveSolidPng(dir.filePath(QStringLiteral("photo.png")), 160, 120, qRgb(40, 160, 90));
}

// A 160 x 120 photo of a red disc on blue, written to path; the path, or empty.
QString DiscJobPhoto(const QString& path)
{
    QImage photo(160, 120, QImage::Format_RGB32);
    photo.fill(qRgb(40, 60, 200));
    QPainter painter(&photo);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 30, 30));
    painter.drawEllipse(QPointF(80, 60), 40, 40);
    painter.end();
    return photo.save(path) ? path : QString();
}

} // namespace

// A photo from Insert > Photo from File dragged out on the page instead of clicked keeps its own proportions
// however the drag runs; with Shift held it takes the shape dragged.
TEST(MainJob, APhotoDraggedOutWhilePlacedKeepsItsProportionsUnlessShiftIsHeld)
{
    QTemporaryDir dir;
    const QString photo = SaveSolidPng(dir.filePath(QStringLiteral("wide.png")), 200, 100, qRgb(40, 160, 90));
    ASSERT_FALSE(photo.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);

    struct Case {
        const char* name;
        Qt::KeyboardModifiers keys;
        bool keepsProportions;
    };
    const Case kCases[] = {{"plain drag", Qt::NoModifier, true}, {"Shift drag", Qt::ShiftModifier, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        int answered = 0;
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photo)}, &answered);
        ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
        ASSERT_EQ(answered, 1);
        const size_t before = mainjob::FirstLayerObjects(*project).size();
        // A drag much taller than the photo's shape.
        person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.5, 0.8), c.keys);
        const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(*project);
        ASSERT_EQ(objects.size(), before + 1);
        const CRect placed = objects.back()->GetBounds();
        ASSERT_GT(placed.Height(), 0);
        const double ratio = double(placed.Width()) / placed.Height();
        if (c.keepsProportions) {
            EXPECT_NEAR(ratio, 2.0, 0.05) << "the photo is twice as wide as high";
        } else {
            EXPECT_LT(ratio, 1.0) << "the shape dragged";
        }
    }
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, TheCropToolsMarksBesideTheHandlesDragTheCrop)
{
    QTemporaryDir dir;
    const QString photoPath = CropJobPhoto(dir);
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CPtr<CBaseDo> photo = CropJobPlacePhoto(person, *project, photoPath);
    ASSERT_NE(photo, nullptr);
    const CRect frame = photo->GetBounds();
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Crop"}));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    const auto* tool = dynamic_cast<CBaseMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);

    // Halfway along the right handle's mark, dragged in by 40 pixels.
    const QPoint handle = person.OnSpread(CPoint(frame.right, frame.CenterPoint().y));
    const QPoint onMark = handle + QPoint(tool->GetHandleSize() * 7 / 4, 0);
    person.DragOnPage(onMark, onMark - QPoint(40, 0));
    const CPtr<CPortholeDo> cropped = mainjob::OnlyObjectOf<CBaseDo>(*project).Cast<CPortholeDo>();
    ASSERT_NE(cropped, nullptr) << "the photo is cropped";
    EXPECT_LT(cropped->GetBounds().right, frame.right - frame.Width() / 10);
    EXPECT_NEAR(cropped->GetBounds().left, frame.left, frame.Width() / 50);

    // The handles stay: the bottom mark of the crop shape drags it up.
    const CRect cut = cropped->GetBounds();
    const QPoint bottom = person.OnSpread(CPoint(cut.CenterPoint().x, cut.bottom)) +
                          QPoint(0, tool->GetHandleSize() * 7 / 4);
    person.DragOnPage(bottom, bottom - QPoint(0, 30));
    EXPECT_LT(cropped->GetBounds().bottom, cut.bottom - cut.Height() / 10);

    // Tools > Convert to Curves makes the crop shape a curve of the same outline, one step of its own.
    const CPtr<CBaseDo> shape = cropped->GetContent();
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_EQ(project->GetSelection()->GetObjects().front(), shape) << "the crop tool edits the crop shape";
    const CRect outline = cropped->GetBounds();
    const int steps = project->GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Convert to Curves"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Convert to Curves"}));
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const OCCmd* last = project->GetCmdStack()->GetUndo(0);
    EXPECT_EQ(last ? last->GetDescription(100) : QString(), QStringLiteral("Convert Crop Window to Curves"));
    EXPECT_NE(cropped->GetContent().Cast<CPolyCurveDo>(), nullptr);
    EXPECT_EQ(mainjob::OnlyObjectOf<CBaseDo>(*project), CPtr<CBaseDo>(cropped)) << "still one cropped photo";
    EXPECT_NEAR(cropped->GetBounds().Width(), outline.Width(), outline.Width() / 50);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, ThePhotoEditorAndTheBackgroundCutterChangeTheSelectedPhotoOneStepEachAndTheProjectKeepsIt)
{
    QTemporaryDir dir;
    const QString photoPath = DiscJobPhoto(dir.filePath(QStringLiteral("disc.png")));
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Edit in Photo Editor"})) << "nothing selected";
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Remove Picture Background"}));
    const CPtr<CBaseDo> photo = CropJobPlacePhoto(person, *project, photoPath);
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnSpread(photo->GetBounds().CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Edit in Photo Editor"}));
    const int steps = project->GetCmdStack()->UndoSize();
    const auto lastStep = [project] {
        const OCCmd* last = project->GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    };

    // In the photo editor the brightness slider goes up by two pages (20), then OK.
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              auto* brightness = dialog.findChild<QSlider*>(QStringLiteral("brightness"));
              if (!brightness)
                  return false;
              brightness->setFocus();
              mainjob::PressKey(brightness, Qt::Key_PageUp);
              mainjob::PressKey(brightness, Qt::Key_PageUp);
              return brightness->value() == 20 && mainjob::Gestures::ClickDialogButton(dialog);
          },
          "brightness"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Edit in Photo Editor"}));
    ASSERT_EQ(answered, 1);
    ASSERT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(lastStep(), QStringLiteral("Adjust Picture"));
    const auto* picture = dynamic_cast<const CNewBitmapDo*>(photo.get());
    ASSERT_NE(picture, nullptr);
    int brightness = 0, contrast = 0;
    ASSERT_TRUE(picture->GetBrightnessContrast(brightness, contrast));
    EXPECT_EQ(brightness, 20);

    // In the background cutter one click on the blue takes it away; OK makes the cut-out picture.
    answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              QWidget* canvas = dialog.findChild<QWidget*>(QStringLiteral("cutterCanvas"));
              if (!canvas)
                  return false;
              const QPoint corner(3, 3);
              mainjob::SendMouse(canvas, QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
              mainjob::SendMouse(canvas, QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
              return mainjob::Gestures::ClickDialogButton(dialog);
          },
          "cutterCanvas"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Remove Picture Background"}));
    ASSERT_EQ(answered, 1);
    ASSERT_EQ(project->GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(lastStep(), QStringLiteral("Photo Cutout"));
    const CPtr<CNewBitmapDo> cut = mainjob::OnlyObjectOf<CBaseDo>(*project).Cast<CNewBitmapDo>();
    ASSERT_NE(cut, nullptr);
    EXPECT_NE(CPtr<CBaseDo>(cut), photo);
    // The disc spans the middle half of the photo's width and two thirds of its height.
    const CRect before = photo->GetBounds();
    const CRect kept = cut->GetBounds();
    EXPECT_NEAR(kept.Width(), before.Width() / 2, before.Width() / 40);
    EXPECT_NEAR(kept.Height(), before.Height() * 2 / 3, before.Height() / 30);

    const CPtr<OrvexGDI::CLtBitmap> cutPixels = cut->GetBitmapResource()->GetLtBitmap();
    ASSERT_TRUE(cutPixels);
    EXPECT_EQ(cutPixels->GetPixelARGB(0, 0) >> 24, 0u) << "clear outside the disc";
    // Saved and opened again, the cut-out is there as it was.
    const QString path = dir.filePath(QStringLiteral("cutout.mivo"));
    ASSERT_TRUE(project->OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CPtr<CNewBitmapDo> again = mainjob::OnlyObjectOf<CBaseDo>(reopened).Cast<CNewBitmapDo>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetBounds(), kept);
    const CPtr<OrvexGDI::BitmapResource> resource = again->GetBitmapResource();
    // An opened project holds its pictures reduced at first; the cut-out's every pixel comes back in full.
    ASSERT_TRUE(resource && resource->SetSubSamplingIndex(0));
    const CPtr<OrvexGDI::CLtBitmap> pixels = resource->GetLtBitmap();
    ASSERT_TRUE(pixels);
    ASSERT_EQ(CSize(pixels->GetWidth(), pixels->GetHeight()), CSize(cutPixels->GetWidth(), cutPixels->GetHeight()));
    EXPECT_EQ(pixels->GetPixelARGB(0, 0) >> 24, 0u);
    const CPoint middle(pixels->GetWidth() / 2, pixels->GetHeight() / 2);
    EXPECT_EQ(pixels->GetPixelARGB(middle.x, middle.y), cutPixels->GetPixelARGB(middle.x, middle.y));

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::OnlyObjectOf<CBaseDo>(*project), photo);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
