// A list of strings kept as one delimited text.
#include "controls/DelimStrings.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Positions count characters from 1. "a" and its line break take 1 and 2, so Add returns 3 for
// "b", the place where that item begins.
TEST(DelimStrings, AddsAndReadsBackInOrder)
{
    CDelimStrings list;
    EXPECT_FALSE(list.HasItems());
    EXPECT_EQ(list.Add(QStringLiteral("a")), 1);
    EXPECT_EQ(list.Add(QStringLiteral("b")), 3);
    EXPECT_TRUE(list.HasItems());
    EXPECT_EQ(list.GetText(), QStringLiteral("a\nb\n"));

    // A walk starts at 1, and GetNext moves the position to the next item. 0 marks the end.
    int position = 1;
    EXPECT_EQ(list.GetNext(position), QStringLiteral("a"));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(list.GetNext(position), QStringLiteral("b"));
    EXPECT_EQ(position, 0);
}

TEST(DelimStrings, EmptyItemsAndOtherDelimiters)
{
    CDelimStrings list(u';');
    list.Add(QString());
    list.Add(QStringLiteral("x"));
    // An empty item is just its delimiter. The walk returns it as an empty string and moves on by
    // one, so the end has to be told from the position and not from the text.
    EXPECT_EQ(list.GetText(), QStringLiteral(";x;"));
    int position = 1;
    EXPECT_EQ(list.GetNext(position), QString());
    EXPECT_EQ(position, 2);
    EXPECT_EQ(list.GetNext(position), QStringLiteral("x"));
    EXPECT_EQ(position, 0);
}

TEST(DelimStrings, Find)
{
    CDelimStrings list;
    list.Add(QStringLiteral("a"));
    list.Add(QStringLiteral("b"));
    struct Case {
        const char* text;
        int start;
        int expected;
    };
    // Find returns an item's position, or 0 if there is none. A start below 1 searches from the
    // beginning, 2 is already past "a", and 99 lies beyond the text.
    const Case cases[] = {{"b", 1, 3}, {"c", 1, 0}, {"a", -4, 1}, {"a", 2, 0}, {"b", 99, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(list.Find(QString::fromUtf8(c.text), c.start), c.expected);
    }
}

TEST(DelimStrings, ReadingPastTheLastDelimiterEndsTheList)
{
    CDelimStrings list;
    // "tail" has no delimiter after it, so it is neither counted nor returned.
    list.SetText(QStringLiteral("a\ntail"));
    EXPECT_EQ(list.GetCount(), 1);
    int position = 3;
    EXPECT_EQ(list.GetNext(position), QString());
    EXPECT_EQ(position, 0);
    position = 0;
    EXPECT_EQ(list.GetNext(position), QString());
    EXPECT_EQ(position, 0);
}

TEST(DelimStrings, CopiesKeepDelimiterAndItems)
{
    CDelimStrings list(u',');
    list.Add(QStringLiteral("one"));
    // The copy begins with the default line break and must take over the comma too, or "two" would
    // end differently.
    CDelimStrings copy;
    copy = list;
    copy.Add(QStringLiteral("two"));
    EXPECT_EQ(copy.GetText(), QStringLiteral("one,two,"));
    EXPECT_EQ(list.GetText(), QStringLiteral("one,"));
}

} // namespace
