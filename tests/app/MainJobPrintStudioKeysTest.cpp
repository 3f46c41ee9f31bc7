// The print studio's keys in the real main window: they are a shortcut context of their own, so a key the person
// assigns there steps through the sheets, and the default keys close the studio.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "document/VantilDoc.h"
#include "exchange/ui/PrintStudio.h"
#include "platform/print/Printer.h"
#include "platform/ui/OrvexACC.h"

#include <QApplication>
#include <QShortcut>

#include <gtest/gtest.h>

namespace {

class StudioKeysNoQueues : public IPrintSystem {
public:
    std::vector<PrintQueueInfo> ListQueues() override { return {}; }
    int SubmitFile(const QString&, const QString&, const QString&, int, int, QString&) override { return 0; }
};

CPrintStudioFrame* ShownStudio()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* studio = dynamic_cast<CPrintStudioFrame*>(widget); studio && studio->isVisible())
            return studio;
    }
    return nullptr;
}

// Presses the key as the window's shortcut would take it; false when no shortcut of the window has it.
bool PressShortcut(QWidget& window, const QKeySequence& key)
{
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (shortcut->key() == key && shortcut->isEnabled()) {
            emit shortcut->activated();
            return true;
        }
    }
    return false;
}

} // namespace

TEST(MainJob, ThePrintStudiosKeysAreTheirOwnContextAndAKeyAssignedThereActs)
{
    OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<StudioKeysNoQueues>());
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    ASSERT_TRUE(mainjob::InsertPagesUpTo(person, *project, 3));

    const OrvexACC::ContextDef* context = OrvexACC::GetContext(CPrintStudioFrame::kAcceleratorContext);
    ASSERT_NE(context, nullptr) << "the studio's context is installed with the others";
    const std::optional<OrvexACC::KeyStroke> pageDown = OrvexACC::FromKeySequence(QKeySequence(Qt::Key_PageDown));
    ASSERT_TRUE(pageDown);
    EXPECT_EQ(OrvexACC::GetCommandOfKey(CPrintStudioFrame::kAcceleratorContext, *pageDown),
              std::optional<int>(CPrintStudioFrame::NextSheet));

    // The person gives Next Sheet the key Ctrl+Shift+N of their own.
    const OrvexACC::ShortcutProfile kept = OrvexACC::GetProfile();
    OrvexACC::ShortcutProfile mine = kept;
    const OrvexACC::KeyStroke own{'N', OrvexACC::kCtrl | OrvexACC::kShift};
    mine[CPrintStudioFrame::kAcceleratorContext][CPrintStudioFrame::NextSheet] = {own};
    OrvexACC::SetProfile(mine);

    ASSERT_TRUE(person.ChooseMenu({QStringLiteral("File"), QStringLiteral("Print Preview")}));
    CPrintStudioFrame* studio = ShownStudio();
    ASSERT_NE(studio, nullptr);
    ASSERT_GE(studio->GetSheetCount(), 2);
    EXPECT_EQ(studio->GetCurrentSheet(), 0);
    EXPECT_FALSE(PressShortcut(*studio, QKeySequence(Qt::Key_PageDown))) << "the default gave way to the person's key";
    ASSERT_TRUE(PressShortcut(*studio, OrvexACC::ToKeySequence(own)));
    EXPECT_EQ(studio->GetCurrentSheet(), 1);
    ASSERT_TRUE(PressShortcut(*studio, QKeySequence(Qt::Key_Home)));
    EXPECT_EQ(studio->GetCurrentSheet(), 0);
    ASSERT_TRUE(PressShortcut(*studio, QKeySequence(Qt::Key_Escape)));
    person.Settle();
    EXPECT_EQ(ShownStudio(), nullptr);
    EXPECT_FALSE(person.Window()->isHidden());
    OrvexACC::SetProfile(kept);
}
