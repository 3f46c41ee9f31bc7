// An export overlay made in the real main window: View > Overlays > Export Overlay makes the overlay over the
// page as one step and selects it; its bar names it and its Export... button exports its area as a picture
// through the export dialog and the file dialog.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/CommandBarRows.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/DesignGuideLayer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ExportOverlayDo.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/XTPControlEdit.h"
#include "view/ui/VantilView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

// The context bar's control of the command, when the bar shows it.
CXTPControl* ExportJobContextControl(CMainFrame& frame, int command)
{
    mainjob::Gestures::Settle();
    CXTPCommandBars* bars = frame.GetCommandBars();
    CXTPToolBar* context = bars ? bars->GetToolBar(CommandBarRows::kContextBarId) : nullptr;
    return context ? context->GetControls()->FindControl(command) : nullptr;
}

} // namespace

TEST(MainJob, AnExportOverlayIsMadeFromTheViewMenuNamedAndItsAreaExported)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    const int steps = project.GetCmdStack()->UndoSize();

    ASSERT_TRUE(person.ChooseMenu({"View", "Overlays", "Export Overlay"}));
    const CPtr<CExportOverlayDo> overlay = mainjob::OnlyObjectOf<CExportOverlayDo>(project.GetSpread(0)->GetDesignLayer());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetGeometricBounds(), project.GetSpread(0)->GetPagesRect());
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    EXPECT_EQ(project.GetSelection()->GetObjects().front().get(), overlay.get());
    EXPECT_TRUE(view->IsCurrentToolOfClass(QStringLiteral("CExportOverlaySelectMt")));

    // A name typed into the bar's field names the overlay.
    auto* nameField = dynamic_cast<CXTPControlEdit*>(ExportJobContextControl(frame, 33460));
    ASSERT_NE(nameField, nullptr);
    ASSERT_NE(nameField->GetEdit(), nullptr);
    nameField->GetEdit()->setFocus(Qt::MouseFocusReason);
    mainjob::TypeText(nameField->GetEdit(), QStringLiteral("Cover"));
    mainjob::Gestures::Settle();
    EXPECT_EQ(overlay->GetPlainName(-1), QStringLiteral("Cover"));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1) << "a name is no undo step";

    // Export... asks for the picture's settings, then for its file; the picture is the overlay's area.
    QTemporaryDir dir;
    const QString pngPath = dir.filePath(QStringLiteral("cover.png"));
    mainjob::Gestures::Settle();
    QWidget* exportButton = mainjob::ContextBarWidget(frame, 33442);
    ASSERT_NE(exportButton, nullptr);
    ASSERT_TRUE(exportButton->isEnabled());
    int answered = 0;
    mainjob::Gestures::AnswerDialogs(
        {{[](QDialog& dialog) {
              return mainjob::Gestures::TypeInto(dialog, "dpi", QStringLiteral("96")) &&
                     mainjob::Gestures::ClickButtonNamed(dialog, "ok");
          },
          "dpi"},
         mainjob::Gestures::ChooseFile(pngPath)},
        &answered);
    mainjob::ClickWidget(exportButton);
    mainjob::Gestures::Settle();
    EXPECT_EQ(answered, 2);
    const QImage written(pngPath);
    ASSERT_FALSE(written.isNull());
    const CRect area = overlay->GetGeometricBounds();
    // 96 dots per inch: 750 units a pixel.
    EXPECT_NEAR(written.width(), area.Width() / 750.0, 1.0);
    EXPECT_NEAR(written.height(), area.Height() / 750.0, 1.0);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
