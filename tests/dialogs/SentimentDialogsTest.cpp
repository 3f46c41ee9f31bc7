// The sentiment dialogs over a fresh sentiment set: names refused with a message and the dialog kept open,
// categories deleted only when empty and after Yes, sentiments deleted from their file, and the size a
// sentiment is placed at on other pages.
#include "decor/sentiment/Sentiment.h"
#include "decor/sentiment/SentimentCollection.h"
#include "decor/sentiment/SentimentSet.h"
#include "dialogs/CreateSentimentDialog.h"
#include "dialogs/InsertSentimentDialog.h"
#include "dialogs/SentimentGrid.h"
#include "document/Page.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Document units in an inch; the 5 x 7 inch card used below is 360000 x 504000 units.
constexpr int kSentimentInch = 72000;

// A single box, one inch high and as wide as asked, on a 5 x 7 inch card. The width tells
// sentiments apart later, and the card's rectangle is the size that scaling to a page starts from.
Sentiment MakeSentiment(int width)
{
    O2DPolyCurve box;
    box.AddRect(CRect(0, 0, width, kSentimentInch));
    Sentiment sentiment;
    sentiment.SetObjects({CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(box))});
    sentiment.SetSpreadRect(CRect(0, 0, 5 * kSentimentInch, 7 * kSentimentInch));
    return sentiment;
}

template <class Dialog>
int RunSentimentDialog(Dialog& dialog, const std::function<void(Dialog&)>& user)
{
    // The hook ignores the CDialog it is given and passes on dialog in its own class, so that user
    // can reach the tree, the grid and the commands without a cast.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// Tells whether a message made from this string resource was asked. A shown message has its
// placeholders filled in, so just the part before the first percent sign is compared. The string
// needs some text there, since an empty start would match every request.
bool SentimentTold(const OCScriptedResponder& responder, unsigned stringId)
{
    const QString text = LoadResString(stringId).section(QLatin1Char('%'), 0, 0);
    for (const OCModalRequest& request : responder.Asked()) {
        if (request.text.startsWith(text))
            return true;
    }
    return false;
}

class SentimentDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The set is one object shared by all tests, so it is emptied before each. The first Load
        // makes the folder known, the folder is then deleted, and the second Load brings the set
        // in memory into line with the empty disk. Without the second one, collections of an
        // earlier test could remain in memory.
        SentimentSet& set = SentimentSet::Instance();
        set.Load(QStringLiteral("directories"));
        QDir(set.GetFolder()).removeRecursively();
        set.Load(QStringLiteral("directories"));
    }
    static SentimentSet& Set() { return SentimentSet::Instance(); }
    static SentimentCollection* Collection(OCConfigurableCollectionNode* node)
    {
        // Null for a null node and for a node whose collection is of another class.
        return node ? dynamic_cast<SentimentCollection*>(node->GetCollection().get()) : nullptr;
    }
    // Reads the file into a new collection, so it counts what was saved and not what is in memory.
    // A file that cannot be loaded gives -1, which keeps it apart from an empty collection's 0.
    static int CountInFile(OCConfigurableCollectionNode* node)
    {
        SentimentCollection read;
        read.SetFilePath(node->GetPath());
        return read.Load() ? read.GetCount() : -1;
    }
};

} // namespace

TEST_F(SentimentDialogs, AddNewRefusesTakenAndUnusableNamesAndStaysOpen)
{
    bool exists = false;
    ASSERT_NE(Set().AddCollection(nullptr, QStringLiteral("Verses"), exists), nullptr);
    const Sentiment sentiment = MakeSentiment(kSentimentInch);
    struct Case { const char* name; unsigned told; };
    // An empty name, a taken one and two that contain a slash. "verses" collides with the "Verses"
    // added above, so names are compared without regard to case.
    const Case kCases[] = {{"", 3208}, {"verses", 3211}, {"../Verses", 39870}, {"a/b", 39870}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case has its own responder and dialog, so a message from an earlier case cannot
        // satisfy the check of a later one.
        OCScopedResponder responder({IDOK});
        CCreateSentimentDialog dialog(&sentiment, nullptr);
        const int result = RunSentimentDialog<CCreateSentimentDialog>(dialog, [&c](CCreateSentimentDialog& d) {
            d.SetDlgItemText(CCreateSentimentDialog::kNameId, QString::fromUtf8(c.name));
            // A refused command returns false and leaves the dialog open. That is why OnCancel is
            // needed to end it, and why the result is IDCANCEL and not the command's id.
            EXPECT_FALSE(d.RunCommand(CCreateSentimentDialog::kAddNew));
            d.OnCancel();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(SentimentTold(*responder, c.told));
    }
    // "../Verses" would have ended up beside the set's folder; no file may appear there, and the
    // collection that already exists must not have received the sentiment.
    EXPECT_FALSE(QFileInfo::exists(Set().GetFolder() + QStringLiteral("/../Verses.ocol")));
    EXPECT_EQ(CountInFile(Set().FindCollection(QStringLiteral("Verses"))), 0);

    CCreateSentimentDialog dialog(&sentiment, nullptr);
    const int result = RunSentimentDialog<CCreateSentimentDialog>(dialog, [](CCreateSentimentDialog& d) {
        d.SetDlgItemText(CCreateSentimentDialog::kNameId, QStringLiteral("Wishes"));
        d.RunCommand(CCreateSentimentDialog::kAddNew);
    });
    // A successful command closes the dialog by itself, and DoModal returns its id; the lambda
    // calls neither OnOK nor OnCancel.
    EXPECT_EQ(result, int(CCreateSentimentDialog::kAddNew));
    EXPECT_EQ(CountInFile(Set().FindCollection(QStringLiteral("Wishes"))), 1);
}

TEST_F(SentimentDialogs, AddToExistingAppendsToTheSelectedCollection)
{
    bool exists = false;
    OCConfigurableCollectionNode* verses = Set().AddCollection(nullptr, QStringLiteral("Verses"), exists);
    ASSERT_NE(verses, nullptr);
    const Sentiment sentiment = MakeSentiment(kSentimentInch);
    // Two runs with two dialogs: a count of 2 in the file shows that the second sentiment was
    // appended and did not replace the first.
    for (int run = 0; run < 2; ++run) {
        CCreateSentimentDialog dialog(&sentiment, nullptr);
        const int result = RunSentimentDialog<CCreateSentimentDialog>(dialog, [verses](CCreateSentimentDialog& d) {
            ASSERT_TRUE(d.GetTree().SelectNode(verses));
            d.RunCommand(CCreateSentimentDialog::kAddToExisting);
        });
        EXPECT_EQ(result, int(CCreateSentimentDialog::kAddToExisting));
    }
    EXPECT_EQ(CountInFile(verses), 2);

    OCScopedResponder responder({IDOK});
    CCreateSentimentDialog dialog(&sentiment, nullptr);
    // A new dialog starts with no node selected, although the runs before it had chosen one, so
    // the command has no target and is refused.
    RunSentimentDialog<CCreateSentimentDialog>(dialog, [](CCreateSentimentDialog& d) {
        EXPECT_FALSE(d.RunCommand(CCreateSentimentDialog::kAddToExisting));
        d.OnCancel();
    });
    EXPECT_TRUE(SentimentTold(*responder, 3209)) << "nothing selected";
}

TEST_F(SentimentDialogs, OnlyEmptyCategoriesAreDeletedAndOnlyAfterYes)
{
    bool exists = false;
    OCConfigurableCollectionNode* cards = Set().AddCategory(nullptr, QStringLiteral("Cards"), exists);
    ASSERT_NE(Set().AddCollection(cards, QStringLiteral("Verses"), exists), nullptr);
    OCConfigurableCollectionNode* empty = Set().AddCategory(nullptr, QStringLiteral("Empty"), exists);
    // Both paths are taken now because the node of the deleted category must not be used after the
    // deletion, while its path is still checked on disk.
    const QString cardsPath = cards->GetPath();
    const QString emptyPath = empty->GetPath();
    const Sentiment sentiment = MakeSentiment(kSentimentInch);
    // Gives a pair: whether the command deleted the node, and whether the message for a category
    // that is not empty was told. The one answer serves whichever message comes up, the question
    // or the refusal.
    const auto deleteIn = [&](OCConfigurableCollectionNode* node, int answer) {
        OCScopedResponder responder({answer});
        CCreateSentimentDialog dialog(&sentiment, nullptr);
        bool deleted = false;
        RunSentimentDialog<CCreateSentimentDialog>(dialog, [&](CCreateSentimentDialog& d) {
            ASSERT_TRUE(d.GetTree().SelectNode(node));
            deleted = d.RunCommand(CCreateSentimentDialog::kDelete);
            d.OnCancel();
        });
        return std::make_pair(deleted, SentimentTold(*responder, 3212));
    };
    // Cards still holds Verses, so it is refused even though the answer at hand is Yes.
    EXPECT_EQ(deleteIn(cards, IDYES), std::make_pair(false, true));
    EXPECT_TRUE(QFileInfo(cardsPath).isDir());
    // No comes before Yes on the same category, since Yes removes it. Here the question was asked
    // and declined, so nothing is deleted and no refusal is told.
    EXPECT_EQ(deleteIn(empty, IDNO), std::make_pair(false, false));
    EXPECT_TRUE(QFileInfo(emptyPath).isDir());
    EXPECT_EQ(deleteIn(empty, IDYES), std::make_pair(true, false));
    EXPECT_FALSE(QFileInfo::exists(emptyPath));
}

TEST_F(SentimentDialogs, DeletingASentimentRewritesItsFileAndInsertScalesToThePages)
{
    bool exists = false;
    OCConfigurableCollectionNode* verses = Set().AddCollection(nullptr, QStringLiteral("Verses"), exists);
    SentimentCollection* collection = Collection(verses);
    // One, two and three inches wide, so the width of the placed sentiment shows which one was
    // taken.
    for (const int width : {1, 2, 3})
        collection->Add(MakeSentiment(width * kSentimentInch));
    ASSERT_TRUE(collection->Save());

    CPtr<CSpread> spread = MakePtr<CSpread>();
    // 10 x 14 inches is twice the sentiments' 5 x 7 card in both directions, so the scale is 2
    // whichever side it is worked out from.
    spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 10 * kSentimentInch, 14 * kSentimentInch)));
    // The answers are used in the order of the questions: Yes for the deletion, then OK for the
    // message that nothing is selected.
    OCScopedResponder responder({IDYES, IDOK});
    CInsertSentimentDialog dialog(spread.get(), nullptr);
    const int result = RunSentimentDialog<CInsertSentimentDialog>(dialog, [verses](CInsertSentimentDialog& d) {
        const QWidget* remove = d.GetDlgItem(CInsertSentimentDialog::kDeleteButton);
        ASSERT_NE(remove, nullptr);
        EXPECT_FALSE(remove->isEnabled()) << "nothing chosen yet";
        ASSERT_TRUE(d.GetTree().SelectNode(verses));
        // A collection selected in the tree is not yet a choice; Delete needs a sentiment selected
        // in the grid.
        EXPECT_FALSE(remove->isEnabled());
        ASSERT_TRUE(d.GetGrid()->SelectIndex(0));
        EXPECT_TRUE(remove->isEnabled());
        ASSERT_TRUE(d.DeleteSelected());
        // The one-inch sentiment is gone and the others move up: index 0 is now two inches wide
        // and index 1 three.
        EXPECT_EQ(d.GetGrid()->GetCellCount(), 2);
        EXPECT_FALSE(remove->isEnabled()) << "the deleted one was the choice";
        d.OnOK();   // nothing selected: told, and still open
        ASSERT_TRUE(d.GetGrid()->SelectIndex(1));
        d.OnOK();
    });
    EXPECT_TRUE(SentimentTold(*responder, 3207));
    ASSERT_EQ(result, IDOK);
    // Counted from the file, so the deletion has been saved and is not just a change to the grid.
    EXPECT_EQ(CountInFile(verses), 2);
    // The placement is handed over to the caller, who owns it from here on.
    const std::unique_ptr<CPlaceableBaseDo> placement = dialog.TakePlacement();
    ASSERT_NE(placement, nullptr);
    // The third sentiment, 3 inches wide on a 5 x 7 card, placed on a page twice as large.
    EXPECT_EQ(dialog.GetPlacementSize().cx, 6 * kSentimentInch);
    EXPECT_NE(placement->GetObjects().front(), Collection(verses)->GetSentiments()[1].GetObjects().front())
        << "a clone is placed; the collection keeps its own";
}
