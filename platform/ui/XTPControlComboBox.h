#pragma once
// CXTPControlComboBox: a combo box on a bar. Its lines and edit text live in the control, the widget shows
// them. It tells its command's handlers through the bars' site: the list drops down (CBN_XTP_DROPDOWN), an
// entry is highlighted in the open list (CBN_XTP_HIGHLIGHT), the list closes (CBN_XTP_CLOSEUP), and an entry or
// typed text is taken (CBN_XTP_EXECUTE).
// CXTPFontSizeToolBarCombo: the point-size combo of the text bar; sizes in text units, 1000 to a point.
#include "platform/ui/XTPCommandBars.h"

class QComboBox;

constexpr UINT CBN_XTP_DROPDOWN = 7;
constexpr UINT CBN_XTP_CLOSEUP = 8;
constexpr UINT CBN_XTP_HIGHLIGHT = 256;

class CXTPControlComboBox : public CXTPControl {
public:
    CXTPControlComboBox();

    void ResetContent();
    int AddString(const QString& line);
    // A header line: shown as a band over the lines that follow it; it cannot be highlighted nor picked.
    int AddHeader(const QString& text);
    bool IsHeader(int index) const { return index >= 0 && index < GetCount() && m_headers.at(index); }
    // Shows each line that is no header in the font it names (a list of font families).
    void SetLinesInOwnFont(bool on) { m_linesInOwnFont = on; }
    // The open list: its width in pixels (0: the combo's) and how many lines it shows at once.
    void SetDropDownWidth(int width) { m_dropDownWidth = width; }
    void SetDropDownItemCount(int count) { m_dropDownItemCount = count; }
    // Off: changes of the lines reach the widget only when it is turned on again (filling long lists).
    void SetRedraw(bool on);
    // The widget on the bar; null until the control has one.
    QComboBox* GetComboWidget() const;
    int GetCount() const { return int(m_lines.size()); }
    QString GetLBText(int index) const;
    // The selected line, -1 for none; selecting a line shows it in the edit part.
    int GetCurSel() const { return m_curSel; }
    void SetCurSel(int index);
    QString GetEditText() const { return m_editText; }
    // Shows text and selects the line equal to it, if any.
    void SetEditText(const QString& text);
    bool GetDroppedState() const { return m_dropped; }
    // The line under the pointer in the open list; -1 when the list is closed or none is.
    int GetHighlighted() const { return m_dropped ? m_highlighted : -1; }
    // The row's width (right minus left) sets the combo's width.
    void Init(const RECT& rect, const int* params) override;

    // What the widget reports (public so that the widget and tests can drive the control).
    void OnDropDown();
    void OnHighlight(int index);
    void OnCloseUp();
    void OnPicked(int index);
    void OnTextEntered(const QString& text);
    // Called once the open list is on screen, for combos that place its scroll position themselves.
    virtual void OnListShown(QComboBox& combo);

protected:
    QAction* createAction(QWidget* bar) override;

private:
    void showInWidget();
    void fillWidget(QComboBox& combo) const;
    // Sets the widget's width: the given one, or more where its longest item needs it.
    void fitWidth(QComboBox& combo) const;

    QStringList m_lines;
    QList<bool> m_headers;
    bool m_linesInOwnFont = false;
    bool m_redraw = true;
    int m_dropDownWidth = 0;
    int m_dropDownItemCount = 0;
    int m_curSel = -1;
    QString m_editText;
    bool m_dropped = false;
    int m_highlighted = -1;
    int m_width = 0;
};

class CXTPFontSizeToolBarCombo : public CXTPControlComboBox {
public:
    static constexpr int kUnitsPerPoint = 1000;

    CXTPFontSizeToolBarCombo();
    // The size shown (the highlighted entry's while the list is open), in text units; 0 when the text is no size
    // of at least a thousandth of a point.
    int GetFontSize() const;
    // Shows a size in points with up to three decimals; 0 or less empties the edit part.
    void SetFontSize(int size);
    // Reads points from text: a number, "pt" optional; 0 when it is none.
    static int ParseFontSize(const QString& text);
};
