#pragma once
// CustomiseOptionsPage: the Customize page of the Options dialog. It lists the program's commands by category
// (the main menu's menus, the text and zoom commands, the tool bars' commands, all of them together, the main
// menu's menus whole, and a new empty menu); the user drags a command or a menu from the list onto a tool bar of
// the main window, and a command into a menu put there. While the page is shown the bars are in customise mode,
// in which their buttons are also dragged along a bar, onto another or off the bars.
#include "dialogs/OptionsCustomizeMode.h"
#include "dialogs/OptionsManagerPage.h"
#include "platform/ui/XTPCustomizeCommandsListBox.h"

#include <QString>

#include <optional>
#include <vector>

class CMenu;

class CustomiseOptionsPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7098;
    static constexpr int kCategoriesId = 4995;
    static constexpr int kCommandsId = 3001;
    // The menu resource whose menus give the text and zoom categories.
    static constexpr UINT kExtraCommandsMenu = 12309;
    // The names of the all-commands, whole-menus and new-menu categories.
    static constexpr UINT kAllCommandsName = 9169;
    static constexpr UINT kBuiltInMenusName = 9174;
    static constexpr UINT kNewMenuName = 9162;
    // The tool bar's shapes button: its category lists the button itself before the shapes it offers.
    static constexpr int kShapesFlyout = 32801;

    struct Command {
        int id = 0;
        QString caption;
        // A whole menu (id 0): its commands, 0 where a group begins; a new menu has none.
        std::optional<std::vector<int>> menu;
    };
    struct Category {
        QString name;
        std::vector<Command> commands;
    };

    CustomiseOptionsPage(CVantilDoc* document, OptionsManager* dialog);
    ~CustomiseOptionsPage() override;

    // Category building, in the order the page calls them. A category of the same name takes more commands.
    // The top-level menus of menu resource menuId, each a category of its commands (and those of its
    // sub-menus); false when the menu cannot be loaded.
    bool AddCategoriesFromMenu(UINT menuId);
    // One category per defined tool bar, named by its caption. A button that opens a popup of commands stands
    // for those commands (the shapes button also for itself); Undo and Redo stay whole.
    void AddCategoriesFromToolbars();
    // A category holding every command of the categories before it.
    void AddAllCommandsCategory(const QString& name);
    // A category named name holding each top-level menu of menu resource menuId whole, its sub-menus' commands
    // taken in after a group's start; false when the menu cannot be loaded.
    bool InsertMenuCategory(UINT menuId, const QString& name);
    // A category holding one new, empty menu captioned name.
    void AddNewMenuCategory(const QString& name);

    const std::vector<Category>& GetCategories() const { return m_categories; }
    // Selects the category by name and lists its commands; false when there is none of that name.
    bool SelectCategory(const QString& name);
    CXTPCustomizeCommandsListBox& GetCommandsList() { return m_commands; }
    bool IsCustomizing() const { return m_mode.IsOn(); }
    OptionsCustomizeMode& GetCustomizeMode() { return m_mode; }

    // The categories: the main menu's, the text and zoom ones, the tool bars', all commands, the main menu's
    // menus whole, then the new menu.
    void LoadValues() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnCancel() override;
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;

private:
    Category& category(const QString& name);
    void addMenuCommands(Category& into, const CMenu& menu);
    static void addMenuEntries(std::vector<int>& into, const CMenu& menu);
    void fillCommands();
    QString captionOf(int id) const;

    std::vector<Category> m_categories;
    CXTPCustomizeCommandsListBox m_commands;
    OptionsCustomizeMode m_mode;
};
