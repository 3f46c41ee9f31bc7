#pragma once
// CPropertyGrid: a two-column grid of labelled values under bold headings. Headings nest (a category may hold
// sub-categories among its cells), carry a 64-bit data value and an open state, and may carry a button (a
// picture with a tooltip). Cells are combo boxes (CComboPropertyCell), numbers in units (COCUnitPropertyCell),
// check boxes (CCheckBoxPropertyCell) and buttons (CButtonPropertyCell), each with the id of its label; with
// check marks on, each cell's label carries a check mark of its own. What the user changes is reported first
// to the grid itself (OnValueChanged, OnCategoryButton, which may keep it) and then to the owner's handler
// with the notification code: 18 a value, 19 a check mark, 8 a heading's button.
#include "platform/common/OCUnit.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace OrvexUiGdi {

class CPropertyCategory;
class CPropertyGrid;

class CPropertyCell {
public:
    CPropertyCell(int id, const QString& label) : m_id(id), m_label(label) {}
    virtual ~CPropertyCell() = default;
    CPropertyCell(const CPropertyCell&) = delete;
    CPropertyCell& operator=(const CPropertyCell&) = delete;

    int GetId() const { return m_id; }
    // The cell's data: its id.
    qint64 GetData() const { return m_id; }
    const QString& GetLabel() const { return m_label; }
    // The heading the cell stands under; null before it is added.
    CPropertyCategory* GetCategory() const { return m_category; }
    // The check mark beside the label (shown while the grid has check marks); setting it tells no one.
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // The value as shown.
    virtual QString GetText() const = 0;
    // The cell's row and the editor in its value column; null before the cell is added.
    QTreeWidgetItem* GetItem() const { return m_item; }
    QWidget* GetEditor() const { return m_editor; }

protected:
    friend class CPropertyGrid;
    // Makes the editor shown in the value column.
    virtual QWidget* createEditor() = 0;
    // The user changed the value.
    void changed();

    CPropertyGrid* m_grid = nullptr;
    CPropertyCategory* m_category = nullptr;
    QTreeWidgetItem* m_item = nullptr;
    QPointer<QWidget> m_editor;

private:
    int m_id;
    QString m_label;
    bool m_enabled = true;
    bool m_checked = false;
};

// A choice among items; position -1 shows nothing.
class CComboPropertyCell : public CPropertyCell {
public:
    CComboPropertyCell(int id, const QString& label, const QStringList& items, int position);
    int GetCurSel() const { return m_position; }
    // Sets the position (clamped to -1 .. count - 1) without notifying.
    void SetCurSel(int position);
    const QStringList& GetItems() const { return m_items; }
    QString GetText() const override;
    // As the user does it: sets the position and notifies.
    void Choose(int position);

protected:
    QWidget* createEditor() override;

private:
    QStringList m_items;
    int m_position;
};

// A number in a unit. The cell is given its value in a value unit and shows it in a shown unit, optionally
// within a range given in the shown unit: a value beyond it shows clamped but is kept as given until the user
// enters one. Text that is no number is refused and the value kept; a number beyond the range is clamped.
class COCUnitPropertyCell : public CPropertyCell {
public:
    // A length held in the program's internal unit, shown in displayUnit, without a range.
    COCUnitPropertyCell(int id, const QString& label, double internalValue, OCUnit::UnitId displayUnit);
    COCUnitPropertyCell(int id, const QString& label, const OCUnit& value, OCUnit::UnitId shownUnit);
    // minimum and maximum in the shown unit; flag is kept for the caller.
    COCUnitPropertyCell(int id, const QString& label, const OCUnit& value, OCUnit::UnitId shownUnit, double minimum,
                        double maximum, bool flag);
    // The number in the value unit.
    double GetValue() const { return m_value.GetValue(); }
    const OCUnit& GetUnitValue() const { return m_value; }
    // The value measured in type (see OCUnit::GetValue).
    double GetValue(int type) const { return m_value.GetValue(type); }
    // Replaces the number (in the value unit) without notifying.
    void SetValue(double value);
    OCUnit::UnitId GetDisplayUnit() const { return m_unit; }
    void SetDisplayUnit(OCUnit::UnitId unit);
    bool HasRange() const { return m_hasRange; }
    bool GetFlag() const { return m_flag; }
    // The number shown, in the shown unit (clamped to the range).
    double GetShownValue() const;
    QString GetText() const override;
    // As the user types it: false (nothing changed) for text that is no number; true notifies.
    bool Enter(const QString& text);

protected:
    QWidget* createEditor() override;

private:
    void show();

    OCUnit m_value;
    OCUnit::UnitId m_unit;
    bool m_hasRange = false;
    double m_min = 0.0;
    double m_max = 0.0;
    bool m_flag = false;
};

// On or off, shown as a check box with a text for each state.
class CCheckBoxPropertyCell : public CPropertyCell {
public:
    CCheckBoxPropertyCell(int id, const QString& label, const QString& onText, const QString& offText, bool on);
    bool GetCheck() const { return m_on; }
    // Sets the state without notifying.
    void SetCheck(bool on);
    QString GetText() const override { return m_on ? m_onText : m_offText; }
    // As the user clicks it: sets the state and notifies.
    void Toggle();

protected:
    QWidget* createEditor() override;

private:
    QString m_onText;
    QString m_offText;
    bool m_on;
};

// A push button in the value column; pressing it runs the owner's action (the cell's value stays as it is).
class CButtonPropertyCell : public CPropertyCell {
public:
    CButtonPropertyCell(int id, const QString& label, const QString& text, std::function<void()> pressed);
    QString GetText() const override { return m_text; }
    void SetText(const QString& text);
    // As the user presses it.
    void Press();

protected:
    QWidget* createEditor() override;

private:
    QString m_text;
    std::function<void()> m_pressed;
};

class CPropertyCategory {
public:
    const QString& GetTitle() const { return m_title; }
    int GetId() const { return int(m_data); }
    qint64 GetData() const { return m_data; }
    void SetData(qint64 data) { m_data = data; }
    QTreeWidgetItem* GetItem() const { return m_item; }
    QToolButton* GetButton() const { return m_button; }
    // The heading above; null for a top-level one.
    CPropertyCategory* GetParent() const { return m_parent; }
    // Sub-categories and own cells, each in the order added.
    const std::vector<CPropertyCategory*>& GetCategories() const { return m_subcategories; }
    const std::vector<CPropertyCell*>& GetCells() const { return m_cells; }
    bool IsOpen() const;
    void SetOpen(bool open);

private:
    friend class CPropertyGrid;
    QString m_title;
    qint64 m_data = 0;
    QTreeWidgetItem* m_item = nullptr;
    QToolButton* m_button = nullptr;
    CPropertyCategory* m_parent = nullptr;
    std::vector<CPropertyCategory*> m_subcategories;
    std::vector<CPropertyCell*> m_cells;
};

class CPropertyGrid : public QTreeWidget {
public:
    static constexpr int kNotifyCategoryButton = 8;
    static constexpr int kNotifyValueChanged = 18;
    static constexpr int kNotifyCheckChanged = 19;

    explicit CPropertyGrid(bool toolTips = true, QWidget* parent = nullptr);
    ~CPropertyGrid() override;

    bool CreateFromStatic(QWidget* parent, int staticId);
    // The value column's share of the width, in percent; the label column is still made wide enough for the
    // longest label while the values keep a third of the width.
    void ChangeSplitter(int percent);
    int GetSplitter() const { return m_splitter; }

    // A heading with its data, at the top level or as the last part of parent.
    CPropertyCategory* AddCategory(const QString& title, qint64 data = 0, CPropertyCategory* parent = nullptr);
    // A button at the heading's right (code 8 when clicked).
    void SetCategoryButton(CPropertyCategory* category, const QImage& picture, const QString& toolTip);
    // The grid owns the cell; the cell added.
    template <class Cell>
    Cell* AddCell(CPropertyCategory* category, std::unique_ptr<Cell> cell)
    {
        Cell* added = cell.get();
        addCell(category, std::move(cell));
        return added;
    }
    void Clear();
    // Every heading, nested ones included, in the order made.
    const std::vector<std::unique_ptr<CPropertyCategory>>& GetCategories() const { return m_categories; }
    std::vector<CPropertyCategory*> GetTopCategories() const;
    CPropertyCell* FindCell(int id) const;
    // The cells of the whole grid, or of category and its sub-categories, in the order shown.
    std::vector<CPropertyCell*> VisitGrid() const;
    static std::vector<CPropertyCell*> VisitCategory(const CPropertyCategory& category);
    CPropertyCell* GetFirstCell() const;
    // The current cell (null when none); making one current shows it.
    CPropertyCell* GetCurSel() const;
    void SetCurSel(CPropertyCell* cell);

    // Check marks beside the cells' labels; off until enabled.
    void EnableCheckMarks(bool enable);
    bool HasCheckMarks() const { return m_checkMarks; }
    // Pictures the check marks show in place of the style's boxes; a null picture keeps the style's.
    void SetCheckboxBitmap(const QImage& checked, const QImage& unchecked);
    // As the user clicks a check mark: toggles it and notifies (code 19).
    void ClickCheckMark(CPropertyCell* cell);

    // The owner's handler: code and the cell (code 18) or the category's id (code 8, cell null).
    using NotifyHandler = std::function<void(int code, CPropertyCell* cell, int categoryId)>;
    void SetNotifyHandler(NotifyHandler handler) { m_handler = std::move(handler); }
    // The same with the heading itself (code 8) or the cell's heading; when set it is told in place of the above.
    using CategoryNotifyHandler = std::function<void(int code, CPropertyCell* cell, CPropertyCategory* category)>;
    void SetCategoryNotifyHandler(CategoryNotifyHandler handler) { m_categoryHandler = std::move(handler); }

    // Clicks the heading's button, as the user does.
    void ClickCategoryButton(CPropertyCategory* category);

protected:
    // The grid's own handlers; a non-zero result keeps the notification from the owner.
    virtual long OnValueChanged(CPropertyCell* cell);
    virtual long OnCategoryButton(CPropertyCategory* category);
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CPropertyCell;
    void addCell(CPropertyCategory* category, std::unique_ptr<CPropertyCell> cell);
    void cellChanged(CPropertyCell* cell);
    void notify(int code, CPropertyCell* cell, CPropertyCategory* category);
    void itemCheckChanged(QTreeWidgetItem* item);
    void showCheckMark(CPropertyCell& cell);
    // Width of the label column that shows every label whole.
    int widestLabel() const;

    std::vector<std::unique_ptr<CPropertyCategory>> m_categories;
    std::vector<std::unique_ptr<CPropertyCell>> m_cells;
    NotifyHandler m_handler;
    CategoryNotifyHandler m_categoryHandler;
    int m_splitter = 50;
    bool m_checkMarks = false;
    // Set while the grid itself changes a check mark, which tells no one.
    bool m_settingCheck = false;
};

} // namespace OrvexUiGdi
