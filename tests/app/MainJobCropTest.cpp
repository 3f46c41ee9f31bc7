// Cropping a photo in the real main window: the crop tool's marks beside the frame's handles drag the crop, and
// Format > Crop Picture, enabled with the photo selected, crops it to the oval drawn in the cropper as one
// "Photo Cutout" step that Ctrl+Z takes back.
#include "MainJobGestures.h"
#include "support/SolidPng.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "tools/BaseMt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CVantilDoc* CropJobProject(MivoApplication& app)
{
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    return projects.size() == 1 ? projects.front() : nullptr;
}

CPtr<CBaseDo> CropJobTopObject(CVantilDoc& project)
{
    const CPtr<CSpread> spread = project.GetSpread(0);
    const CPtr<CLayer> layer = spread ? spread->GetCurrentLayer() : nullptr;
    return layer && layer->GetObjectCount() == 1 ? layer->GetObject(0) : nullptr;
}

// A new project with a photo placed on it by Insert > Photo from File; the photo, or null.
CPtr<CBaseDo> CropJobPlacePhoto(mainjob::Gestures& person, CVantilDoc& project, const QString& photoPath)
{
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(photoPath)}, &answered);
    if (!person.ChooseMenu({"Insert", "Photo from File"}) || answered != 1)
        return nullptr;
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    return CropJobTopObject(project);
}

QString CropJobPhoto(const QTemporaryDir& dir)
{
    return SaveSolidPng(dir.filePath(QStringLiteral("photo.png")), 160, 120, qRgb(40, 160, 90));
}

} // namespace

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
    CVantilDoc* project = CropJobProject(app);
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
    const CPtr<CPortholeDo> cropped = CropJobTopObject(*project).Cast<CPortholeDo>();
    ASSERT_NE(cropped, nullptr) << "the photo is cropped";
    EXPECT_LT(cropped->GetBounds().right, frame.right - frame.Width() / 10);
    EXPECT_NEAR(cropped->GetBounds().left, frame.left, frame.Width() / 50);

    // The handles stay: the bottom mark of the crop shape drags it up.
    const CRect cut = cropped->GetBounds();
    const QPoint bottom = person.OnSpread(CPoint(cut.CenterPoint().x, cut.bottom)) +
                          QPoint(0, tool->GetHandleSize() * 7 / 4);
    person.DragOnPage(bottom, bottom - QPoint(0, 30));
    EXPECT_LT(cropped->GetBounds().bottom, cut.bottom - cut.Height() / 10);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

TEST(MainJob, FormatCropPictureCropsTheSelectedPhotoToTheDrawnOvalInOneStep)
{
    QTemporaryDir dir;
    const QString photoPath = CropJobPhoto(dir);
    ASSERT_FALSE(photoPath.isEmpty());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = CropJobProject(app);
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(person.MenuItemEnabled({"Format", "Crop Picture"})) << "nothing selected";
    const CPtr<CBaseDo> photo = CropJobPlacePhoto(person, *project, photoPath);
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(person.ClickToolbarButton(32786));
    person.ClickOnPage(person.OnSpread(photo->GetBounds().CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    ASSERT_TRUE(person.MenuItemEnabled({"Format", "Crop Picture"}));
    const CRect before = photo->GetBounds();
    const int steps = project->GetCmdStack()->UndoSize();

    // In the cropper an oval is dragged over the middle of the picture, then OK.
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              QWidget* canvas = dialog.findChild<QWidget*>(QStringLiteral("studioCanvas"));
              if (!canvas)
                  return false;
              const QPoint from(canvas->width() / 4, canvas->height() / 4);
              const QPoint to(canvas->width() * 3 / 4, canvas->height() * 3 / 4);
              mainjob::SendMouse(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
              mainjob::SendMouse(canvas, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
              mainjob::SendMouse(canvas, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
              return mainjob::Gestures::ClickDialogButton(dialog);
          },
          "studioCanvas"}},
        &answered);
    ASSERT_TRUE(person.ChooseMenu({"Format", "Crop Picture"}));
    ASSERT_EQ(answered, 1);
    const CPtr<CPortholeDo> frame = CropJobTopObject(*project).Cast<CPortholeDo>();
    ASSERT_NE(frame, nullptr) << "the photo is held in a picture frame";
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const OCCmd* last = project->GetCmdStack()->GetUndo(0);
    EXPECT_EQ(last ? last->GetDescription(100) : QString(), QStringLiteral("Photo Cutout"));
    // The oval spans the middle half of the photo each way.
    const CRect kept = frame->GetBounds();
    EXPECT_NEAR(kept.left, before.left + before.Width() / 4, before.Width() / 20);
    EXPECT_NEAR(kept.right, before.right - before.Width() / 4, before.Width() / 20);
    EXPECT_NEAR(kept.top, before.top + before.Height() / 4, before.Height() / 20);
    EXPECT_NEAR(kept.bottom, before.bottom - before.Height() / 4, before.Height() / 20);
    EXPECT_EQ(project->GetSelection()->GetObjects().front(), CPtr<CBaseDo>(frame));

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(CropJobTopObject(*project), photo);
    EXPECT_EQ(photo->GetBounds(), before);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
