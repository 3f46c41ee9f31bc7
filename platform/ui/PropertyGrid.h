#pragma once
// CPropertyGrid: a two-column grid of labelled values under bold headings. A heading may carry a button (a
// picture with a tooltip); cells are combo boxes (CComboPropertyCell) or lengths (COCUnitPropertyCell), each
// with the id of its label. What the user changes is reported first to the grid itself (OnValueChanged,
// OnCategoryButton, which may keep it) and then to the owner's handler with the notification code.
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

class CPropertyGrid;

class CPropertyCell {
public:
    CPropertyCell(int id, const QString& label) : m_id(id), m_label(label) {}
    virtual ~CPropertyCell() = default;
    CPropertyCell(const CPropertyCell&) = delete;
    CPropertyCell& operator=(const CPropertyCell&) = delete;

    int GetId() const { return m_id; }
    const QString& GetLabel() const { return m_label; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // The value as shown.
    virtual QString GetText() const = 0;

protected:
    friend class CPropertyGrid;
    // Makes the editor shown in the value column.
    virtual QWidget* createEditor() = 0;
    // The user changed the value.
    void changed();

    CPropertyGrid* m_grid = nullptr;
    QTreeWidgetItem* m_item = nullptr;
    QPointer<QWidget> m_editor;

private:
    int m_id;
    QString m_label;
    bool m_enabled = true;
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

// A length held in the program's internal unit and shown in a display unit. Text that is no length is
// refused and the value kept.
class COCUnitPropertyCell : public CPropertyCell {
public:
    COCUnitPropertyCell(int id, const QString& label, double internalValue, OCUnit::UnitId displayUnit);
    double GetValue() const { return m_value; }
    void SetValue(double internalValue);
    OCUnit::UnitId GetDisplayUnit() const { return m_unit; }
    void SetDisplayUnit(OCUnit::UnitId unit);
    QString GetText() const override;
    // As the user types it: false (nothing changed) for text that is no length; true notifies.
    bool Enter(const QString& text);

protected:
    QWidget* createEditor() override;

private:
    void show();

    double m_value;
    OCUnit::UnitId m_unit;
};

class CPropertyCategory {
public:
    const QString& GetTitle() const { return m_title; }
    int GetId() const { return m_id; }
    QTreeWidgetItem* GetItem() const { return m_item; }
    QToolButton* GetButton() const { return m_button; }

private:
    friend class CPropertyGrid;
    QString m_title;
    int m_id = 0;
    QTreeWidgetItem* m_item = nullptr;
    QToolButton* m_button = nullptr;
};

class CPropertyGrid : public QTreeWidget {
public:
    static constexpr int kNotifyCategoryButton = 8;
    static constexpr int kNotifyValueChanged = 18;

    explicit CPropertyGrid(bool toolTips = true, QWidget* parent = nullptr);
    ~CPropertyGrid() override;

    bool CreateFromStatic(QWidget* parent, int staticId);
    // The value column's share of the width, in percent; the label column is still made wide enough for the
    // longest label while the values keep a third of the width.
    void ChangeSplitter(int percent);
    int GetSplitter() const { return m_splitter; }

    CPropertyCategory* AddCategory(const QString& title, int id = 0);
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
    const std::vector<std::unique_ptr<CPropertyCategory>>& GetCategories() const { return m_categories; }
    CPropertyCell* FindCell(int id) const;

    // The owner's handler: code and the cell (code 18) or the category's id (code 8, cell null).
    using NotifyHandler = std::function<void(int code, CPropertyCell* cell, int categoryId)>;
    void SetNotifyHandler(NotifyHandler handler) { m_handler = std::move(handler); }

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
    // Width of the label column that shows every label whole.
    int widestLabel() const;

    std::vector<std::unique_ptr<CPropertyCategory>> m_categories;
    std::vector<std::unique_ptr<CPropertyCell>> m_cells;
    NotifyHandler m_handler;
    int m_splitter = 50;
};

} // namespace OrvexUiGdi
