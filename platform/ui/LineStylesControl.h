#pragma once
// CLineStylesControl: the list behind the line-style pickers. Its mask says what it offers: line kinds (1: solid,
// dashed and multiple lines), starts (16) or ends (32) of open lines. Entries are line styles the control owns;
// choosing one, the caller takes from it only what the mask names. A picker shows the entries with DrawEntry.
#include "platform/gdi/LineStyle.h"

#include <QColor>
#include <QPixmap>
#include <QSize>

#include <memory>
#include <vector>

namespace OrvexUiGdi {

class CLineStylesControl {
public:
    static constexpr int kMaskStyles = 1;
    static constexpr int kMaskStarts = 16;
    static constexpr int kMaskEnds = 32;

    CLineStylesControl();
    virtual ~CLineStylesControl();
    CLineStylesControl(const CLineStylesControl&) = delete;
    CLineStylesControl& operator=(const CLineStylesControl&) = delete;

    // Settings
    void SetMask(int mask) { m_mask = mask; }
    int GetMask() const { return m_mask; }

    // Filling
    // Appends a solid line, five dash patterns and the four multiple lines.
    virtual void AddStyles();
    // Appends no end and then every kind of line end, on the start (mask 16) or the end (mask 32) of the line.
    virtual void AddLineEnds();
    // Appends a copy of style.
    void AddStyle(const OrvexGDI::CLineStyle& style);
    // Appends an entry without a style (a list's "Custom..." choice); it matches no style.
    void AddEmpty();
    void ResetContent();

    // Inspect
    int GetCount() const { return int(m_styles.size()); }
    bool IsEmpty() const { return m_styles.empty(); }
    // Null outside the list.
    const OrvexGDI::CLineStyle* GetStyle(int index) const;
    // The chosen entry, -1 for none.
    int GetCurSel() const { return m_curSel; }
    void SetCurSel(int index);
    const OrvexGDI::CLineStyle* GetCurStyle() const { return GetStyle(m_curSel); }
    // Chooses the first entry that shows what style has under the mask (its start, its end, or its kind and
    // pattern); none when no entry does or style is null or draws no line. The entry chosen, or -1.
    int SetCurStyle(const OrvexGDI::CLineStyle* style);

    // A picture of the entry, in colour on a transparent ground; empty outside the list.
    QPixmap DrawEntry(int index, const QSize& size, const QColor& colour) const;

protected:
    // The entries or the choice changed: a picker shows them again.
    virtual void OnContentChanged() {}

private:
    bool matches(const OrvexGDI::CLineStyle& entry, const OrvexGDI::CLineStyle& style) const;

    int m_mask = kMaskStyles;
    std::vector<std::unique_ptr<OrvexGDI::CLineStyle>> m_styles;
    int m_curSel = -1;
};

} // namespace OrvexUiGdi

using OrvexUiGdi::CLineStylesControl;
