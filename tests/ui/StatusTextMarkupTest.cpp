// Words between vertical bars in status texts are shown bold; the rest is shown as written.
#include "platform/ui/StatusTextMarkup.h"

#include <gtest/gtest.h>

TEST(StatusTextMarkup, MarkedWordsBecomeBoldAndTheRestIsEscaped)
{
    struct Case {
        const char* text;
        const char* rich;
    };
    const Case cases[] = {
        {"|Click| to select.", "<b>Click</b> to select."},
        {"|Click| to select. |Drag| to move.", "<b>Click</b> to select. <b>Drag</b> to move."},
        {"|Click && drag| to pan", "<b>Click &amp;&amp; drag</b> to pan"},
        {"No marks <here>", "No marks &lt;here&gt;"},
        {"A lone | bar", "A lone | bar"},
        {"|One| and | a lone one", "<b>One</b> and | a lone one"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusTextToRichText(QString::fromUtf8(c.text)), QString::fromUtf8(c.rich)) << c.text;
}
