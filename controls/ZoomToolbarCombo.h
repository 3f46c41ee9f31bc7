#pragma once
// ZoomToolbarCombo: the zoom box of the status bar: a list of percentages plus "Full Page" and "Page Width", and
// free text. It does not zoom: choosing an entry or pressing Enter sends CBN_SELCHANGE to its parent, which
// reads the text.
#include "platform/ui/OUIFlatComboBox.h"

class QComboBox;

class ZoomToolbarCombo : public OUIFlatComboBox {
public:
    // The list: percentage rows formatted in the percent unit, then the two page rows; item data 9.6 × the
    // percentage (960 for the page rows).
    struct ZoomRow {
        int itemData;
        int percent;
        UINT textId;   // 0: the percentage
    };
    static const ZoomRow* GetZoomRows(int* count);
    // A zoom as the box shows it ("150 %").
    static QString FormatPercent(int percent);

    ZoomToolbarCombo();
    ~ZoomToolbarCombo() override;

    BOOL Create(CWnd* parent, DWORD style, const RECT& rect, UINT id);
    void FillList();

    QString GetText() const;
    // Shows text in the edit part (the view's update handler does this).
    void SetText(const QString& text);
    int GetCount() const;
    QString GetItemText(int index) const;
    int GetItemData(int index) const;
    int GetCurSel() const;
    // The entry equal to text ignoring letter case, or -1.
    int FindStringExact(const QString& text) const;
    void SetDroppedWidth(int width);
    // Whether the keyboard focus is in the box, its edit part or its list.
    bool HasFocusWithin() const;

    // Enter: selects the entry that matches the text exactly (if any) and tells the parent.
    void OnEnter();
    // The user picked an entry from the list.
    void OnPicked();

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QComboBox* combo() const;
    void notifyParent(UINT code);
};

// A bar that holds a zoom box (the status bar does): the zoom command's update shows the view's zoom in it.
class IZoomComboHolder {
public:
    // Null before the bar made its box.
    virtual ZoomToolbarCombo* GetZoomCombo() const = 0;

protected:
    ~IZoomComboHolder() = default;
};
