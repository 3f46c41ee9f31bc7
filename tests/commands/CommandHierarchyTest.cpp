/*
 * Checks what the base classes for selection, document and spread commands give to small
 * subclasses. A selection command takes its objects when it is built, so neither later changes to
 * that selection nor the target passed to BaseDo alter what it works on. The other tests cover a
 * copy's independence, the defaults a subclass inherits, and how a command finds its document.
 */
#include "CommandTestSupport.h"

#include "commands/DocumentCommand.h"
#include "commands/SelectionCommand.h"
#include "commands/SpreadCommand.h"

using namespace CommandTest;

namespace {

// Moves its private selection's objects by one unit.
class Nudge : public SelectionCommand {
public:
    using SelectionCommand::SelectionCommand;
    // The target is ignored: the objects come from the private selection that ForEachObject walks.
    bool Do(IOCCmdTarget*) override { return Redo(); }
    bool Redo() override { return step(1); }
    bool Undo() override { return step(-1); }

private:
    bool step(int dx)
    {
        ForEachObject([dx](const CPtr<CBaseDo>& object) { object->Transform(O2DLtTranslate(dx, 0)); });
        return true;
    }
};

// Overrides neither Clone nor CanDo.
class Bare : public DocumentCommand {
public:
    using DocumentCommand::DocumentCommand;
    bool Do(IOCCmdTarget*) override { return ++done, true; }
    int done = 0;
};

class SpreadOnly : public SpreadCommand {
public:
    using SpreadCommand::SpreadCommand;
    bool Do(IOCCmdTarget*) override { return true; }
};

} // namespace

TEST_F(DocFixture, SelectionCommandKeepsItsObjectsWhateverTheSelectionBecomes)
{
    CPtr<CSpread> spread = AddSpread();
    const auto objects = Fill(*spread->GetCurrentLayer(), 2);
    auto selection = Select({objects[0]});
    CPtr<Nudge> command = MakePtr<Nudge>(*selection);
    // By the time the command runs, its target holds only the second object, but the first one
    // moves, from 1000 to 1001.
    selection->SelectOnly(objects[1]);

    EXPECT_TRUE(command->BaseDo(Target(selection.get())));
    EXPECT_EQ(XOf(objects[0]), 1001);
    EXPECT_EQ(XOf(objects[1]), 2000);
    command->Undo();
    EXPECT_EQ(XOf(objects[0]), 1000);
}

TEST_F(DocFixture, CopyOfSelectionCommandHasItsOwnSelection)
{
    CPtr<CSpread> spread = AddSpread();
    const auto objects = Fill(*spread->GetCurrentLayer(), 2);
    auto selection = Select(objects);
    CPtr<Nudge> original = MakePtr<Nudge>(*selection);
    CPtr<Nudge> copy = MakePtr<Nudge>(*original);
    EXPECT_NE(&copy->GetSelection(), &original->GetSelection());
    EXPECT_TRUE(copy->GetSelection().IsSameAs(original->GetSelection()));

    // The original is let go first, so the copy has to work from its own selection.
    original = nullptr;
    copy->Redo();
    EXPECT_EQ(XOf(objects[1]), 2001);
}

TEST(CommandHierarchyTest, DefaultsAreThoseOfTheCommandBase)
{
    CVantilDoc doc;
    CPtr<Bare> command = MakePtr<Bare>(&doc);
    EXPECT_EQ(command->Clone(), nullptr);
    // Compared with a plain OCCmd, so the test holds whatever the base answers.
    EXPECT_EQ(command->CanBaseDo(nullptr), OCCmd().CanBaseDo(nullptr));
    EXPECT_EQ(command->GetDocument(), &doc);
    EXPECT_TRUE(command->BaseDo(nullptr));
    EXPECT_EQ(command->done, 1) << "BaseDo reaches Do";

    CPtr<CSpread> spread = MakePtr<CSpread>();
    spread->SetDocument(&doc);
    EXPECT_EQ(SpreadOnly(spread.get()).GetDocument(), &doc);
    // Without a spread there is no document, and asking for it must not fail.
    EXPECT_EQ(SpreadOnly(nullptr).GetDocument(), nullptr);
}
