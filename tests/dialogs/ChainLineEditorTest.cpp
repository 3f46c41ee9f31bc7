// The chain line editor: the Elements page's shifts, deletes and private undo on its own copy, and the sheet
// that writes both pages into the chain on OK, refuses values outside their ranges and changes nothing on Cancel.
#include "dialogs/ChainElementsEdit.h"
#include "dialogs/DisplayListDlg.h"
#include "dialogs/DisplayListEditPlayDlg.h"
#include "dialogs/DisplayListPropSheet.h"
#include "document/DisplayList.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DCurve.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// A chain of n squares of sides 100, 200, ... so that each element can be told apart by its width.
CDisplayList ChainOfSquares(int n)
{
    CDisplayList chain;
    for (int i = 0; i < n; ++i)
        chain.AppendObject(MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 100 * (i + 1), 100 * (i + 1)))));
    return chain;
}

// The original place of each element, by its width.
std::vector<int> OrderOf(const CDisplayList& chain)
{
    // Undoes the sizing in ChainOfSquares: a width of 300 gives 300 / 100 - 1 = 2, the third
    // element.
    std::vector<int> order;
    for (const CPtr<CBaseDo>& element : chain.GetObjects())
        order.push_back(element->GetBounds().Width() / 100 - 1);
    return order;
}

// Keeps a modal hook installed for its own lifetime. The destructor puts the previous hook back,
// even when an ASSERT leaves the test early, so the object has to be a named local that outlives
// the DoModal call.
class ChainSheetHook {
public:
    explicit ChainSheetHook(CDialog::ModalHook hook) : m_previous(CDialog::SetModalHook(std::move(hook))) {}
    ~ChainSheetHook() { CDialog::SetModalHook(std::move(m_previous)); }

private:
    CDialog::ModalHook m_previous;
};

} // namespace

TEST(ChainElementsEdit, ShiftsDeletesAndTheirUndoFollowTheSelection)
{
    // Steps: s<n> scroll to n, c<n> click slot n, l shift left, r shift right, d delete, u undo, y redo.
    struct Case {
        const char* name;
        int count;
        std::string steps;
        std::vector<int> order;
        // Index of the element in the leftmost of the four slots; the selected element is first +
        // slot.
        int first;
        int slot;
        std::string enabled;   // of Shift Left, Shift Right, Delete, Undo, Redo: L R D U Y, '-' when disabled
    };
    // In "c3r" element 3 moves to place 4, which is outside slots 0 to 3, so the view scrolls to 1
    // and the selection stays in slot 3. In "s4c3dc2dc1dd" the view starts at 4 and elements 7, 6
    // and 5 are deleted from the right; element 4 is then alone on its page, and deleting it
    // brings the view back to 0. In "s9" the limit for six elements is 6 - 4 = 2.
    const Case cases[] = {
        {"one element: nothing but its own place", 1, "d", {0}, 0, 0, "-----"},
        {"six, the last selected: no shift right; left follows it", 6, "s2c3", {0, 1, 2, 3, 4, 5}, 2, 3, "L-D--"},
        {"", 6, "s2c3l", {0, 1, 2, 3, 5, 4}, 2, 2, "LRDU-"},
        {"a shift past the fourth slot scrolls one on", 6, "c3r", {0, 1, 2, 4, 3, 5}, 1, 3, "LRDU-"},
        {"a shift before the first slot scrolls one back", 6, "s2c0l", {0, 2, 1, 3, 4, 5}, 1, 0, "LRDU-"},
        {"the only element shown on the last page goes: the page before", 8, "s4c3dc2dc1dd", {0, 1, 2, 3}, 0, 0,
         "-RDU-"},
        {"a delete and its undo", 3, "c1du", {0, 1, 2}, 0, 1, "LRD-Y"},
        {"redo deletes again", 3, "c1duy", {0, 2}, 0, 1, "L-DU-"},
        {"a new step after an undo drops the redo", 3, "c1duc0r", {1, 0, 2}, 0, 1, "LRDU-"},
        {"undo past the first step does nothing", 3, "c1luuu", {0, 1, 2}, 0, 1, "LRD-Y"},
        {"a click on an empty slot keeps the selection", 2, "c1c3", {0, 1}, 0, 1, "L-D--"},
        {"a scroll is kept inside the limit", 6, "s9", {0, 1, 2, 3, 4, 5}, 2, 0, "LRD--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name[0] ? c.name : "the same, shifted left");
        // No answers are scripted, because none of these steps may put up a message; the end of
        // the loop checks that none did.
        OCScopedResponder responder({});
        const CDisplayList chain = ChainOfSquares(c.count);
        CChainElementsEdit edit(chain);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const char step = c.steps[i];
            // A digit after a letter is that step's argument, and the pre-increment consumes it so
            // that the loop goes on with the next letter. "s2c3l" is read as s with 2, c with 3
            // and l with 0; arguments have a single digit.
            const int arg = i + 1 < c.steps.size() && std::isdigit(static_cast<unsigned char>(c.steps[i + 1]))
                                ? c.steps[++i] - '0'
                                : 0;
            switch (step) {
            case 's': edit.ScrollTo(arg); break;
            case 'c': edit.SelectSlot(arg); break;
            case 'l': edit.ShiftLeft(); break;
            case 'r': edit.ShiftRight(); break;
            case 'd': edit.Delete(); break;
            case 'u': edit.Undo(); break;
            case 'y': edit.Redo(); break;
            default: FAIL() << "unknown step " << step;
            }
        }
        EXPECT_EQ(OrderOf(edit.GetList()), c.order);
        EXPECT_EQ(edit.GetFirstVisible(), c.first);
        EXPECT_EQ(edit.GetSelectedSlot(), c.slot);
        std::string enabled;
        enabled += edit.CanShiftLeft() ? 'L' : '-';
        enabled += edit.CanShiftRight() ? 'R' : '-';
        enabled += edit.CanDelete() ? 'D' : '-';
        enabled += edit.CanUndo() ? 'U' : '-';
        enabled += edit.CanRedo() ? 'Y' : '-';
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(OrderOf(chain), OrderOf(ChainOfSquares(c.count))) << "the caller's chain is untouched";
        EXPECT_TRUE(responder->Asked().empty());
    }
}

TEST(ChainElementsEdit, UndoPutsTheSameElementBackWhereItWas)
{
    const CDisplayList chain = ChainOfSquares(4);
    CChainElementsEdit edit(chain);
    edit.SelectSlot(2);
    // Held across the delete so that the object put back by Undo can be compared by identity.
    const CPtr<CBaseDo> removed = edit.GetShown(2);
    edit.Delete();
    ASSERT_EQ(edit.GetCount(), 3);
    edit.Undo();
    ASSERT_EQ(edit.GetCount(), 4);
    EXPECT_EQ(edit.GetList().GetObjects()[2], removed) << "the very object, not a copy";
    // Redo needs no new selection: it removes element 2 again, the one the undone delete had
    // taken.
    edit.Redo();
    EXPECT_EQ(OrderOf(edit.GetList()), (std::vector<int>{0, 1, 3}));

    // OK hands the caller copies in the edited order.
    CDisplayList target = ChainOfSquares(2);
    // Target's own two elements are replaced, not added to, so three remain rather than five.
    edit.WriteElementsTo(target);
    EXPECT_EQ(OrderOf(target), (std::vector<int>{0, 1, 3}));
    EXPECT_NE(target.GetObjects()[0], edit.GetList().GetObjects()[0]);
}

TEST(ChainLineEditor, OkWritesBothPagesIntoTheChain)
{
    CDisplayList chain = ChainOfSquares(3);
    CDisplayListPropSheet* running = nullptr;
    // The hook is installed before the sheet exists and so captures the pointer by reference;
    // running has to be set before DoModal, which is when the hook is called.
    const ChainSheetHook hook([&running](CDialog& dialog) {
        ASSERT_NE(running, nullptr);
        EXPECT_EQ(dialog.GetDialogWindow()->windowTitle(), QStringLiteral("Edit Chain"));
        CDisplayListDlg& options = running->GetOptionsPage();
        options.SetDlgItemText(CDisplayListDlg::kDabs, QStringLiteral("3"));
        options.SetDlgItemText(CDisplayListDlg::kScale, QStringLiteral("150"));
        options.SetDlgItemText(CDisplayListDlg::kAngle, QStringLiteral("30"));
        // The combo boxes go by position: index 2 has to arrive in the chain as OffsetAlternate,
        // and index 1 of the order box as OrderRandom.
        qobject_cast<QComboBox*>(options.GetDlgItem(CDisplayListDlg::kOffsetType))->setCurrentIndex(2);
        qobject_cast<QComboBox*>(options.GetDlgItem(CDisplayListDlg::kOrder))->setCurrentIndex(1);
        options.CheckDlgButton(CDisplayListDlg::kFollowPath, 0);
        CDisplayListEditPlayDlg& elements = running->GetElementsPage();
        auto* right = qobject_cast<QAbstractButton*>(elements.GetDlgItem(CDisplayListEditPlayDlg::kShiftRight));
        auto* remove = qobject_cast<QAbstractButton*>(elements.GetDlgItem(CDisplayListEditPlayDlg::kDelete));
        ASSERT_TRUE(right && remove);
        EXPECT_EQ(right->text(), QStringLiteral("Shift Right"));
        // The first element is the selected one, so this moves it from slot 0 to slot 1 and the
        // order becomes 1, 0, 2, which OK must then write to the chain.
        right->click();
        EXPECT_TRUE(elements.GetPane(1).IsChecked()) << "the selection follows the moved element";
        EXPECT_FALSE(elements.GetPane(0).IsChecked());
        dialog.OnOK();
    });
    CDisplayListPropSheet sheet(chain, CDisplayListPropSheet::kEditChainCaption, nullptr);
    running = &sheet;
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(chain.GetDabs(), 3);
    EXPECT_DOUBLE_EQ(chain.GetScale(), 150.0);
    EXPECT_EQ(chain.GetRotation(), 30);
    EXPECT_EQ(chain.GetOffsetType(), OrvexGDI::CChain::OffsetAlternate);
    EXPECT_EQ(chain.GetOrderType(), OrvexGDI::CChain::OrderRandom);
    EXPECT_FALSE(chain.IsFollowPath());
    EXPECT_EQ(OrderOf(chain), (std::vector<int>{1, 0, 2}));
}

TEST(ChainLineEditor, AnEntryOutsideItsRangeIsRefusedAndCancelKeepsTheChain)
{
    struct Case {
        const char* name;
        int id;
        const char* text;
    };
    const Case cases[] = {
        {"no gap", CDisplayListDlg::kGap, "0"},
        {"no dabs", CDisplayListDlg::kDabs, "0"},
        {"a negative distance", CDisplayListDlg::kDistance, "-1"},
        {"a scale past 1000 %", CDisplayListDlg::kScale, "2000"},
        {"a step of none", CDisplayListDlg::kScaleIncrement, "0"},
        {"a scale that is no number", CDisplayListDlg::kScale, "big"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDisplayList chain = ChainOfSquares(2);
        CDisplayListPropSheet* running = nullptr;
        // Made anew for each case, so the hook never refers to a sheet or chain from an earlier
        // round.
        const ChainSheetHook hook([&](CDialog& dialog) {
            CDisplayListDlg& options = running->GetOptionsPage();
            // Just this one field is changed, so a refusal can only come from its value.
            options.SetDlgItemText(c.id, QString::fromLatin1(c.text));
            // A change on the other page, which Cancel must drop too.
            if (auto* right = qobject_cast<QAbstractButton*>(
                    running->GetElementsPage().GetDlgItem(CDisplayListEditPlayDlg::kShiftRight)))
                right->click();
            // OK is refused and leaves the sheet open, so it is the Cancel after it that ends
            // DoModal. Had the value been accepted, the result would not be IDCANCEL.
            dialog.OnOK();
            dialog.OnCancel();
        });
        const OCScopedResponder responder({IDOK});
        CDisplayListPropSheet sheet(chain, CDisplayListPropSheet::kEditChainCaption, nullptr);
        running = &sheet;
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(responder->Asked().size(), 1u) << "the user is told why";
        // Both pages are covered: the settings are compared with those of a new chain, and the
        // order shows that the shift was dropped.
        EXPECT_TRUE(chain.SameSettings(ChainOfSquares(2)));
        EXPECT_EQ(OrderOf(chain), (std::vector<int>{0, 1}));
    }
}
