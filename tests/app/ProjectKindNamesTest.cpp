/*
 * Checks the name given for each project kind from 0 to 6, and that numbers outside that range,
 * such as -1 and 1000, give "Other".
 */
#include "assets/ProjectKind.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ProjectKindNames, EveryKindHasItsNameAndAnyOtherIsOther)
{
    struct Case {
        int kind;
        const char* name;
    };
    const Case cases[] = {{0, "Tavelle"}, {1, "Greeting Card"}, {2, "Photobook"}, {3, "Stationery"},
                          {4, "Gift Wrap"}, {5, "Party Mivo"}, {6, "Other"}, {-1, "Other"}, {1000, "Other"}};
    for (const Case& c : cases)
        EXPECT_EQ(GetProjectKindName(c.kind), QString::fromLatin1(c.name)) << c.kind;
}
