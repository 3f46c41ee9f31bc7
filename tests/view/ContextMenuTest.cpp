// The context-command table: the first registration of a context's default command and of its label wins,
// looking up an unknown context makes nothing, and running a default command goes through the main window.
#include "platform/uicore/CmdTarget.h"
#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"
#include "view/ContextMenu.h"
#include "document/CommandRouting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Registers default commands and labels in a table and runs them through a probe that stands in as
// the main window's route. The probe keeps the command ids it receives, so a test can tell which
// commands were sent and how often. A label and a default command share one entry per context, yet
// either can be there without the other.
class ContextRouteProbe : public CCmdTarget {
public:
    BOOL OnCmdMsg(UINT id, int code, void*, AFX_CMDHANDLERINFO*) override
    {
        // Messages with other codes are answered as handled too but leave no record.
        if (code == CN_COMMAND)
            commands.push_back(id);
        return TRUE;
    }
    std::vector<UINT> commands;
};

TEST(ContextMenu, TheFirstDefaultCommandAndTheFirstLabelWin)
{
    CContextMenu table;
    table.SetDefaultCommand(32787, 33288);
    table.SetDefaultCommand(32787, 33007);
    const QString zoom = QStringLiteral("&Zoom...");
    const QString other = QStringLiteral("&Other...");
    table.SetText(32787, 33288, &zoom);
    // The refused label must change neither the text nor the command stored with it.
    table.SetText(32787, 1, &other);
    ASSERT_EQ(table.GetSize(), 1);
    const CCmContext* context = table.FindContext(32787);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->defaultCommand, 33288u);
    EXPECT_EQ(context->textCommand, 33288u);
    EXPECT_EQ(context->text, zoom);

    // A companion is the same entry: one already there is kept.
    table.SetCompanion(32787, 5);
    EXPECT_EQ(table.FindContext(32787)->defaultCommand, 33288u);
}

TEST(ContextMenu, ALabelWithoutTextIsProperties)
{
    CContextMenu table;
    table.SetText(32969, 33097);
    EXPECT_EQ(table.FindContext(32969)->text, QStringLiteral("&Properties"));
    // The entry exists by now, so this answer depends on its default command and not on finding
    // the context.
    EXPECT_FALSE(table.HasDefaultCommand(32969)) << "a label is no default command";
}

TEST(ContextMenu, UnknownContextsAnswerFalseAndMakeNoEntry)
{
    CContextMenu table;
    ContextRouteProbe probe;
    SetMainFrameRoute(&probe);
    EXPECT_FALSE(table.HasDefaultCommand(32962));
    EXPECT_FALSE(table.RunDefaultCommand(32962));
    EXPECT_FALSE(table.RunCompanion(32962, nullptr));
    // Checked after all three lookups, so an entry made by any of them would show.
    EXPECT_EQ(table.GetSize(), 0);

    table.SetDefaultCommand(32969, 33097);
    EXPECT_TRUE(table.RunDefaultCommand(32969));
    EXPECT_TRUE(table.RunCompanion(32969, nullptr));
    // The route is given the address of a local object, so it is cleared before the probe goes out
    // of scope.
    SetMainFrameRoute(nullptr);
    EXPECT_EQ(probe.commands, (std::vector<UINT>{33097, 33097}));
}

TEST(ContextMenu, RemovingEntriesCutsARangePastTheEndWithACheck)
{
    CContextMenu table;
    for (int id = 1; id <= 4; ++id)
        table.SetDefaultCommand(id, UINT(100 + id));
    // The arguments are a position and a count: position 1 holds context 2, and contexts 1, 3 and
    // 4 remain.
    table.RemoveContexts(1, 1);
    EXPECT_EQ(table.FindContext(2), nullptr);
    EXPECT_EQ(table.GetSize(), 3);
    table.RemoveContexts(5, 2);
    EXPECT_EQ(table.GetSize(), 3);
    VerifyRecorder checks;
    // Five entries are asked for from position 1 but only two are there, so both go and context 1
    // stays.
    table.RemoveContexts(1, 5);
    EXPECT_EQ(checks.Count(), 1);
    EXPECT_EQ(table.GetSize(), 1);
    EXPECT_NE(table.FindContext(1), nullptr);
}

} // namespace
