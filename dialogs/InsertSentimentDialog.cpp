/*
 * Lets the user browse sentiment collections in a tree, delete entries and choose one to place.
 * Selecting a node runs ShowNode, which loads its collection into the grid; from then on the
 * grid's selected index is the index into that collection, so each removal is followed by a
 * refill. OnOK turns the chosen sentiment into a placement and a scaled size, and the caller
 * collects the placement with TakePlacement.
 */
#include "dialogs/InsertSentimentDialog.h"

#include "decor/sentiment/Sentiment.h"
#include "decor/sentiment/SentimentCollection.h"
#include "dialogs/SentimentGrid.h"
#include "dialogs/SentimentMessages.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "objects/BaseDo.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/ui/WinHelp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTreeWidget>

#include <cmath>

namespace {

constexpr unsigned kIdsDeleteSentiment = 3206;
constexpr unsigned kIdsChooseSentiment = 3207;

// Where the dialog last stood, while the program runs.
QRect& InsertSentimentSavedRect()
{
    static QRect rect;
    return rect;
}

} // namespace

CInsertSentimentDialog::CInsertSentimentDialog(const CSpread* spread, QWidget* parent)
    : OUIResizeDlg(IDD, parent), m_spread(spread)
{
}

CInsertSentimentDialog::~CInsertSentimentDialog() = default;

SentimentCollection* CInsertSentimentDialog::GetCollection() const
{
    // Null both when no node is chosen and when the node's collection is of another kind, so each
    // caller tests the result.
    return dynamic_cast<SentimentCollection*>(m_collection.get());
}

BOOL CInsertSentimentDialog::OnInitDialog()
{
    OUIResizeDlg::OnInitDialog();
    QWidget* window = GetDialogWindow();
    window->setWindowIcon(QApplication::windowIcon());
    m_grid = new CSentimentGrid;
    // If the placeholder cannot be replaced, the window still becomes the grid's parent and
    // deletes it.
    if (!m_grid->CreateFromStatic(window, kGridId))
        m_grid->setParent(window);
    m_grid->setObjectName(QStringLiteral("sentiments"));
    m_tree.Attach(qobject_cast<QTreeWidget*>(GetDlgItem(kTreeId)));
    m_tree.SetShowBase(true, SentimentMessages::BaseName());
    // Connected before Fill, so that a node selected during the filling is shown too. The grid has
    // to exist by then, because ShowNode returns at once without it.
    m_tree.OnNodeSelected([this](OCConfigurableCollectionNode* node) { ShowNode(node); });
    m_tree.Fill();
    if (auto* remove = qobject_cast<QAbstractButton*>(GetDlgItem(kDeleteButton)))
        QObject::connect(remove, &QAbstractButton::clicked, remove, [this] { DeleteSelected(); });
    m_grid->SetNotifyHandler([this](int code, OrvexUiGdi::CGridCategoryCell*, QPoint) -> long {
        if (code == OrvexUiGdi::CGridCategoryCtrl::kNotifySelectionChanged)
            updateDeleteButton();
        return 0;
    });
    // The grid's handler was set after the tree was filled, so the button's first state has to be
    // worked out here.
    updateDeleteButton();
    if (auto* help = qobject_cast<QAbstractButton*>(GetDlgItem(kHelpButton)))
        QObject::connect(help, &QAbstractButton::clicked, help, [this] { OnHelp(); });
    RzInit(window);
    RzAddWidget(m_grid, kWiden | kHeighten);
    RzAddControl(kTreeId, kHeighten);
    RzAddControl(kDeleteButton, kMoveDown);
    RzAddControl(kHelpButton, kMoveDown);
    RzAddControl(IDOK, kMoveRight | kMoveDown);
    RzAddControl(IDCANCEL, kMoveRight | kMoveDown);
    RzLoadPosition(InsertSentimentSavedRect());
    return TRUE;
}

void CInsertSentimentDialog::ShowNode(OCConfigurableCollectionNode* node)
{
    if (!m_grid)
        return;
    // Emptied before m_collection changes, so the grid never shows entries of a collection the
    // dialog has let go.
    m_grid->Clear();
    m_collection = node ? node->GetCollection() : nullptr;
    SentimentCollection* collection = GetCollection();
    // Covers the return just below; the call after Fill is needed again because filling can change
    // the selection.
    updateDeleteButton();
    if (!collection)
        return;
    const bool read = collection->Load();
    // Filled even when reading failed, so the entries that could be read stay usable; the message
    // comes after them.
    m_grid->Fill(collection);
    updateDeleteButton();
    // An empty new collection reads fine; a damaged one says so once.
    if (!read || collection->GetSkippedCount() > 0)
        OCMessageBox(SentimentMessages::Unreadable());
}

bool CInsertSentimentDialog::DeleteSelected()
{
    SentimentCollection* collection = GetCollection();
    const int index = m_grid ? m_grid->GetSelectedIndex() : -1;
    if (!collection || index < 0)
        return false;
    if (OCMessageBox(LoadResString(kIdsDeleteSentiment), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The index was taken before the question was shown, so it is checked again before it is used.
    if (index >= collection->GetCount())
        return false;
    const Sentiment removed = collection->GetSentiments()[size_t(index)];
    collection->RemoveAt(index);
    if (!collection->Save()) {
        // The file still holds it: so does the collection.
        collection->Load();
        OCMessageBox(SentimentMessages::SaveFailed());
    }
    // Every entry behind the removed one has moved down by one: after removing index 2, the old 3
    // is the new 2. The refill brings the grid back in step, also after a failed save.
    m_grid->Fill(collection);
    updateDeleteButton();
    return true;
}

// Delete acts on the chosen sentiment; with none chosen the button would do nothing.
void CInsertSentimentDialog::updateDeleteButton()
{
    if (QWidget* remove = GetDlgItem(kDeleteButton))
        remove->setEnabled(GetCollection() && m_grid && m_grid->GetSelectedIndex() >= 0);
}

void CInsertSentimentDialog::OnOK()
{
    SentimentCollection* collection = GetCollection();
    const int index = m_grid ? m_grid->GetSelectedIndex() : -1;
    // Nothing usable is chosen: the user is told and the dialog stays open.
    if (!collection || index < 0 || index >= collection->GetCount()) {
        OCMessageBox(LoadResString(kIdsChooseSentiment));
        return;
    }
    const Sentiment& sentiment = collection->GetSentiments()[size_t(index)];
    // The scale comes from the spread rectangle kept with the sentiment and the pages of the
    // current spread; without a spread an empty rectangle is passed.
    const double scale = SentimentInsertScale(sentiment.GetSpreadRect(), m_spread ? m_spread->GetPagesRect() : CRect());
    const CRect bounds = sentiment.GetGeometricBounds();
    // Without an area there would be nothing to place, so this is treated like no choice.
    if (bounds.IsRectEmpty()) {
        OCMessageBox(LoadResString(kIdsChooseSentiment));
        return;
    }
    // Clones: the collection keeps its sentiment, to be inserted again.
    m_placement = std::make_unique<CPlaceableBaseDo>(sentiment.GetObjects(), true);
    // Rounded to whole units, halves away from zero: bounds of 301 by 200 at a scale of 0.5 give
    // 151 by 100.
    m_size = CSize(LONG(std::lround(bounds.Width() * scale)), LONG(std::lround(bounds.Height() * scale)));
    // Also empties the grid, so the selected index has to be read before this call.
    savePosition();
    OUIResizeDlg::OnOK();
}

void CInsertSentimentDialog::OnCancel()
{
    savePosition();
    OUIResizeDlg::OnCancel();
}

void CInsertSentimentDialog::OnHelp()
{
    OCWinHelp(kHelpTopic, HELP_CONTEXT);
}

void CInsertSentimentDialog::savePosition()
{
    // OK and Cancel both come through here, so the next dialog opens where this one stood either
    // way.
    RzSavePosition(InsertSentimentSavedRect());
    if (m_grid)
        m_grid->Clear();
}

std::unique_ptr<CPlaceableBaseDo> CInsertSentimentDialog::TakePlacement()
{
    // Hands over ownership: a second call returns null, as does a call when OnOK never accepted a
    // sentiment.
    return std::move(m_placement);
}
