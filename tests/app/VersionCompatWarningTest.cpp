/*
 * Checks the version warning dialog alone and through a document's save. DialogScope installs a
 * modal hook for its lifetime, so a DoModal call runs the given action, which clicks a button or
 * cancels, while the layout id and text are kept for the assertions. The save test writes a file,
 * gives the document its path and a legacy origin before saving, then compares the file's bytes.
 */
#include "app/Application.h"
#include "dialogs/VersionCompatWarningDlg.h"
#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Runs every dialog through action in place of the user and records which layouts were shown.
class DialogScope {
public:
    explicit DialogScope(std::function<void(CDialog&)> action)
    {
        m_previous = CDialog::SetModalHook([this, action](CDialog& dialog) {
            shown.push_back(dialog.GetTemplateId());
            text = dialog.GetDlgItemText(CVersionCompatWarningDlg::kTextId);
            action(dialog);
        });
    }
    // Restores the hook found at construction, so nested scopes must end in reverse order.
    ~DialogScope() { CDialog::SetModalHook(m_previous); }
    // The hook holds this object's address, and a copy's destructor would restore the previous
    // hook a second time.
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

    std::vector<UINT> shown;
    // Holds the last dialog's text only, while shown grows with each dialog.
    QString text;

private:
    CDialog::ModalHook m_previous;
};

void Click(CDialog& dialog, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
    // A fatal assertion leaves only this function: the null button is not clicked, but the calling
    // test goes on.
    ASSERT_NE(button, nullptr);
    button->click();
}

} // namespace

TEST(VersionCompatWarning, EachButtonEndsTheDialogWithItsAnswer)
{
    struct Case { bool older; int button; int answer; };
    const Case kCases[] = {
        {true, CVersionCompatWarningDlg::kSaveToNewFileId, CVersionCompatWarningDlg::kSaveToNewFileId},
        {true, IDOK, IDOK},
        {false, IDCANCEL, IDCANCEL},
        {false, CVersionCompatWarningDlg::kSaveToNewFileId, CVersionCompatWarningDlg::kSaveToNewFileId},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        DialogScope dialogs([&](CDialog& dialog) { Click(dialog, c.button); });
        CVersionCompatWarningDlg dialog(c.older);
        EXPECT_EQ(dialog.DoModal(), c.answer);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0], c.older ? 7027u : 7028u);
        // The product's name stands in the text, not its macro.
        EXPECT_TRUE(dialogs.text.contains(c.older ? QStringLiteral("older version of Mivora") : QStringLiteral("newer version of Mivora")))
            << dialogs.text.toStdString();
    }
}

TEST(VersionCompatWarning, TheApplicationsFileSaveAsksTheDialogAndCancelWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mivo"));
    {
        // Leaving the block destroys the QFile, which flushes and closes it before the document
        // uses the path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older project");
    }
    Application app;
    ASSERT_TRUE(app.InitInstance());
    CVantilDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetPathName(path);
    doc.RecreateSummaryInfo();
    doc.SetOrigin(CVantilDoc::ConvertedLegacy);
    {
        DialogScope dialogs([](CDialog& dialog) { dialog.OnCancel(); });
        EXPECT_FALSE(doc.DoFileSave());
        // Comparing whole vectors also proves that the user is asked just once.
        EXPECT_EQ(dialogs.shown, std::vector<UINT>{CVersionCompatWarningDlg::IDD_OLDER});
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("older project"));
    app.ExitInstance();
    OCSetResponder(nullptr);
}
