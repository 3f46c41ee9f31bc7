// Sending by e-mail: picture sizes, the offered sizes, the attachments handed to the mail program, and what
// happens to them when it fails and when it succeeds.
#include "ExchangeTestDocument.h"
#include "exchange/SendDocument.h"
#include "document/SavePrompts.h"
#include "platform/common/OCScriptedResponder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QImageReader>

using namespace exchange_test;

namespace {

// Answers for the mail program while it lives, and records how it was started.
struct FakeMailProgram {
    explicit FakeMailProgram(int result)
    {
        // The launcher keeps a pointer to this object, so the fake has to outlive the send made
        // through it; each test declares it before its SendDocumentOptions. The arguments come in
        // pairs, a flag and then a path, which is why the loop starts at 1 and steps by 2. One
        // path that does not exist turns existedWhenStarted false for good.
        old = SendDocumentOptions::SetMailLauncher([this, result](const QString& program, const QStringList& arguments) {
            this->program = program;
            this->arguments = arguments;
            for (int i = 1; i < arguments.size(); i += 2)
                existedWhenStarted &= QFileInfo::exists(arguments[i]);
            return result;
        });
    }
    ~FakeMailProgram()
    {
        // The files of a successful send stay listed after the send, so they are deleted here;
        // otherwise a later test could find them in GetSentAttachments.
        SendDocumentOptions::SetMailLauncher(old);
        SendDocumentOptions::DeleteSentAttachments();
    }
    QStringList Attached() const
    {
        QStringList paths;
        for (int i = 1; i < arguments.size(); i += 2)
            paths << arguments[i];
        return paths;
    }

    SendDocumentOptions::MailLauncher old;
    QString program;
    QStringList arguments;
    bool existedWhenStarted = true;
};

} // namespace

TEST(SendDocument, PicturesAreAt96DpiAndFitTheLargestSide)
{
    struct Case {
        CSize units;
        int maximum;
        CSize expected;
    };
    // 750 units make a pixel, so 864000 by 576000 is 1152 by 768. A picture whose longer side is
    // above the maximum shrinks in proportion, and a smaller one is not enlarged (480 by 384 stays
    // under 1600). The other side is cut, not rounded: 768 * 640 / 1152 is 426.67 and gives 426.
    const Case cases[] = {
        {CSize(864000, 576000), 1600, CSize(1152, 768)},
        {CSize(864000, 576000), 800, CSize(800, 533)},
        {CSize(360000, 288000), 1600, CSize(480, 384)},
        {CSize(576000, 864000), 640, CSize(426, 640)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximum);
        EXPECT_EQ(SendDocumentOptions::PictureSize(c.units, c.maximum), c.expected);
    }
}

TEST(SendDocument, TheOfferedSizesAreBoundedAndUnique)
{
    struct Case {
        const char* table;
        std::vector<int> sizes;
        int defaultIndex;
    };
    // In the second row 10 is raised to 50, 9000 is lowered to 4096, the mark counts in capitals
    // too, and the repeated 800 is dropped. In the third the text that is no number is skipped,
    // and the mark on the repeated 300 gives index 0, the place of the 300 that was kept.
    const Case cases[] = {
        {"1600\n1280\n1024\n800\n640|default\n480\n320", {1600, 1280, 1024, 800, 640, 480, 320}, 4},
        {"10\n9000\n800|DEFAULT\n800", {50, 4096, 800}, 2},
        {"300\nabc\n300|default", {300}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // No row expects -1, so a call that leaves the index unset fails the test.
        int defaultIndex = -1;
        EXPECT_EQ(SendDocumentOptions::OfferedSizes(QString::fromLatin1(c.table), &defaultIndex), c.sizes);
        EXPECT_EQ(defaultIndex, c.defaultIndex);
    }
}

TEST(SendDocument, EachSpreadIsAttachedAsAJpegNamedAfterIt)
{
    ExchangeDocument t(3);
    for (int s = 0; s < 3; ++s)
        t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255), s);
    const FakeMailProgram mail(0);
    SendDocumentOptions send(&t.doc);
    // The page is twice as wide as it is high, so a maximum of 100 gives the 100 by 50 pictures
    // read back below.
    ASSERT_TRUE(send.SendPictures(100));
    EXPECT_EQ(mail.program, QStringLiteral("xdg-email"));
    const QStringList attached = mail.Attached();
    ASSERT_EQ(attached.size(), 3);
    EXPECT_TRUE(mail.existedWhenStarted);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(mail.arguments[2 * s], QStringLiteral("--attach"));
        EXPECT_EQ(QFileInfo(attached[s]).fileName(), t.doc.GetSpread(s)->GetDisplayName(false, false) + QStringLiteral(".jpg"));
        QImageReader reader(attached[s]);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), QSize(100, 50));
    }
    // The mail program may read them later: they stay until the program exits.
    EXPECT_EQ(SendDocumentOptions::GetSentAttachments(), attached);
    // attached is a list of its own, so it still tells which files to look for after the deletion.
    SendDocumentOptions::DeleteSentAttachments();
    for (const QString& path : attached)
        EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SendDocument, AFailedMailProgramIsReportedAndItsAttachmentsGo)
{
    struct Case {
        int result;
        const char* message;
    };
    const char* const noMailProgram = "No mail program is set up on this desktop, so the message could not be made."
                                      "\nWould you like to save the file instead, to send it some other way?";
    // Results -1, 3 and 4 lead to the offer to save the file, a question answered with yes or no;
    // 2 gives a plain message that is only acknowledged. The responder's answer is chosen by
    // comparing the message pointers, so the rows must share noMailProgram itself and not repeat
    // its text.
    const Case cases[] = {
        {-1, noMailProgram},
        {3, noMailProgram},
        {4, noMailProgram},
        {2, "There was a problem creating the message.\nTry closing your email client and then try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        ExchangeDocument t;
        t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
        const FakeMailProgram mail(c.result);
        // The offer to save the file instead is declined.
        const OCScopedResponder responder({c.message == noMailProgram ? IDNO : IDOK});
        SendDocumentOptions send(&t.doc);
        EXPECT_FALSE(send.SendProjectFile());
        ASSERT_EQ(mail.Attached().size(), 1);
        EXPECT_TRUE(mail.existedWhenStarted);
        // After a failure the attachment is already gone when the call returns, unlike after a
        // successful send.
        EXPECT_FALSE(QFileInfo::exists(mail.Attached()[0]));
        EXPECT_TRUE(SendDocumentOptions::GetSentAttachments().isEmpty());
        ASSERT_EQ(responder->Asked().size(), 1u);
        EXPECT_EQ(responder->Asked()[0].text, QString::fromLatin1(c.message));
    }
}

// Without a mail program the file can be kept instead: saved where the user chooses, the same bytes as the
// attachment, which still goes from the temporary folder.
TEST(SendDocument, WithoutAMailProgramTheFileIsSavedWhereTheUserChooses)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    const FakeMailProgram mail(3);
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("Card to send.mivo"));
    QString proposed;
    QByteArray attached;
    // The name is asked for while SendProjectFile is still running and the attachment still
    // exists. Its bytes have to be read here, because the file is gone once the call returns.
    SavePrompts::SetSaveName([&](const SavePrompts::SaveNameRequest& request) {
        proposed = request.fileName;
        QFile file(mail.Attached().value(0));
        if (file.open(QIODevice::ReadOnly))
            attached = file.readAll();
        return chosen;
    });
    const OCScopedResponder responder({IDYES});
    SendDocumentOptions send(&t.doc);
    // Saving the file does not count as sending it, so the result is still false.
    EXPECT_FALSE(send.SendProjectFile());
    // The callback refers to locals of this test, so it is taken out before they go out of scope.
    SavePrompts::SetSaveName({});
    ASSERT_EQ(mail.Attached().size(), 1);
    EXPECT_EQ(proposed, QFileInfo(mail.Attached()[0]).fileName());
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Without this check two empty reads would compare equal below.
    EXPECT_FALSE(attached.isEmpty());
    EXPECT_EQ(saved.readAll(), attached);
    EXPECT_FALSE(QFileInfo::exists(mail.Attached()[0]));
}

TEST(SendDocument, NoSpreadToWriteIsReportedAndNothingIsSent)
{
    ExchangeDocument t(0);
    // This fake would report success, so the empty program name further down shows that the
    // launcher was not called at all.
    const FakeMailProgram mail(0);
    const OCScopedResponder responder({IDOK});
    SendDocumentOptions send(&t.doc);
    EXPECT_FALSE(send.SendPictures(640));
    EXPECT_TRUE(mail.program.isEmpty());
    ASSERT_EQ(responder->Asked().size(), 1u);
    EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Failed to send document due to errors creating the file."));
}
