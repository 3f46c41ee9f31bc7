/*
 * Inserts a page after the current spread and, if asked, puts a layout on it, with both commands
 * run through one group scope. The layout step depends on the insertion: it takes the view's
 * current spread afresh once the page is in. A map keyed by document address remembers the last
 * layout key for the dialog.
 */
#include "newproject/AddNewPage.h"

#include "assets/AssetLayout.h"
#include "assets/AssetLookup.h"
#include "assets/RecentAssets.h"
#include "commands/CmdInsertAssetLayout.h"
#include "commands/InsertPageCommand.h"
#include "document/CmdGroupScope.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "view/ui/ShowNewPages.h"
#include "view/ui/VantilView.h"

#include <QHash>

namespace {

constexpr UINT kIdsInsertPages = 1486;
constexpr UINT kIdsNewPageToastText = 10005;
constexpr UINT kIdsNewPageToastTitle = 10004;

QHash<const CVantilDoc*, QString>& NewPageKeys()
{
    static QHash<const CVantilDoc*, QString> keys;
    return keys;
}

} // namespace

QString GetNewPageLayoutKey(const CVantilDoc& document)
{
    // A document without an entry gives an empty key.
    return NewPageKeys().value(&document);
}

void SetNewPageLayoutKey(const CVantilDoc& document, const QString& key)
{
    NewPageKeys().insert(&document, key);
}

bool AddNewPageFromChoice(CVantilDoc& document, CVantilView& view, const QString& layoutKey, bool blankPage)
{
    const CPtr<CSpread> current = view.GetCurrentSpread();
    // With a first page id of 2 and two pages in the spread, the new page goes in at 4. Without a
    // current spread it goes to the end.
    const int after = current ? view.GetFirstPageIdOfCurrentSpread() + current->GetPageCount() : document.GetPageCount();
    CCmdGroupScope group(&document, LoadResString(kIdsInsertPages));
    const CPtr<InsertPageCommand> insert = MakePtr<InsertPageCommand>(&document, 1, after);
    // The command is prepared for the view before it runs, which is why it is held in a variable
    // first.
    ShowNewPagesIn(*insert, view);
    if (!group.DoCommand(CPtr<OCCmd>(insert.get())))
        return false;
    if (blankPage)
        return true;
    // A key that names no installed layout (none chosen, a pack removed meanwhile) leaves the new page blank.
    const AssetLookupResult found =
        layoutKey.isEmpty() ? AssetLookupResult() : LookupAssetByKey(layoutKey, AssetType::Layout, false, false);
    const CPtr<CAssetLayout> layout(dynamic_cast<CAssetLayout*>(found.get()));
    const CPtr<CSpread> spread = view.GetCurrentSpread();
    // The page is already in at this point, so a missing layout or spread still reports success.
    if (!layout || !spread)
        return true;
    RecentAssets::GetInstance().Add(*layout);
    // The layout goes on the last page of the spread: index 1 when it has two pages.
    if (group.DoCommand(MakePtr<CCmdInsertAssetLayout>(&document, spread, spread->GetPageCount() - 1, layout)))
        view.ShowToast(kIdsNewPageToastText, kIdsNewPageToastTitle, QStringLiteral("Assets/Layout.png"));
    return true;
}
