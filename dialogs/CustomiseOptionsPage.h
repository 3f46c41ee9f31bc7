#pragma once
// CustomiseOptionsPage: the Customize page of the Options dialog. It lists the program's commands by category
// (the main menu's menus, the tool bars' commands, and all of them together); the user drags a command from the
// list onto a tool bar of the main window. While the page is shown the bars are in customise mode, in which their
// buttons are also dragged along a bar, onto another or off the bars.
#include "dialogs/OptionsCustomizeMode.h"
#include "dialogs/OptionsManagerPage.h"
#include "platform/ui/XTPCustomizeCommandsListBox.h"

#include <QString>

#include <vector>

class CMenu;

class CustomiseOptionsPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7098;
    static constexpr int kCategoriesId = 4995;
    static constexpr int kCommandsId = 3001;

    struct Command {
        int id = 0;
        QString caption;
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
    // One category per defined tool bar, named by its caption.
    void AddCategoriesFromToolbars();
    // A category holding every command of the categories before it.
    void AddAllCommandsCategory(const QString& name);

    const std::vector<Category>& GetCategories() const { return m_categories; }
    // Selects the category by name and lists its commands; false when there is none of that name.
    bool SelectCategory(const QString& name);
    CXTPCustomizeCommandsListBox& GetCommandsList() { return m_commands; }
    bool IsCustomizing() const { return m_mode.IsOn(); }

    // The categories: the main menu's, the tool bars', then all commands.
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
    void fillCommands();
    QString captionOf(int id) const;

    std::vector<Category> m_categories;
    CXTPCustomizeCommandsListBox m_commands;
    OptionsCustomizeMode m_mode;
};
