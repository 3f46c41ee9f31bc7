/*
 * Builds a list of command categories from menus and tool bars, shows the chosen one, and switches
 * the bars' customise mode on and off with the page. LoadValues fills m_categories in a fixed
 * order, since later steps read what earlier ones added. OnInitDialog copies the names into the
 * category list, and from then on a row number is an index into m_categories. Selecting a row
 * makes fillCommands rebuild the command list, where an entry with a menu value is added as a menu
 * and the rest as commands.
 */
#include "dialogs/CustomiseOptionsPage.h"

#include "dialogs/ButtonImageStore.h"
#include "dialogs/OptionsBarHooks.h"
#include "dialogs/OptionsManager.h"
#include "platform/common/OCResString.h"
#include "platform/ui/Menu.h"
#include "platform/ui/XTPCommandBars.h"

#include <QListWidget>

#include <map>

namespace {

// A menu text without its mnemonic marks and the key after its tab.
QString plainMenuText(const QString& text)
{
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    // A doubled mark stands for a real ampersand, so it is parked as a control character while the
    // single marks are removed. "Find && &Replace\tCtrl+H" becomes "Find & Replace".
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plain;
}

} // namespace

CustomiseOptionsPage::CustomiseOptionsPage(CVantilDoc* document, OptionsManager* dialog)
    : OptionsManagerPage(document, kTemplateId, dialog)
{
    m_mode.SetIconStore(LoadInstalledButtonImages());
}

CustomiseOptionsPage::~CustomiseOptionsPage() = default;

// Finds the category or appends an empty one. The reference points into the vector and may dangle
// after the next category is added, so it should be used at once and not kept.
CustomiseOptionsPage::Category& CustomiseOptionsPage::category(const QString& name)
{
    for (Category& existing : m_categories) {
        if (existing.name == name)
            return existing;
    }
    m_categories.push_back({name, {}});
    return m_categories.back();
}

bool CustomiseOptionsPage::AddCategoriesFromMenu(UINT menuId)
{
    CMenu menu;
    if (menuId == 0 || !menu.LoadMenu(menuId))
        return false;
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        const CMenu* sub = menu.GetSubMenu(pos);
        const QString name = plainMenuText(menu.GetMenuString(UINT(pos), MF_BYPOSITION));
        // Top-level items that open no sub-menu, or have no text, give no category.
        if (sub && !name.isEmpty())
            addMenuCommands(category(name), *sub);
    }
    return true;
}

// The menu's commands in order, each sub-menu's after its place; separators and sub-menus themselves are not
// commands.
void CustomiseOptionsPage::addMenuCommands(Category& into, const CMenu& menu)
{
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        if (const CMenu* sub = menu.GetSubMenu(pos)) {
            addMenuCommands(into, *sub);
            continue;
        }
        const UINT id = menu.GetMenuItemID(pos);
        // Separators report id 0, and -1 is what Windows reports for an item that opens a
        // sub-menu.
        if (id == 0 || id == UINT(-1))
            continue;
        const QString caption = plainMenuText(menu.GetMenuString(UINT(pos), MF_BYPOSITION));
        if (!caption.isEmpty())
            into.commands.push_back({int(id), caption});
    }
}

QString CustomiseOptionsPage::captionOf(int id) const
{
    // The first match wins, so menu texts take precedence as long as the menus were loaded before
    // the tool bars. Whole menus are passed over because their id is 0. A prompt such as "Opens a
    // file\nOpen" gives "Open".
    for (const Category& known : m_categories) {
        for (const Command& command : known.commands) {
            if (command.id == id && !command.menu)
                return command.caption;
        }
    }
    // A command on no menu: the tip of its prompt string ("prompt\ntip"), else its prompt.
    if (!OCResString::Exists(UINT(id)))
        return QStringLiteral("Command %1").arg(id);
    const QString prompt = LoadResString(UINT(id));
    const QString tip = prompt.section(QLatin1Char('\n'), 1, 1);
    return tip.isEmpty() ? prompt.section(QLatin1Char('\n'), 0, 0) : tip;
}

void CustomiseOptionsPage::AddCategoriesFromToolbars()
{
    const OptionsBarHooks& hooks = GetOptionsBarHooks();
    if (!hooks.toolbarCommands)
        return;
    for (const auto& [caption, ids] : hooks.toolbarCommands()) {
        // Commands are collected aside because captionOf walks m_categories; the category is
        // looked up only when they are complete. A bar whose caption matches an existing category
        // adds to that one.
        std::vector<Command> commands;
        const auto add = [this, &commands](int id) {
            if (id > 0)
                commands.push_back({id, captionOf(id), std::nullopt});
        };
        for (const int id : ids) {
            // No value means the button is an ordinary command and is listed itself. A list, even
            // an empty one, replaces the button by its entries, except for the shapes button,
            // which is listed and then followed by them.
            const std::optional<std::vector<int>> entries = hooks.popupEntries && id > 0 ? hooks.popupEntries(id)
                                                                                         : std::nullopt;
            if (!entries || id == kShapesFlyout)
                add(id);
            for (const int entry : entries.value_or(std::vector<int>()))
                add(entry);
        }
        Category& into = category(caption);
        into.commands.insert(into.commands.end(), commands.begin(), commands.end());
    }
}

bool CustomiseOptionsPage::InsertMenuCategory(UINT menuId, const QString& name)
{
    CMenu menu;
    if (menuId == 0 || !menu.LoadMenu(menuId))
        return false;
    Category whole{name, {}};
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        const CMenu* sub = menu.GetSubMenu(pos);
        const QString caption = plainMenuText(menu.GetMenuString(UINT(pos), MF_BYPOSITION));
        if (!sub || caption.isEmpty())
            continue;
        std::vector<int> entries;
        addMenuEntries(entries, *sub);
        // The id 0 and the filled menu value mark this entry as a whole menu rather than a
        // command.
        whole.commands.push_back({0, caption, std::move(entries)});
    }
    m_categories.push_back(std::move(whole));
    return true;
}

// The menu's commands in order, 0 where a group begins; a sub-menu's commands come after a group's start.
void CustomiseOptionsPage::addMenuEntries(std::vector<int>& into, const CMenu& menu)
{
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        if (const CMenu* sub = menu.GetSubMenu(pos)) {
            // A zero is added only after a command, so groups never start the list or double up.
            // Command 10, a sub-menu of 11 and 12, then command 13 give 10, 0, 11, 12, 13: nothing
            // is inserted after the sub-menu, so 13 joins its group.
            if (!into.empty() && into.back() != 0)
                into.push_back(0);
            addMenuEntries(into, *sub);
            continue;
        }
        const UINT id = menu.GetMenuItemID(pos);
        if (id == 0 && !into.empty() && into.back() != 0)
            into.push_back(0);
        else if (id != 0 && id != UINT(-1))
            into.push_back(int(id));
    }
}

void CustomiseOptionsPage::AddNewMenuCategory(const QString& name)
{
    // The empty vector is needed: with no value at all, the entry would be listed as a command
    // with id 0.
    m_categories.push_back({name, {Command{0, name, std::vector<int>()}}});
}

void CustomiseOptionsPage::AddAllCommandsCategory(const QString& name)
{
    // Built apart and appended last, because growing m_categories inside the loop would invalidate
    // the iteration. Duplicates stay, so a command found in a menu and on a bar is listed twice.
    Category all{name, {}};
    for (const Category& earlier : m_categories) {
        for (const Command& command : earlier.commands) {
            if (!command.menu)
                all.commands.push_back(command);
        }
    }
    m_categories.push_back(std::move(all));
}

void CustomiseOptionsPage::LoadValues()
{
    // Clearing first keeps a second load from doubling the commands. The results of the menu calls
    // are ignored, so a menu that cannot be loaded just leaves its categories out.
    m_categories.clear();
    const UINT mainMenu = GetOptionsBarHooks().mainMenu;
    AddCategoriesFromMenu(mainMenu);
    AddCategoriesFromMenu(kExtraCommandsMenu);
    AddCategoriesFromToolbars();
    AddAllCommandsCategory(LoadResString(kAllCommandsName));
    InsertMenuCategory(mainMenu, LoadResString(kBuiltInMenusName));
    AddNewMenuCategory(LoadResString(kNewMenuName));
}

BOOL CustomiseOptionsPage::OnInitDialog()
{
    OptionsManagerPage::OnInitDialog();
    auto* categories = Control<QListWidget>(kCategoriesId);
    m_commands.Attach(Control<QListWidget>(kCommandsId), GetOptionsCommandBars());
    if (!categories)
        return TRUE;
    // Names are added in the order of m_categories, which must be filled by now and must not be
    // reordered afterwards, or rows would show another category's commands.
    for (const Category& each : m_categories)
        categories->addItem(each.name);
    QObject::connect(categories, &QListWidget::currentRowChanged, categories, [this] { fillCommands(); });
    categories->setCurrentRow(m_categories.empty() ? -1 : 0);
    // Called directly as well, because no signal comes when the row does not change. Filling twice
    // does no harm, as fillCommands empties the list first.
    fillCommands();
    return TRUE;
}

void CustomiseOptionsPage::fillCommands()
{
    const auto* categories = Control<QListWidget>(kCategoriesId);
    const int row = categories ? categories->currentRow() : -1;
    m_commands.ResetContent();
    if (row < 0 || row >= int(m_categories.size()))
        return;
    for (const Command& command : m_categories[size_t(row)].commands) {
        if (command.menu)
            m_commands.AddMenu(command.caption, *command.menu);
        else
            m_commands.AddCommand(command.id, command.caption);
    }
}

bool CustomiseOptionsPage::SelectCategory(const QString& name)
{
    auto* categories = Control<QListWidget>(kCategoriesId);
    // If two categories share a name, the first is selected.
    for (int row = 0; categories && row < int(m_categories.size()); ++row) {
        if (m_categories[size_t(row)].name == name) {
            categories->setCurrentRow(row);
            fillCommands();
            return true;
        }
    }
    return false;
}

BOOL CustomiseOptionsPage::OnSetActive()
{
    OptionsManager* options = GetOptionsDialog();
    m_mode.Enter(GetOptionsCommandBars(), options ? options->GetDialogWindow() : nullptr);
    return TRUE;
}

BOOL CustomiseOptionsPage::OnKillActive()
{
    // Leaving the page, cancelling and destroying the window each end the mode, so that the bars
    // do not stay in it whichever way the page goes. More than one of these can happen in one
    // closing, so Leave has to accept a mode that is already off.
    m_mode.Leave();
    return TRUE;
}

void CustomiseOptionsPage::OnCancel()
{
    m_mode.Leave();
    OptionsManagerPage::OnCancel();
}

BOOL CustomiseOptionsPage::DestroyWindow()
{
    m_mode.Leave();
    return OptionsManagerPage::DestroyWindow();
}
