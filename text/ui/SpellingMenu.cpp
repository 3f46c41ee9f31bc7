/*
 * Fills the spelling popup with suggestion commands and gives the builder to the spell checker as
 * a hook, which hands the menu back as a plain QObject.
 */
#include "text/ui/SpellingMenu.h"

#include "platform/ui/OUIMenuMgr.h"
#include "text/SpellChecker.h"

#include <QAction>
#include <QMenu>

QMenu* BuildSpellingPopup(const QStringList& suggestions)
{
    OUIPopupMenu* popup = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(QStringLiteral("PopupMenu_Spelling"));
    QMenu* menu = popup ? popup->GetQMenu() : nullptr;
    if (!menu || suggestions.isEmpty())
        return menu;
    // The placeholder must go before first is read, or first would point at a removed action. When
    // the menu is then empty, first is null and insertAction appends.
    popup->DeleteMenu(0, MF_BYPOSITION);
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    const int count = std::min<int>(int(suggestions.size()), CSpellChecker::kMaxSuggestions);
    for (int i = 0; i < count; ++i) {
        auto* action = new QAction(suggestions[i], menu);
        CMenu::SetCommandId(*action, UINT(CSpellChecker::kFirstSuggestionCommand + i));
        menu->insertAction(first, action);
    }
    return menu;
}

void InstallSpellingMenu()
{
    CSpellChecker::SetSpellingMenuHook([](const QStringList& suggestions) -> QObject* {
        return BuildSpellingPopup(suggestions);
    });
}
