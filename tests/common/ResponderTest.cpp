/*
 * Checks message boxes answered without a user: a scoped responder gives its listed answers in
 * order, and a question beyond them takes the default button and counts as a failed check.
 */
#include "platform/common/OCScriptedResponder.h"
#include "platform/kernel/Verify.h"

#include <gtest/gtest.h>

TEST(Responder, ScriptedAnswersInOrderAndRecordsTheQuestions)
{
    OCScopedResponder responder{IDRETRY, IDCANCEL};
    EXPECT_EQ(OCMessageBox(QStringLiteral("Could not save."), MB_RETRYCANCEL), IDRETRY);
    EXPECT_EQ(OCMessageBox(QStringLiteral("Still failing."), MB_RETRYCANCEL, QStringLiteral("Save")), IDCANCEL);
    ASSERT_EQ(responder->Asked().size(), 2u);
    EXPECT_EQ(responder->Asked()[0].text, QStringLiteral("Could not save."));
    EXPECT_EQ(responder->Asked()[1].caption, QStringLiteral("Save"));
    EXPECT_EQ(responder->Unanswered(), 0);
}

TEST(Responder, ASurpriseQuestionFailsTheCheckAndTakesTheDefaultButton)
{
    OCScopedResponder responder;
    // Earlier tests may have raised the count, so only the difference of one is judged.
    const long before = OCAssertFailureCount();
    EXPECT_EQ(OCMessageBox(QStringLiteral("Replace?"), MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(OCAssertFailureCount(), before + 1);
}

TEST(Responder, DefaultAnswersOfEachButtonSet)
{
    struct Case { unsigned type; int expected; };
    // Without a default flag the first button answers; MB_DEFBUTTON2 picks the second, which is
    // Retry among abort, retry and ignore.
    const Case kCases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDOK}, {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNOCANCEL, IDYES}, {MB_YESNO | MB_DEFBUTTON2, IDNO}, {MB_RETRYCANCEL, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(OCDefaultAnswer(c.type), c.expected);
    }
}
