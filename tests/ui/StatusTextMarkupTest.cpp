// Words between vertical bars in status texts are shown bold; the rest is shown as written.
#include "platform/ui/StatusTextMarkup.h"

#include <gtest/gtest.h>

// Each table row is converted to rich text and compared whole, so the bold pairing, the ampersand
// rule and the HTML escaping are checked together. A second test covers the plain-text conversion,
// which handles ampersands alike but leaves angle brackets unescaped.
TEST(StatusTextMarkup, MarkedWordsBecomeBoldAndTheRestIsEscaped)
{
    struct Case {
        const char* text;
        const char* rich;
    };
    // Doubled ampersands collapse in pairs from the left before escaping: four give two, and three
    // give one pair plus a lone one, so again two. A bar without a partner stays a literal bar.
    const Case cases[] = {
        {"|Click| to select.", "<b>Click</b> to select."},
        {"|Click| to select. |Drag| to move.", "<b>Click</b> to select. <b>Drag</b> to move."},
        {"|Click && drag| to pan", "<b>Click &amp; drag</b> to pan"},
        {"|Click| to delete or |SHIFT && click| to keep & go", "<b>Click</b> to delete or <b>SHIFT &amp; click</b> to keep &amp; go"},
        {"&&&& and &&&", "&amp;&amp; and &amp;&amp;"},
        {"No marks <here>", "No marks &lt;here&gt;"},
        {"A lone | bar", "A lone | bar"},
        {"|One| and | a lone one", "<b>One</b> and | a lone one"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusTextToRichText(QString::fromUtf8(c.text)), QString::fromUtf8(c.rich)) << c.text;
}

TEST(StatusTextMarkup, PlainTextsShowADoubledAmpersandOnce)
{
    EXPECT_EQ(StatusTextToPlainText(QStringLiteral("Cut && paste <b>")), QStringLiteral("Cut & paste <b>"));
    EXPECT_EQ(StatusTextToPlainText(QStringLiteral("A & B")), QStringLiteral("A & B"));
}
