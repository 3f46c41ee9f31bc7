// The interface's answers to the model's questions, and the application installing them for its lifetime.
#include "app/Application.h"
#include "app/ModelHooks.h"
#include "document/AppFillTables.h"
#include "attributes/FillTable.h"
#include "dialogs/ColourPickerDlg.h"
#include "document/SavePrompts.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OCFileDialog.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Answers every file dialog with a path (empty: cancels) and records what the dialog was set up with.
class FileChooserScope {
public:
    explicit FileChooserScope(QString answer) : m_answer(std::move(answer))
    {
        // The hook holds this object's address until the destructor runs, which is why copying is
        // forbidden. Values are copied out of the dialog while it is being answered, so the test
        // can read them once the dialog is gone.
        m_previous = OCFileDialog::SetChooser([this](OCFileDialog& dialog) {
            ++shown;
            kind = dialog.GetKind();
            flags = dialog.GetFlags();
            title = dialog.GetTitle();
            folder = dialog.GetFolder();
            defaultFile = dialog.GetDefaultFile();
            if (m_answer.isEmpty())
                return IDCANCEL;
            dialog.SetResults({m_answer});
            return IDOK;
        });
    }
    // Puts back the chooser that was there before. Scopes that overlap must therefore end in the
    // reverse order of their making, or a dead one would be reinstalled.
    ~FileChooserScope() { OCFileDialog::SetChooser(std::move(m_previous)); }
    FileChooserScope(const FileChooserScope&) = delete;
    FileChooserScope& operator=(const FileChooserScope&) = delete;

    int shown = 0;
    // Stays at -1 until a dialog has been answered.
    int kind = -1;
    quint32 flags = 0;
    QString title;
    QString folder;
    QString defaultFile;

private:
    QString m_answer;
    OCFileDialog::Chooser m_previous;
};

} // namespace

TEST(ModelHooks, TheSaveNameComesFromASaveFileDialogThatAsksBeforeReplacing)
{
    QTemporaryDir dir;
    SavePrompts::SaveNameRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QStringLiteral("Mivora Project|*.mivo||");
    request.defaultExt = QStringLiteral(".mivo");
    request.folder = dir.path();
    request.fileName = QStringLiteral("Project1.mivo");
    {
        // The inner block ends this scope, and so restores the earlier chooser, before the
        // cancelling one is installed.
        FileChooserScope chooser(dir.filePath(QStringLiteral("chosen")));
        // A bare name gets the project extension.
        EXPECT_EQ(ModelHooks::AskSaveName(request), dir.filePath(QStringLiteral("chosen.mivo")));
        EXPECT_EQ(chooser.kind, OCFileDialog::KindSave);
        // Tests the one bit, so the dialog may carry other flags as well.
        EXPECT_TRUE(chooser.flags & OFN_OVERWRITEPROMPT);
        EXPECT_EQ(chooser.title, QStringLiteral("Save As"));
        EXPECT_EQ(chooser.folder, dir.path());
        EXPECT_EQ(chooser.defaultFile, QStringLiteral("Project1.mivo"));
    }
    // The braces are needed: with round brackets this line would declare a function instead of
    // making an object.
    FileChooserScope cancelled{QString()};
    EXPECT_TRUE(ModelHooks::AskSaveName(request).isEmpty());
    // An empty name alone could also mean that no dialog was opened. The count shows that it was
    // opened and cancelled.
    EXPECT_EQ(cancelled.shown, 1);
}

TEST(ModelHooks, TheApplicationInstallsTheHooksWhileItRuns)
{
    QTemporaryDir dir;
    Application app;
    ASSERT_TRUE(app.InitInstance());
    {
        // The block destroys the document while the application is still running, ahead of
        // ExitInstance.
        CVantilDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        FileChooserScope chooser(dir.filePath(QStringLiteral("chosen")));
        // With no path given, the document has to ask for a name. The answer "chosen" must end up
        // on disk as "chosen.mivo", so the extension is added on this route too.
        ASSERT_TRUE(doc.DoSave(QString(), true));
        EXPECT_EQ(chooser.shown, 1);
        EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("chosen.mivo"))).isFile());
    }
    const CRGBColour teal(RGB(0, 128, 128), QStringLiteral("Teal"));
    CFillTable palette;
    bool selectorShown = false;
    // Notes whether the dialog that came up is the colour picker, then cancels it, so the palette
    // gets no colour.
    const CDialog::ModalHook previousHook = CDialog::SetModalHook([&selectorShown](CDialog& dialog) {
        selectorShown = dynamic_cast<CColourPickerDlg*>(&dialog) != nullptr;
        dialog.OnCancel();
    });
    AppFillTables::AddColourToPalette(&palette, teal, false);
    EXPECT_TRUE(selectorShown);
    app.ExitInstance();
    OCSetResponder(nullptr);

    // Once the application is gone, the questions go to the responder again.
    selectorShown = false;
    // The modal hook above is still in place, so a colour picker opened now would set
    // selectorShown again. The same request must instead reach this responder, once, and be
    // cancelled.
    OCScopedResponder responder{IDCANCEL};
    AppFillTables::AddColourToPalette(&palette, teal, false);
    EXPECT_FALSE(selectorShown);
    EXPECT_EQ(responder->Asked().size(), 1u);
    // Both requests were cancelled, so the palette has to be empty after the two of them.
    EXPECT_EQ(palette.GetCount(), 0);
    // Restored by hand. The checks made since the hook was set are EXPECTs, which do not return on
    // failure, so this line is reached even when one of them fails.
    CDialog::SetModalHook(previousHook);
}
