// Pictures from a scanner in the real main window: Insert > Acquire Picture scans from SANE's "test" backend
// (a private configuration), and a click on the page places the picture as one undo step.
#include "MainJobGestures.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "commandtargets/PictureAcquisition.h"
#include "document/Layer.h"
#include "document/Preferences.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/SaneBackends.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MainJob, AcquirePictureScansAndAClickPlacesThePictureAsOneStep)
{
    ASSERT_TRUE(SetSaneBackends("test\n"));

    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CPreferences::Instance()->SetFirstTimeScanning64(false);
    CPreferences::Instance()->SetTwainDefaultSource(true);
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)
        ->Set(QLatin1String(CPictureAcquisition::kScannerSection), QStringLiteral("Device"), QStringLiteral("test:0"));
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    ASSERT_TRUE(person.MenuItemEnabled({"Insert", "Acquire Picture"}));
    const int steps = project.GetCmdStack()->UndoSize();

    // Scan, then the dialog closes by itself once the picture has arrived.
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{[](QDialog& dialog) {
                                           if (!mainjob::Gestures::ClickButtonNamed(dialog, "scan"))
                                               return false;
                                           QEventLoop loop;
                                           while (dialog.isVisible())
                                               loop.processEvents(QEventLoop::WaitForMoreEvents);
                                           return true;
                                       },
                                       "scan"}},
                                     &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Acquire Picture"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps) << "nothing is in the project before the click";

    person.ClickOnPage(person.OnPage(0.2, 0.2));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    EXPECT_NE(layer->GetObject(0).Cast<CNewBitmapDo>(), nullptr);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);

    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
