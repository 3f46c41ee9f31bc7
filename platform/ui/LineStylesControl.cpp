/*
 * Holds the entries a picker offers, the index of the chosen one and the mask that says which part
 * of a line counts. AddStyles and AddLineEnds build sample lines and pass them to AddStyle, which
 * stores copies. Changes to the list or the choice end in OnContentChanged, where a picker can
 * refresh itself. The mask has to be set before AddLineEnds, which reads it while building.
 */
#include "platform/ui/LineStylesControl.h"

#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/ui/LineStylePreviewer.h"

#include <QPainter>

#include <algorithm>

namespace OrvexUiGdi {

namespace {

// Entries are drawn and compared at this width; the chosen attributes never carry it to an object.
constexpr double kLineStylesEntryWidth = 200.0;
// Dash patterns in hundredths of the line width: dash, gap, dash, ...
const std::vector<double> kLineStylesDashPatterns[] = {
    {100, 100}, {100, 100, 200, 100}, {200, 200, 400, 200}, {100, 100, 100, 100, 400, 100}, {200, 200}};
constexpr int kLineStylesEndKinds[] = {LineEnd::None,     LineEnd::Arrow, LineEnd::NarrowArrow, LineEnd::BarbedArrow,
                                       LineEnd::Tail,     LineEnd::Dot,   LineEnd::Box,         LineEnd::Diamond,
                                       LineEnd::Bar};

} // namespace

CLineStylesControl::CLineStylesControl() = default;
CLineStylesControl::~CLineStylesControl() = default;

void CLineStylesControl::AddStyles()
{
    AddStyle(CLineStyleSolid(kLineStylesEntryWidth));
    for (const std::vector<double>& pattern : kLineStylesDashPatterns) {
        CLineStyleDashed dashed(kLineStylesEntryWidth);
        dashed.SetSegmentSpacing(pattern);
        AddStyle(dashed);
    }
    for (int lines = 1; lines <= OrvexGDI::CLineStyle::kMaxDoubleLine; ++lines) {
        CLineStyleSolid multiple(kLineStylesEntryWidth);
        multiple.SetDoubleLine(lines);
        AddStyle(multiple);
    }
}

void CLineStylesControl::AddLineEnds()
{
    // The start wins when the mask holds both bits, as it does in matches: mask 48 fills starts.
    // With neither bit the kinds go on the finish end.
    const bool start = m_mask & kMaskStarts;
    for (const int kind : kLineStylesEndKinds) {
        CLineStyleSolid line(kLineStylesEntryWidth);
        if (start)
            line.SetStartLineEnd(kind);
        else
            line.SetFinishLineEnd(kind);
        AddStyle(line);
    }
}

void CLineStylesControl::AddStyle(const OrvexGDI::CLineStyle& style)
{
    // The copy lets callers pass a local that dies after the call, as AddStyles does. Appending
    // keeps the existing indices, and so m_curSel, valid.
    m_styles.push_back(style.Clone());
    OnContentChanged();
}

void CLineStylesControl::AddEmpty()
{
    m_styles.push_back(nullptr);
    OnContentChanged();
}

void CLineStylesControl::ResetContent()
{
    m_styles.clear();
    m_curSel = -1;
    OnContentChanged();
}

const OrvexGDI::CLineStyle* CLineStylesControl::GetStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_styles[size_t(index)].get() : nullptr;
}

void CLineStylesControl::SetCurSel(int index)
{
    // An index outside the list means no choice: with 6 entries, 6 and -5 both become -1.
    const int chosen = index >= 0 && index < GetCount() ? index : -1;
    if (chosen == m_curSel)
        return;
    m_curSel = chosen;
    OnContentChanged();
}

int CLineStylesControl::SetCurStyle(const OrvexGDI::CLineStyle* style)
{
    int found = -1;
    // A null style or one that draws no line skips the loop, so the current choice is cleared.
    // Entries without a style are passed over.
    for (int i = 0; style && !style->IsNone() && i < GetCount(); ++i) {
        if (m_styles[size_t(i)] && matches(*m_styles[size_t(i)], *style)) {
            found = i;
            break;
        }
    }
    SetCurSel(found);
    return found;
}

bool CLineStylesControl::matches(const OrvexGDI::CLineStyle& entry, const OrvexGDI::CLineStyle& style) const
{
    // With an end bit set only that line end counts: a dashed line with an arrow matches the solid
    // entry with the same arrow.
    if (m_mask & kMaskStarts)
        return entry.GetStartLineEnd() == style.GetStartLineEnd();
    if (m_mask & kMaskEnds)
        return entry.GetFinishLineEnd() == style.GetFinishLineEnd();
    return entry.IsStyleEqual(style);
}

QPixmap CLineStylesControl::DrawEntry(int index, const QSize& size, const QColor& colour) const
{
    const OrvexGDI::CLineStyle* style = GetStyle(index);
    // GetStyle gives null both outside the list and for an entry without a style, so both get an
    // empty picture.
    if (!style || size.isEmpty())
        return QPixmap();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    CLineStylePreviewer(*style, m_mask).Draw(painter, QRect(QPoint(0, 0), size), colour);
    return picture;
}

} // namespace OrvexUiGdi
