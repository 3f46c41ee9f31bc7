#pragma once
// CXTPPropertyGrid: a list of captioned items under expandable categories, a help panel below that shows the
// description of the focused item, and a row of verbs (links) under the help panel. Each item is bound to a
// variable of its owner: the variable is shown when the item is made or the grid refreshed, and written as the
// user changes the value. Changes go first to the grid's own handler and then to the owner's: code 3 with the
// item when a value changed, code 10 with the verb's id when a verb is clicked.
#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace OrvexUiGdi {

class CXTPPropertyGrid;

class CXTPPropertyGridItem {
public:
    // caption: the item's caption, then after '\n' its description for the help panel.
    CXTPPropertyGridItem(int id, const QString& caption);
    virtual ~CXTPPropertyGridItem() = default;
    CXTPPropertyGridItem(const CXTPPropertyGridItem&) = delete;
    CXTPPropertyGridItem& operator=(const CXTPPropertyGridItem&) = delete;

    int GetID() const { return m_id; }
    const QString& GetCaption() const { return m_caption; }
    const QString& GetDescription() const { return m_description; }
    // The value as shown.
    virtual QString GetValue() const = 0;
    QWidget* GetEditor() const { return m_editor; }

protected:
    friend class CXTPPropertyGrid;
    virtual QWidget* createEditor() = 0;
    // Shows the bound variable again.
    virtual void refresh() = 0;
    // The user changed the value (the bound variable is written already).
    void changed();

    QPointer<QWidget> m_editor;

private:
    CXTPPropertyGrid* m_grid = nullptr;
    QTreeWidgetItem* m_item = nullptr;
    int m_id;
    QString m_caption;
    QString m_description;
};

// A drop-down list of texts, each with a data value; the bound variable holds the chosen item's data.
class CXTPPropertyGridItemEnum : public CXTPPropertyGridItem {
public:
    CXTPPropertyGridItemEnum(int id, const QString& caption, int* bound);
    void AddConstraint(const QString& text, int data);
    int GetConstraintCount() const { return static_cast<int>(m_constraints.size()); }
    QString GetValue() const override;
    // As the user does it: chooses the item of that data value (false when none has it).
    bool Choose(int data);

protected:
    QWidget* createEditor() override;
    void refresh() override;

private:
    int* m_bound;
    std::vector<std::pair<QString, int>> m_constraints;
};

// A date shown in a month-and-year form (the day is kept but not shown).
class CXTPPropertyGridItemDate : public CXTPPropertyGridItem {
public:
    CXTPPropertyGridItemDate(int id, const QString& caption, QDate* bound);
    QString GetValue() const override;
    // As the user does it: sets the date and notifies (false for a date that is not valid).
    bool Enter(const QDate& date);

protected:
    QWidget* createEditor() override;
    void refresh() override;

private:
    QDate* m_bound;
};

// A check box; the bound variable holds 1 or 0.
class CXTPPropertyGridItemBool : public CXTPPropertyGridItem {
public:
    CXTPPropertyGridItemBool(int id, const QString& caption, int* bound);
    QString GetValue() const override;
    // As the user does it: sets the value and notifies.
    void Check(bool on);

protected:
    QWidget* createEditor() override;
    void refresh() override;

private:
    int* m_bound;
};

// A whole number with a slider and a spin button, kept between a low and a high value (0 and 100 unless set).
class CXTPPropertyGridItemNumber : public CXTPPropertyGridItem {
public:
    CXTPPropertyGridItemNumber(int id, const QString& caption, int* bound);
    void SetRange(int low, int high);
    int GetLow() const { return m_low; }
    int GetHigh() const { return m_high; }
    QString GetValue() const override;
    // As the user does it: the value, kept in the range, is bound and notified when it changed.
    void Enter(int value);

protected:
    QWidget* createEditor() override;
    void refresh() override;

private:
    int* m_bound;
    int m_low = 0;
    int m_high = 100;
};

class CXTPPropertyGridCategory {
public:
    const QString& GetCaption() const { return m_caption; }
    QTreeWidgetItem* GetItem() const { return m_item; }
    void Expand();
    // The grid owns the item; the item added.
    template <class Item>
    Item* AddChildItem(std::unique_ptr<Item> item)
    {
        Item* added = item.get();
        addChildItem(std::move(item));
        return added;
    }

private:
    friend class CXTPPropertyGrid;
    void addChildItem(std::unique_ptr<CXTPPropertyGridItem> item);

    CXTPPropertyGrid* m_grid = nullptr;
    QString m_caption;
    QTreeWidgetItem* m_item = nullptr;
};

class CXTPPropertyGrid : public QWidget {
public:
    static constexpr int kNotifyValueChanged = 3;
    static constexpr int kNotifyVerbClicked = 10;

    explicit CXTPPropertyGrid(QWidget* parent = nullptr);
    ~CXTPPropertyGrid() override;

    bool CreateFromStatic(QWidget* parent, int staticId);
    void SetHelpHeight(int height);
    // The grid keeps the toolkit's own look whatever theme is asked for.
    void SetTheme(int theme) { m_theme = theme; }
    int GetTheme() const { return m_theme; }

    CXTPPropertyGridCategory* AddCategory(const QString& caption);
    CXTPPropertyGridItem* FindItem(int id) const;
    // Shows every bound variable again.
    void Refresh();

    void AddVerb(const QString& text, int id);
    void RemoveAllVerbs();
    int GetVerbCount() const { return static_cast<int>(m_verbs.size()); }
    const QString& GetVerbText(int index) const { return m_verbs.at(static_cast<size_t>(index)).first; }
    // Clicks the verb of that id, as the user does (false when there is none).
    bool ClickVerb(int id);

    // The owner's handler: code 3 with the item, or code 10 with the verb's id (item null).
    using NotifyHandler = std::function<void(int code, CXTPPropertyGridItem* item, int verbId)>;
    void SetNotifyHandler(NotifyHandler handler) { m_handler = std::move(handler); }

    QTreeWidget* GetTree() const { return m_tree; }
    QString GetHelpText() const;

protected:
    // The grid's own handlers; a non-zero result keeps the notification from the owner.
    virtual long OnValueChanged(CXTPPropertyGridItem* item);
    virtual long OnVerbClicked(int id);

private:
    friend class CXTPPropertyGridItem;
    friend class CXTPPropertyGridCategory;
    void addItem(CXTPPropertyGridCategory* category, std::unique_ptr<CXTPPropertyGridItem> item);
    void itemChanged(CXTPPropertyGridItem* item);
    void showHelp(const CXTPPropertyGridItem* item);
    void showVerbs();

    QTreeWidget* m_tree = nullptr;
    QLabel* m_help = nullptr;
    QLabel* m_verbBar = nullptr;
    std::vector<std::unique_ptr<CXTPPropertyGridCategory>> m_categories;
    std::vector<std::unique_ptr<CXTPPropertyGridItem>> m_items;
    std::vector<std::pair<QString, int>> m_verbs;
    NotifyHandler m_handler;
    int m_theme = 0;
};

} // namespace OrvexUiGdi
