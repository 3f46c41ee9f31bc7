#pragma once
// Pictures of stored pressure profiles: the small curve a drop-down list item shows (PressureProfileTable's
// entries in the Pressure tab's combo), and CPressureProfileList, the list the profile managers show, where each
// row draws its entry's curve over the area under it, optionally with the straight reference line and the
// entry's label.
#include <QListWidget>

class PressureProfileTable;
class QPainter;
class QRect;
class QColor;

namespace OrvexGDI {
class CPressureProfile;
}

// Draws entry index of table as a combo item: the background (a selected item shaded), then the curve stroked
// with a 1-pixel line across the item less 1 pixel each side. Nothing for an index outside the table or an
// entry without a curve.
void DrawPressureTableItem(QPainter& painter, const QRect& item, const PressureProfileTable& table, int index,
                           bool selected, const QColor& background);

class CPressureProfileList : public QListWidget {
public:
    // The control id the managers give the list.
    static constexpr int kListId = 4484;

    // height: every row's height in pixels; labels: each row shows its profile's label right of its curve;
    // diagonal: each row shows the (0, 0)-(1, 1) line.
    CPressureProfileList(int height, bool labels, bool diagonal, QWidget* parent = nullptr);

    // Lists table's entries in order; each row holds its entry's index, never the entry itself, so a row can
    // never read an entry the table has let go.
    void Fill(const PressureProfileTable& table);
    const PressureProfileTable* GetTable() const { return m_table; }
    // The entry a row stands for, or null.
    const OrvexGDI::CPressureProfile* GetRowProfile(int row) const;

    int GetItemHeight() const { return m_height; }
    bool ShowsLabels() const { return m_labels; }
    bool ShowsDiagonal() const { return m_diagonal; }

    // Draws one row of profile into item (nothing without a profile or a curve).
    void DrawItem(QPainter& painter, const QRect& item, const OrvexGDI::CPressureProfile* profile, bool selected,
                  const QColor& background) const;
    // The part of a row's rectangle the curve is plotted in, and the part its label is written in (empty without
    // labels).
    QRect PlotRect(const QRect& item) const;
    QRect LabelRect(const QRect& item) const;

private:
    const PressureProfileTable* m_table = nullptr;
    int m_height;
    bool m_labels;
    bool m_diagonal;
};
