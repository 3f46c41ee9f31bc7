/*
 * Checks how a toast's two strings are cut from their entries and how a hint payload is narrowed
 * to its class. The text is the part before the first line feed of one entry, the title the part
 * after it in the other, with its first letter raised. A payload of another class gives null, just
 * as a null payload does.
 */
#include "render/HintPayload.h"
#include "view/ToastText.h"
#include "render/ViewRedrawHint.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ToastTextTest, TextBeforeTheFirstLineFeedTitleAfterItUpperCased)
{
    struct Case { const char* textEntry; const char* titleEntry; const char* text; const char* title; };
    // An entry without a line feed is used whole for either string. In the last row the title part
    // is empty, so raising the first letter has to cope with no letter at all.
    const Case kCases[] = {
        {"Your photo has been converted to a frame.\nMore", "Convert a photo\nconvert To Frame",
         "Your photo has been converted to a frame.", "Convert To Frame"},
        {"One line", "no line feed here", "One line", "No line feed here"},
        {"", "", "", ""},
        {"\nafter", "before\n", "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.textEntry);
        const ToastTexts texts = MakeToastTextsFrom(QString::fromUtf8(c.textEntry), QString::fromUtf8(c.titleEntry));
        EXPECT_EQ(texts.text, QString::fromUtf8(c.text));
        EXPECT_EQ(texts.title, QString::fromUtf8(c.title));
    }
    const ToastTexts none = MakeToastTexts(0, 0);
    EXPECT_TRUE(none.text.isEmpty());
    EXPECT_TRUE(none.title.isEmpty());
}

TEST(ToastTextTest, HintPayloadsOfAnotherKindCountAsNone)
{
    CViewRedrawHint redraw(CViewRedrawHint::kArea);
    OCObject* payload = &redraw;
    EXPECT_EQ(HintPayloadAs<CViewRedrawHint>(payload), &redraw);
    EXPECT_EQ(HintPayloadAs<CViewRedrawHint>(nullptr), nullptr);
    class OtherPayload : public OCObject {
    public:
        QString GetRuntimeClassName() const override { return QStringLiteral("OtherPayload"); }
    } other;
    EXPECT_EQ(HintPayloadAs<CViewRedrawHint>(&other), nullptr);
}
