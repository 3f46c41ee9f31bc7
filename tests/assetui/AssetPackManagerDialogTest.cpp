// The pack manager dialog, offscreen, on a project and packs installed for the test: the pack list opens a pack,
// a click on an item puts a copy into the project's pack and announces it, a second click takes it out, Back
// returns to the list, Add Bravane leaves a preview-only first layout out, the clearing buttons ask only when
// there is something to clear, and the trail follows searches, packs and views; the search accordion's choices;
// a category's Add all items, the Clear Category caption following the type, and the advert below the column.
#include "AssetGridPacks.h"

#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/Advert.h"
#include "assetui/AssetGrid.h"
#include "assetui/AssetMipMapPreviewWindow.h"
#include "assetui/AssetPackManagerDialog.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "assetui/ManagedAssetCell.h"
#include "assetui/SearchResultsBreadcrumbItem.h"
#include "document/DocListener.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/Accordion.h"
#include "platform/ui/Breadcrumb.h"

#include "support/PreferencesSnapshot.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using OrvexUiGdi::CGridCategoryCell;

namespace {

// Records the assets-changed hints a document sends.
class PackManagerHints : public IDocListener {
public:
    // Holds plain copies of the two values, so a recorded hint stays readable after the payload
    // has gone.
    struct Hint {
        int type;
        bool reveal;
    };
    // Both the code and the payload's class must match before anything is recorded. Other updates,
    // and a null payload, for which the cast gives null, pass by. The result is 0 in every case.
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        if (code == 34)
            if (const auto* hint = dynamic_cast<const CAssetsChangedHint*>(payload))
                hints.push_back({hint->m_assetType, hint->m_reveal});
        return 0;
    }
    std::vector<Hint> hints;
};

// Gives the document one page of a normal project, the least that the dialog's tests work on.
void BuildPackManagerProject(CVantilDoc& document)
{
    CVnDocModel model(CVantilDoc::TypeNormal);
    model.SetSheetSize(CSize(720000, 720000));
    model.SetPageCount(1);
    document.InitFromDocModel(model, false);
}

// Lets queued work run until the condition holds; false when it never does within a generous bound.
bool PackManagerSettle(const std::function<bool()>& condition)
{
    // The bound is 30 seconds of real time. It is checked after the condition, so a condition that
    // already holds returns true without running any event, and one met in the last pass still
    // counts.
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Each pass handles events for at most about 10 ms, so a steady stream of queued work
        // cannot keep the condition and the deadline from being looked at.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The first cell the grid shows that the test picks.
CManagedAssetCell* FindCell(CAssetGrid& grid, const std::function<bool(CManagedAssetCell&)>& wanted)
{
    // The fill is waited for before the lock is taken, so the walk below sees the finished rows.
    // Callers can therefore search right after a step that makes the grid fill again.
    grid.WaitForFill();
    grid.ResumeThumbnails();
    CManagedAssetCell* found = nullptr;
    const AssetGridLock lock(grid);
    // The walk has no early exit: after a match the remaining rows are still visited, but the test
    // on found keeps the first one and spares the others the predicate. Rows of another class,
    // such as category headers, fail the cast and are skipped. The predicate runs while the grid
    // is locked.
    grid.GetRoot().ForEachRow([&](CGridCategoryCell& row) {
        auto* cell = dynamic_cast<CManagedAssetCell*>(&row);
        if (!found && cell && wanted(*cell))
            found = cell;
    });
    // Null when nothing matched, so callers assert before using it. The cell still belongs to the
    // grid and is handed out after the lock is released.
    return found;
}

// A left click in the middle of the cell, as the mouse gives it.
void ClickCell(CAssetGrid& grid, const CGridCategoryCell* cell)
{
    // The row's rectangle is in the grid's own coordinates, which is what the event's local
    // position needs; the global position is derived from it.
    const QPoint point = grid.GetRowRect(cell).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt reports in the buttons argument what is still held after the event. So the press
        // carries the left button in both places, while the release names it as the cause and
        // holds none.
        QMouseEvent event(type, point, grid.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack
        // and its handlers have run when the call returns.
        QCoreApplication::sendEvent(&grid, &event);
    }
}

// Presses and releases the left button at a point of a widget, as the mouse gives it.
void ClickAt(QWidget& widget, const QPoint& point)
{
    // The point is in the widget's own coordinates. This serves targets that are no cell, such as
    // a button painted inside a category row.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
}

// Sets a preference the program only reads (such as SchoolMode) straight in its field.
void SetReadOnlyPreference(const char* name, bool value)
{
    // The shared instance is changed in place, so the value outlasts the call and a test has to
    // keep the earlier preferences itself.
    CPreferences& preferences = *CPreferences::Instance();
    for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
        // The QByteArray makes this a comparison of the characters and not of two pointers. A name
        // that is not in the table changes nothing.
        if (QByteArray(key.name) != name)
            continue;
        // The key holds one of several pointers to members, one for each kind of value. The
        // visitor is compiled for each of them, and the assignment exists only where the member is
        // a bool, so naming a preference of another kind leaves it as it was.
        std::visit(
            [&preferences, value](auto field) {
                // The expression in decltype is an lvalue and yields bool&, so the reference has
                // to be stripped before the comparison with bool.
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(preferences.*field)>, bool>)
                    preferences.*field = value;
            },
            key.field);
    }
}

// Each test gets a fresh project, hint recorder and installed pack, as the test framework builds a
// new fixture for each. What outlives a fixture is the static modal hook, which TearDown therefore
// clears.
class PackManagerDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildPackManagerProject(document);
        // The recorder joins after the project is built, so updates sent during the building
        // cannot reach its list and tests can count hints from zero.
        document.AddView(&hints);
        // The pack ends up with two scraps and two layouts, each pair at indexes 0 and 1. Tests
        // rely on these counts and on the name, which comes back in origin keys such as "Dialog
        // Pack|1".
        pack = packs.Add(QStringLiteral("Dialog Pack"), AssetType::Scrap, {"a", "b"});
        pack->AddAsset(AssetType::Layout, CreateAsset(AssetType::Layout));
        pack->AddAsset(AssetType::Layout, CreateAsset(AssetType::Layout));
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order of declaration, so the recorder goes before the
        // document. Without this the document would be left with a dead listener.
        document.RemoveView(&hints);
        // The hook is static and refers to locals of the test that set it, so it must not reach
        // the next test.
        CDialog::SetModalHook({});
    }

    // Runs the dialog with the steps in place of the user, then ends it.
    void Run(const std::function<void(CAssetPackManagerDialog&)>& steps)
    {
        // Shows that the hook was reached at all; a DoModal that returned without it would
        // otherwise let a test pass with no step checked.
        bool ran = false;
        CDialog::SetModalHook([&](CDialog& dialog) {
            // The cast is unchecked and the hook stays set while the steps run, so steps given to
            // Run must not open another modal CDialog. A failed ASSERT inside the steps leaves
            // just the steps: ran is still set and the dialog is still ended.
            steps(static_cast<CAssetPackManagerDialog&>(dialog));
            ran = true;
            dialog.EndDialog(IDOK);
        });
        CAssetPackManagerDialog dialog(&document);
        dialog.DoModal();
        EXPECT_TRUE(ran);
    }

    // Expects the dialog to be listing packs. A failed ASSERT returns from this helper alone, and
    // the caller's steps go on.
    void OpenOurPack(CAssetPackManagerDialog& dialog)
    {
        CAssetGrid& grid = *dialog.GetAssetGrid();
        CManagedAssetCell* packCell = FindCell(grid, [this](CManagedAssetCell& cell) {
            // A negative type marks the tile that stands for a whole pack; the cells of single
            // items carry a type such as 1. Both conditions together pick our pack's tile and not
            // one of its items.
            return cell.GetAssetType() < 0 && cell.GetPack() == pack;
        });
        ASSERT_TRUE(packCell);
        ClickCell(grid, packCell);
        // The opening may be finished by queued work, so events are run until the dialog names the
        // pack as opened.
        ASSERT_TRUE(PackManagerSettle([&] { return dialog.GetOpenedPack() == pack; }));
    }

    CVantilDoc document;
    PackManagerHints hints;
    InstalledGridPacks packs;
    // Set in SetUp from what Add returns. The fixture does not delete it.
    AssetPack* pack = nullptr;
};

} // namespace

// Walks through one visit to a pack. The trail goes from one place to two on opening and back to
// one on Back, while the project's pack goes from no scrap to one and back to none.
TEST_F(PackManagerDialogTest, PackOpensAndAClickAddsThenRemovesACopyOfTheItem)
{
    DocumentAssetPack* own = GetDocumentAssetPack(document);
    ASSERT_TRUE(own);
    Run([&](CAssetPackManagerDialog& dialog) {
        EXPECT_TRUE(dialog.IsListingPacks());
        OpenOurPack(dialog);
        EXPECT_EQ(dialog.GetTrail()->GetItemCount(), 2);
        EXPECT_EQ(dialog.GetCurrentAssetType(), -1) << "an open pack shows every type";
        CAssetGrid& grid = *dialog.GetAssetGrid();
        CManagedAssetCell* second = FindCell(grid, [](CManagedAssetCell& cell) {
            // Type 1 is the scrap type as a number, and index 1 is the second scrap. Taking the
            // second shows that the item's own index is used and not simply the first one.
            return cell.GetAssetType() == 1 && cell.GetIndex() == 1;
        });
        ASSERT_TRUE(second);

        ClickCell(grid, second);
        ASSERT_EQ(own->GetAssetCount(AssetType::Scrap), 1u);
        // The origin key is the pack's name, a bar and the index in that pack. The copy stands at
        // index 0 in the project's pack, yet its key ends in 1, the place it was taken from.
        EXPECT_EQ(own->GetAsset(AssetType::Scrap, 0, false)->GetOriginKey(), QStringLiteral("Dialog Pack|1"));
        EXPECT_TRUE(second->IsSelected());
        // Exactly one hint also means that opening the dialog and the pack announced nothing.
        ASSERT_EQ(hints.hints.size(), 1u);
        EXPECT_EQ(hints.hints[0].type, 1);
        EXPECT_TRUE(hints.hints[0].reveal);

        // The same cell is used again, so the click works as a switch: it takes the copy out,
        // clears the mark and sends a second hint.
        ClickCell(grid, second);
        EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 0u);
        EXPECT_FALSE(second->IsSelected());
        EXPECT_EQ(hints.hints.size(), 2u);

        // The button is found by its object name, so renaming it in the dialog would make this
        // null.
        auto* back = dialog.GetDialogWindow()->findChild<QPushButton*>(QStringLiteral("back"));
        ASSERT_TRUE(back);
        // isHidden tells whether the button itself was hidden, whatever the state of its window;
        // isVisible would also depend on every parent being shown.
        EXPECT_FALSE(back->isHidden());
        back->click();
        EXPECT_EQ(dialog.GetTrail()->GetItemCount(), 1);
        EXPECT_EQ(dialog.GetOpenedPack(), nullptr);
        EXPECT_TRUE(dialog.IsListingPacks());
    });
}

TEST_F(PackManagerDialogTest, ItemsAlreadyInTheProjectShowChosen)
{
    DocumentAssetPack* own = GetDocumentAssetPack(document);
    // The copy is made before the dialog exists, so the mark on the cell has to come from what the
    // project's pack holds and not from a click.
    ASSERT_TRUE(own->AddPackAssetCopy(QStringLiteral("Dialog Pack"), UsedAssetKind::Scrap, 0));
    Run([&](CAssetPackManagerDialog& dialog) {
        OpenOurPack(dialog);
        CAssetGrid& grid = *dialog.GetAssetGrid();
        // Searches anew on each call and so waits for the fill each time.
        const auto scrap = [&grid](int index) {
            return FindCell(grid, [index](CManagedAssetCell& cell) {
                return cell.GetAssetType() == 1 && cell.GetIndex() == index;
            });
        };
        // Both cells must be there before the lines below use them, since a search without a match
        // gives null.
        ASSERT_TRUE(scrap(0) && scrap(1));
        EXPECT_TRUE(scrap(0)->IsSelected());
        EXPECT_FALSE(scrap(1)->IsSelected());
    });
}

TEST_F(PackManagerDialogTest, AddBravaneLeavesAPreviewOnlyFirstLayoutOutAndKeepsTheProjectsOwn)
{
    // Marks the layout at index 0 as a mere preview; the one at index 1 remains an ordinary item.
    pack->SetExcludeFirstLayout(true);
    AssetPack* other = packs.Add(QStringLiteral("Dialog Other"), AssetType::Layout, {"own"});
    DocumentAssetPack* own = GetDocumentAssetPack(document);
    // Puts a layout from another pack into the project first, so the test can tell adding from
    // replacing.
    ASSERT_TRUE(own->AddPackAssetCopy(QStringLiteral("Dialog Other"), UsedAssetKind::Layout, 0));
    ASSERT_TRUE(other);
    Run([&](CAssetPackManagerDialog& dialog) {
        OpenOurPack(dialog);
        dialog.OnAddPack();
    });
    // One layout was there, and the pack offers two of which the first is left out: 1 + 2 - 1 = 2.
    // The earlier layout keeps index 0 and the new one follows it.
    ASSERT_EQ(own->GetAssetCount(AssetType::Layout), 2u);
    EXPECT_EQ(own->GetAsset(AssetType::Layout, 0, false)->GetOriginKey(), QStringLiteral("Dialog Other|0"));
    // The key ends in 1 although this is the first layout taken from the pack, because leaving one
    // out does not renumber the rest.
    EXPECT_EQ(own->GetAsset(AssetType::Layout, 1, false)->GetOriginKey(), QStringLiteral("Dialog Pack|1"));
    EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 2u);
    ASSERT_FALSE(hints.hints.empty());
    // Adding a whole pack touches several types, so the last hint names all of them and no single
    // one.
    EXPECT_EQ(hints.hints.back().type, static_cast<int>(AssetType::All));
}

TEST_F(PackManagerDialogTest, ClearingAsksOnlyWhenThereIsSomethingToClear)
{
    DocumentAssetPack* own = GetDocumentAssetPack(document);
    // The answers are used in order: No and Yes for the two askings of Clear All, then Yes for
    // Clear Category. The first two calls below ask nothing and so use none of them.
    OCScopedResponder answers({IDNO, IDYES, IDYES});
    Run([&](CAssetPackManagerDialog& dialog) {
        dialog.OnClearAll();
        dialog.OnClearCategory();
        EXPECT_TRUE(answers->Asked().empty()) << "an empty project pack is not asked about";

        ASSERT_TRUE(own->AddPackAssetCopy(QStringLiteral("Dialog Pack"), UsedAssetKind::Scrap, 0));
        dialog.OnClearAll();
        EXPECT_EQ(answers->Asked().size(), 1u);
        EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 1u) << "No keeps the items";
        dialog.OnClearAll();
        EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 0u);

        // Fills the pack again, since Clear Category asks nothing when there is nothing to clear.
        ASSERT_TRUE(own->AddPackAssetCopy(QStringLiteral("Dialog Pack"), UsedAssetKind::Scrap, 1));
        dialog.SelectView(CAssetPackManagerDialog::kViewMyItems);
        // The view and the type decide what Clear Category works on, so both are chosen before the
        // call.
        dialog.SelectAssetType(1);
        dialog.OnClearCategory();
        EXPECT_EQ(answers->Asked().size(), 3u);
        EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 0u);
    });
}

// Follows one dialog through a search, a pack, a period and another view. Each part starts from
// the state the one before it left, so the order of the steps matters.
TEST_F(PackManagerDialogTest, TrailFollowsSearchesPacksAndViews)
{
    Run([&](CAssetPackManagerDialog& dialog) {
        CAssetPackSearchAccordion& accordion = *dialog.GetAccordion();
        // The words fill the pane in this order, Lace in row 0 and Denim in row 1, so item(1)
        // below is Denim.
        accordion.SetWords(CAssetPackSearchAccordion::kCategories, {QStringLiteral("Lace"), QStringLiteral("Denim")});
        auto* edit = dialog.GetDialogWindow()->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
        ASSERT_TRUE(edit);
        // Asks the trail anew on each call, because a step may replace its last item and leave an
        // earlier pointer dangling.
        const auto lastLabel = [&dialog] { return dialog.GetTrail()->GetLastItem()->text; };

        // Words picked in the accordion label the search with themselves; typed text and Return say "Search Results".
        accordion.GetList(CAssetPackSearchAccordion::kCategories)->item(1)->setSelected(true);
        // Two places: the root of the view and the search.
        EXPECT_EQ(dialog.GetTrail()->GetItemCount(), 2);
        EXPECT_EQ(lastLabel(), QStringLiteral("Denim"));
        edit->setText(QStringLiteral("dialog"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        EXPECT_EQ(dialog.GetTrail()->GetItemCount(), 2) << "one search item, replaced";
        EXPECT_EQ(lastLabel(), QStringLiteral("Search Results"));
        // The typed text comes first and the chosen words follow after a space: "dialog" and
        // "Denim" give "dialog Denim".
        EXPECT_EQ(dialog.GetSearchText(), QStringLiteral("dialog Denim"));
        const auto* search = dynamic_cast<const CSearchResultsBreadcrumbItem*>(dialog.GetTrail()->GetLastItem());
        ASSERT_TRUE(search);
        EXPECT_EQ(search->GetSearchText(), QStringLiteral("dialog Denim"));
        // The caption is the fixed "Search Results" while the item remembers "dialog Denim", so
        // the caption does not stand for the text.
        EXPECT_FALSE(search->IsCaptionText());

        // Opening a pack drops the search and its words; Back returns to the list.
        accordion.ClearPane(CAssetPackSearchAccordion::kCategories);
        edit->setText(QStringLiteral("dialog"));
        QCoreApplication::sendEvent(edit, &enter);
        OpenOurPack(dialog);
        // Still two places, not three: the pack takes the place of the search instead of following
        // it.
        EXPECT_EQ(dialog.GetTrail()->GetItemCount(), 2);
        EXPECT_EQ(lastLabel(), QStringLiteral("Dialog Pack"));
        EXPECT_TRUE(edit->text().isEmpty());

        // A period alone narrows the grid without a search place.
        accordion.GetList(CAssetPackSearchAccordion::kHistory)->item(8)->setSelected(true);
        // The row in the history list is the filter's value, so row 8 gives 8, and the grid must
        // hold the same number.
        EXPECT_EQ(accordion.GetDateFilter(), 8);
        EXPECT_EQ(dialog.GetAssetGrid()->GetDateFilter(), 8);
        EXPECT_EQ(lastLabel(), QStringLiteral("Dialog Pack"));

        // Another view and back: the pack list again, not the pack.
        dialog.SelectView(CAssetPackManagerDialog::kViewMyItems);
        // This view has a trail of its own with one place, and starts on type 1 without a choice
        // having been made.
        EXPECT_EQ(dialog.GetTrail()->GetItemCount(), 1);
        EXPECT_EQ(dialog.GetAssetGrid()->GetAssetType(), 1);
        dialog.SelectView(CAssetPackManagerDialog::kViewPacks);
        EXPECT_EQ(dialog.GetTrail()->GetItemCount(), 1);
        EXPECT_TRUE(dialog.IsListingPacks());
        // The period was 8 before the change of view; it does not carry over to the pack list.
        EXPECT_EQ(accordion.GetDateFilter(), 0);
    });
}

// Drives the accordion without a dialog, with the two callbacks recorded, to show how choices in
// several panes join into one search text.
TEST(AssetPackSearchAccordion, ChoicesBecomeSearchWordsAndHeaderTexts)
{
    CAssetPackSearchAccordion accordion;
    accordion.SetWords(CAssetPackSearchAccordion::kCategories, {QStringLiteral("Lace"), QStringLiteral("Roses")});
    accordion.SetWords(CAssetPackSearchAccordion::kColours, {QStringLiteral("Red")});
    accordion.SetWords(CAssetPackSearchAccordion::kStyles, {QStringLiteral("Vintage")});
    // One entry for each call, so both the number of announcements and their contents can be
    // checked.
    std::vector<QStringList> categories;
    std::vector<int> periods;
    accordion.onCategoriesChanged = [&](const QStringList& words) { categories.push_back(words); };
    accordion.onDateFilterChanged = [&](int value) { periods.push_back(value); };

    struct Step {
        CAssetPackSearchAccordion::Pane pane;
        int row;
        const char* terms;
    };
    // The choices add up from step to step. Styles is picked first, yet its word stays last: words
    // are joined by pane, categories, colours, styles, and by row within a pane. So Lace, picked
    // after Roses, comes before it.
    const Step steps[] = {
        {CAssetPackSearchAccordion::kStyles, 0, "Vintage"},
        {CAssetPackSearchAccordion::kCategories, 1, "Roses Vintage"},
        {CAssetPackSearchAccordion::kColours, 0, "Roses Red Vintage"},
        {CAssetPackSearchAccordion::kCategories, 0, "Lace Roses Red Vintage"},
    };
    for (const Step& step : steps) {
        accordion.GetList(step.pane)->item(step.row)->setSelected(true);
        EXPECT_EQ(accordion.GetSearchTerms(), QString::fromLatin1(step.terms));
    }
    // Two announcements for four steps, as only the second and fourth touch categories. Each
    // carries the pane's whole choice and not just the new word.
    EXPECT_EQ(categories, (std::vector<QStringList>{{QStringLiteral("Roses")},
                                                    {QStringLiteral("Lace"), QStringLiteral("Roses")}}));
    // The header joins the words with a bare comma, while the search text uses spaces.
    EXPECT_EQ(accordion.GetHeader(CAssetPackSearchAccordion::kCategories)->GetFilterText(), QStringLiteral("Lace,Roses"));

    // The header's button empties its own pane alone: Red and Vintage stay, and listeners get an
    // empty list.
    accordion.GetHeader(CAssetPackSearchAccordion::kCategories)->GetRemoveFilterButton()->click();
    EXPECT_EQ(accordion.GetSearchTerms(), QStringLiteral("Red Vintage"));
    EXPECT_EQ(categories.back(), QStringList());

    accordion.GetList(CAssetPackSearchAccordion::kHistory)->item(3)->setSelected(true);
    EXPECT_EQ(periods, std::vector<int>{3});
    EXPECT_EQ(accordion.GetHeader(CAssetPackSearchAccordion::kHistory)->GetFilterText(), QStringLiteral("Last Month"));

    // The count is taken after all the choices, so anything that Reset announced would show as a
    // difference.
    const size_t heard = categories.size();
    accordion.Reset();
    EXPECT_EQ(accordion.GetSearchTerms(), QString());
    EXPECT_EQ(accordion.GetDateFilter(), 0);
    EXPECT_EQ(categories.size(), heard) << "a reset is not announced";
    EXPECT_EQ(periods.size(), 1u);
}

TEST(AssetPackSearchAccordion, AHeaderShowsItsChoiceInBracketsAndShortensOnlyTheChoice)
{
    OrvexUiGdi::CAccordionHeader header(QStringLiteral("Categories"));
    // 400 pixels leave room for the whole text, so the first check sees it uncut.
    header.resize(400, OrvexUiGdi::CAccordion::kHeaderHeight);
    // Qt holds back resize events for a widget that is not shown. Once shown, the narrower size
    // set further down reaches the header at once.
    header.show();
    header.SetFilterText(QStringLiteral("Lace,Roses"));
    const QPushButton* title = header.GetTitleButton();
    EXPECT_EQ(title->text(), QStringLiteral("Categories (Lace,Roses)"));

    header.SetFilterText(QStringLiteral("Seasons\\Winter\\Snow\\Deep Drifts\\Everywhere Around"));
    // At 170 pixels the long choice no longer fits. The name, both brackets and the end of the
    // text must survive, so the cut has to fall inside the brackets.
    header.resize(170, OrvexUiGdi::CAccordion::kHeaderHeight);
    const QString shown = title->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Categories ("))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(")"))) << shown.toStdString();
    // U+2026 is the single ellipsis character, not three periods.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << "the choice is shortened: " << shown.toStdString();
    // The width is measured in bold, so the shortened text has to fit in bold as well.
    QFont bold = title->font();
    bold.setBold(true);
    EXPECT_LE(QFontMetrics(bold).horizontalAdvance(shown), title->width());

    // Without a choice the brackets go too, and no empty pair is left behind.
    header.SetFilterText(QString());
    EXPECT_EQ(title->text(), QStringLiteral("Categories"));
}

// Resting on an item grows its preview; a click on the preview chooses the item as a click on the cell does.
TEST_F(PackManagerDialogTest, RestingOnAnItemGrowsAPreviewWhoseClickChoosesIt)
{
    DocumentAssetPack* own = GetDocumentAssetPack(document);
    ASSERT_TRUE(own);
    {
        QImage picture(200, 100, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        picture.fill(Qt::blue);
        // The pack is locked while its item is changed. The inner braces release the lock before
        // the dialog runs and reads the pack.
        const AssetPackLock lock(pack);
        pack->GetAsset(AssetType::Scrap, 0, false)->SetPreview(OrvexGDI::CLtBitmap::FromImage(picture));
    }
    Run([&](CAssetPackManagerDialog& dialog) {
        OpenOurPack(dialog);
        CAssetGrid& grid = *dialog.GetAssetGrid();
        CManagedAssetCell* first = FindCell(grid, [](CManagedAssetCell& cell) {
            return cell.GetAssetType() == 1 && cell.GetIndex() == 0;
        });
        ASSERT_TRUE(first);
        const QRect cell = grid.GetRowRect(first);
        // The cursor has left the cell by the time the rest is noticed: nothing opens.
        EXPECT_EQ(dialog.OnCellHovered(first, grid.mapToGlobal(cell.bottomRight() + QPoint(5, 5))), nullptr);

        // The window may delete itself when it closes. QPointer turns null in that case, where a
        // plain pointer would dangle in the check after the click.
        QPointer<AssetMipMapPreviewWindow> preview = dialog.OnCellHovered(first, grid.mapToGlobal(cell.center()));
        ASSERT_TRUE(preview);
        // The preview starts exactly over the cell: the corner is moved to screen coordinates and
        // the size stays the same.
        EXPECT_EQ(preview->GetStartRect(), QRect(grid.mapToGlobal(cell.topLeft()), cell.size()));
        EXPECT_FALSE(preview->GetCaption().isEmpty());
        // Called by hand, so the target size can be checked without waiting for time to pass.
        preview->Tick();
        EXPECT_FALSE(preview->GetTargetSize().isEmpty());
        // boundedTo takes the smaller value on each side, so the size equals itself only when
        // neither side is over 256. A size of 300 by 150 would become 256 by 150 and fail.
        EXPECT_EQ(preview->GetTargetSize().boundedTo(QSize(256, 256)), preview->GetTargetSize());

        const QPointF local(20, 40);
        // A release with no press before it is enough here, as the cursor already rests over the
        // preview when it grows.
        QMouseEvent release(QEvent::MouseButtonRelease, local, preview->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(preview, &release);
        // Passes whether the window was deleted or merely hidden.
        EXPECT_FALSE(preview && preview->isVisible());
        ASSERT_EQ(own->GetAssetCount(AssetType::Scrap), 1u);
        EXPECT_EQ(own->GetAsset(AssetType::Scrap, 0, false)->GetOriginKey(), QStringLiteral("Dialog Pack|0"));
        EXPECT_TRUE(first->IsSelected());
    });
}

// A trail kept aside (as each view keeps its own) holds copies of the items' own kinds, with what they remember.
TEST(PackManagerTrail, KeptTrailsCopySearchItemsWithTheirText)
{
    OrvexUiGdi::CBreadcrumb trail;
    trail.AddItem(QStringLiteral("All Bravanes"), 1);
    // The true and the 3 come back below as IsCaptionText and kind. Here the caption is the
    // searched text itself, unlike the fixed "Search Results".
    trail.AddItem(std::make_unique<CSearchResultsBreadcrumbItem>(QStringLiteral("red ro"), true, 3,
                                                                 QStringLiteral("red ro")));
    const OrvexUiGdi::CBreadcrumb::Items kept = trail.CloneItems();
    // Emptying the trail first shows that the kept items do not depend on the ones it held.
    trail.RemoveAll();
    // A second copy is handed over, so the kept set stays whole and could be used again.
    trail.SetItems(OrvexUiGdi::CBreadcrumb::CloneAll(kept));
    ASSERT_EQ(trail.GetItemCount(), 2);
    EXPECT_EQ(trail.GetTrailText(), QStringLiteral("All Bravanes > red ro"));
    // The plain item must stay plain; copying must not turn it into a search item.
    EXPECT_EQ(dynamic_cast<const CSearchResultsBreadcrumbItem*>(trail.GetItem(0)), nullptr);
    const auto* search = dynamic_cast<const CSearchResultsBreadcrumbItem*>(trail.GetItem(1));
    ASSERT_TRUE(search);
    // Different addresses show that the trail received a copy and not the kept item itself.
    EXPECT_NE(search, kept[1].get());
    EXPECT_EQ(search->GetSearchText(), QStringLiteral("red ro"));
    EXPECT_TRUE(search->IsCaptionText());
    EXPECT_EQ(search->kind, 3);
}

TEST_F(PackManagerDialogTest, AddAllItemsChoosesEveryItemOfItsCategoryThatTheProjectLacks)
{
    DocumentAssetPack* own = GetDocumentAssetPack(document);
    // One of the two scraps is held from the start, so the button has exactly one left to add.
    ASSERT_TRUE(own->AddPackAssetCopy(QStringLiteral("Dialog Pack"), UsedAssetKind::Scrap, 0));
    Run([&](CAssetPackManagerDialog& dialog) {
        OpenOurPack(dialog);
        CAssetGrid& grid = *dialog.GetAssetGrid();
        // The predicate matches nothing and the result is dropped; the call is made for its wait
        // until the grid is filled.
        FindCell(grid, [](CManagedAssetCell&) { return false; });
        OrvexUiGdi::CGridCategoryInfo* scraps = grid.FindCategory(GetAssetTypePluralName(AssetType::Scrap));
        ASSERT_TRUE(scraps);
        // The rectangles are worked out once and serve both presses below, which relies on the
        // category's row staying where it is.
        const auto buttons = grid.GetButtonRects(scraps, grid.GetRowRect(scraps));
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons[0].first.id, CAssetGrid::kButtonAddAll);
        EXPECT_EQ(buttons[0].first.toolTip, QStringLiteral("Add all items"));

        // The first press adds the missing scrap, from 1 to 2. The second finds both held and
        // leaves 2. Unlike a click on a cell, the button does not take items out again.
        for (int press = 0; press < 2; ++press) {
            SCOPED_TRACE(press == 0 ? "one of two held" : "both held");
            ClickAt(grid, buttons[0].second.center());
            EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 2u) << "each item once";
            EXPECT_EQ(own->GetAssetCount(AssetType::Layout), 0u) << "another category's items stay out";
            ASSERT_FALSE(hints.hints.empty());
            EXPECT_EQ(hints.hints.back().type, static_cast<int>(AssetType::Scrap));
            // Locked for the walk over the cells and released at the end of each pass, before the
            // next press.
            const AssetGridLock lock(grid);
            for (int i = 0; i < scraps->GetCount(); ++i)
                EXPECT_TRUE(scraps->GetAt(i)->IsSelected());
        }
        // One hint for each press. The copy made before the dialog opened is not among them, so
        // AddPackAssetCopy itself announces nothing.
        EXPECT_EQ(hints.hints.size(), 2u) << "announced even when nothing was missing";
        EXPECT_EQ(own->GetAsset(AssetType::Scrap, 1, false)->GetOriginKey(), QStringLiteral("Dialog Pack|1"));
    });
}

TEST_F(PackManagerDialogTest, ClearCategoryIsCaptionedWithTheChosenType)
{
    struct Case {
        AssetType type;
        const char* caption;
    };
    // The last caption does not follow the type's name in code: Scrap is shown as Embellishments.
    // It also stands last because the view starts on that type, so the caption has to change back
    // to it.
    const Case cases[] = {
        {AssetType::Letter, "Clear Letters"},
        {AssetType::Brush, "Clear Brushes"},
        {AssetType::Stencil, "Clear Stencils"},
        {AssetType::Scrap, "Clear Embellishments"},
    };
    Run([&](CAssetPackManagerDialog& dialog) {
        dialog.SelectView(CAssetPackManagerDialog::kViewMyItems);
        auto* clear = dialog.GetDialogWindow()->findChild<QPushButton*>(QStringLiteral("clearCategory"));
        ASSERT_TRUE(clear);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.caption);
            dialog.SelectAssetType(static_cast<int>(c.type));
            EXPECT_EQ(dialog.GetCurrentAssetType(), static_cast<int>(c.type));
            EXPECT_EQ(clear->text(), QString::fromLatin1(c.caption));
        }
    });
}

TEST_F(PackManagerDialogTest, TheAdvertStandsBelowTheSearchWordsUnlessSchoolModeIsOn)
{
    // Declared outside the loop, so it lives across both passes, each of which writes to the
    // shared preferences.
    const PreferencesSnapshot kept;
    for (const bool school : {false, true}) {
        SCOPED_TRACE(school ? "school mode" : "at home");
        // Set before Run, which builds a new dialog in each pass, so the dialog meets the value
        // from its construction on.
        SetReadOnlyPreference("SchoolMode", school);
        Run([&](CAssetPackManagerDialog& dialog) {
            CAdvert* advert = dialog.GetAdvert();
            ASSERT_TRUE(advert);
            const QRect accordion = dialog.GetAccordion()->geometry();
            const QRect grid = dialog.GetAssetGrid()->geometry();
            EXPECT_EQ(advert->isHidden(), school);
            if (school) {
                EXPECT_EQ(accordion.bottom(), grid.bottom()) << "the search words reach down to the bottom";
                // Leaves just these steps; Run still ends the dialog. The checks below concern an
                // advert that is shown.
                return;
            }
            EXPECT_FALSE(advert->GetPicture().isNull());
            EXPECT_EQ(advert->geometry().height(), 200);
            EXPECT_EQ(advert->geometry().bottom(), grid.bottom());
            EXPECT_EQ(advert->geometry().left(), accordion.left());
            // From top to bottom the column holds the search words and then the advert, which ends
            // level with the grid.
            EXPECT_LT(accordion.bottom(), advert->geometry().top());
            // The picture is painted from the panel's corner.
            const QImage shown = advert->grab().toImage();
            // Comparing the same coordinates in both images works because the picture is drawn
            // unscaled from the corner and the grabbed image has one pixel for each unit.
            EXPECT_EQ(shown.pixelColor(20, 20), advert->GetPicture().pixelColor(20, 20));
        });
    }
}

TEST_F(PackManagerDialogTest, OpenedFromAPaneItShowsTheProjectsItemsOfThatTypeBesideTheTypeList)
{
    bool ran = false;
    // Sets its own hook in place of Run, because the initial type and view have to be given
    // between construction and DoModal. Here a failed ASSERT leaves the hook before ran is set, so
    // the check at the end reports it too.
    CDialog::SetModalHook([&](CDialog& shown) {
        auto& dialog = static_cast<CAssetPackManagerDialog&>(shown);
        EXPECT_EQ(dialog.GetView(), CAssetPackManagerDialog::kViewMyItems);
        EXPECT_EQ(dialog.GetCurrentAssetType(), static_cast<int>(AssetType::Frame));
        const auto* types = dialog.GetDialogWindow()->findChild<QWidget*>(QStringLiteral("assetTypes"));
        ASSERT_TRUE(types);
        EXPECT_FALSE(types->isHidden());
        // The list of types keeps its own room left of the items; the items never cover it.
        const QRect items = dialog.GetAssetGrid()->geometry();
        EXPECT_GT(types->geometry().width(), 0);
        // Strictly less, so the two rectangles share no column of pixels.
        EXPECT_LT(types->geometry().right(), items.left());
        EXPECT_EQ(types->geometry().top(), items.top());
        ran = true;
        shown.EndDialog(IDOK);
    });
    CAssetPackManagerDialog dialog(&document);
    dialog.InitialAssetType = static_cast<int>(AssetType::Frame);
    dialog.InitialView = CAssetPackManagerDialog::kViewMyItems;
    dialog.DoModal();
    EXPECT_TRUE(ran);
}

TEST_F(PackManagerDialogTest, TheDescriptionBesideBackKeepsAllItsWords)
{
    Run([&](CAssetPackManagerDialog& dialog) {
        QWidget* window = dialog.GetDialogWindow();
        auto* description = window->findChild<QLabel*>(QStringLiteral("description"));
        auto* back = window->findChild<QPushButton*>(QStringLiteral("back"));
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
        ASSERT_TRUE(description && back && edit);
        // A search on the pack list brings Back beside the list's description; an open pack, beside the items'.
        edit->setText(QStringLiteral("dialog"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        // Reads the label's text and place on each call, so the same checks serve both
        // descriptions.
        const auto expectWhole = [&](const char* place) {
            SCOPED_TRACE(place);
            EXPECT_FALSE(back->isHidden());
            const QRect room = description->geometry();
            EXPECT_GT(room.left(), back->geometry().right());
            // Measures the text wrapped to the label's width with 10000 pixels of height, in
            // effect no limit. A result taller than the label means that lines are cut off.
            const QRect needed = description->fontMetrics().boundingRect(
                QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, description->text());
            EXPECT_LE(needed.height(), room.height()) << "the description is cut";
            EXPECT_LT(room.bottom(), dialog.GetAssetGrid()->geometry().top());
            // The field's corner is mapped to the window first, so the comparison holds even if
            // the field sits inside another widget.
            EXPECT_LT(room.right(), edit->mapTo(window, QPoint(0, 0)).x());
        };
        expectWhole("pack list");
        OpenOurPack(dialog);
        expectWhole("open pack");
    });
}
