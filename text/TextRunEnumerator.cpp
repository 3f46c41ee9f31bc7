/*
 * Turns composed lines into runs that can be drawn with one font and one set of attributes, and
 * passes each to virtual output methods. VisitLine takes the glyphs in the order they appear,
 * VisitGlyph decides where a run must end, and the Add methods collect text, glyphs and positions
 * until Flush outputs them. The pen, attributes, face and size of the current run are shared
 * state, so a run has to be flushed before any of them changes. Coordinates stay in layout space
 * until an output method applies the transform. The derived classes gather a bounding box or
 * outlines from the same walk.
 */
#include "text/TextRunEnumerator.h"

#include "platform/fonts/FontFace.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/O2DOutlineTextScaled.h"
#include "platform/textengine/Story.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Lettrix;

namespace {

// The angle is in radians, and (px, py) maps onto itself. A quarter turn about the origin has c =
// 0 and s = 1 and takes (10, 0) to (0, -10), which is upwards on the page.
O2DLtGeneral RunRotationAbout(double angle, double px, double py)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Rotation about (px, py); positive angles turn anticlockwise on the page (y down).
    return O2DLtGeneral(c, s, px - c * px - s * py, -s, c, py + s * px - c * py);
}

// Maps all four corners, because after a turn any of them may be the outermost. The result is
// rounded outwards: 10.2 to 19.5 becomes 10 to 20.
CRect BoundsOfMapped(const O2DLtGeneral& t, double l, double top, double r, double b)
{
    double xs[4] = {l, r, r, l};
    double ys[4] = {top, top, b, b};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        O2DDblPoint p(xs[i], ys[i]);
        t.ApplyTo(p);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return CRect(LONG(std::floor(minX)), LONG(std::floor(minY)), LONG(std::ceil(maxX)), LONG(std::ceil(maxY)));
}

// The shaped glyphs a line shows for a logical glyph (its cluster's, held by the cluster's first glyph).
std::vector<const CShownGlyph*> ShownFor(const CLinePart& line, int index)
{
    // An empty result is normal for the later characters of a cluster, whose first glyph shows
    // them all.
    std::vector<const CShownGlyph*> out;
    for (const CShownGlyph& s : line.Shown())
        if (s.index == index)
            out.push_back(&s);
    return out;
}


} // namespace

CTextRunEnumerator::CTextRunEnumerator(const O2DLtGeneral* transform)
    : m_transform(transform ? *transform : O2DLtGeneral())
{
}

CTextRunEnumerator::~CTextRunEnumerator() = default;

void CTextRunEnumerator::VisitColumn(const CColumn& column)
{
    for (const CLinePart& line : column.Lines())
        VisitLine(line);
    // The curve placer is asked by this number, so columns must be visited in order, including
    // those without text.
    ++m_columnIndex;
}

void CTextRunEnumerator::VisitLine(const CLinePart& line)
{
    m_line = &line;
    m_layout = line.GetColumn() ? line.GetColumn()->GetLayout() : nullptr;
    m_story = m_layout ? m_layout->GetStory() : nullptr;
    if (!m_story || line.Laid().empty()) {
        m_line = nullptr;
        return;
    }
    // The pen starts at the first laid glyph, and the baseline of the line is the zero from which
    // the y of shaped glyphs is measured.
    m_penX = line.Laid().front().x;
    m_penY = line.GetBaselinePos().y;
    m_glyphX = m_penX;
    // Decided anew for each line, by its first underlined run.
    m_underlineMode = 0;
    // The label belongs to the line's first glyph and is shown only when that glyph is in the
    // range. VisitLabel relies on the check that there are label glyphs, since it reads the first
    // one.
    if (!line.LabelGlyphs().empty() && line.GetFirst() >= m_rangeFirst && line.GetFirst() < m_rangeEnd)
        VisitLabel(line);
    // Display order: left to right as drawn.
    std::vector<const CLaidGlyph*> shown;
    for (const CLaidGlyph& laid : line.Laid())
        shown.push_back(&laid);
    // Pointers are sorted, so the line itself keeps its logical order. The sort is stable because
    // glyphs without width can share an x, and they must stay in the order of the text.
    std::stable_sort(shown.begin(), shown.end(), [](const CLaidGlyph* a, const CLaidGlyph* b) { return a->x < b->x; });
    for (const CLaidGlyph* laid : shown) {
        if (laid->index < m_rangeFirst || laid->index >= m_rangeEnd) {
            // A glyph outside the range ends the run, so that no run reaches across the gap.
            Flush();
            continue;
        }
        VisitGlyph(*laid);
    }
    Flush();
    // A misspelt word that reaches the end of the line is closed here, while m_line still gives
    // the descent; the next line starts without an open squiggle.
    if (m_misspelt) {
        EndSquiggle(m_glyphX, line.GetEnd());
        m_misspelt = false;
    }
    m_line = nullptr;
}

bool CTextRunEnumerator::AttsDiffer(const CGlyphAtts& atts, const OCFontFace* face) const
{
    const CGlyphAtts* run = m_runAtts.get();
    if (!run)
        return true;
    // Within one set only the face can still change, as when a character is taken from another
    // font.
    if (&atts == run)
        return face != m_runFace;
    // Different sets may share a run when they agree on everything listed here. VisitGlyph
    // replaces m_runAtts at every glyph, so a drawn property that is not compared would be painted
    // with the value of the run's last glyph.
    return !run->IsSameFont(atts) || run->GetFlat().GetAbsOffsetX() != atts.GetFlat().GetAbsOffsetX()
           || run->GetFlat().GetAbsOffsetY() != atts.GetFlat().GetAbsOffsetY()
           || run->GetTotalAdvance() != atts.GetTotalAdvance() || run->Get(GlyphIntRotation) != atts.Get(GlyphIntRotation)
           || !SameAtt(run->Get(GlyphAttFill), atts.Get(GlyphAttFill)) || run->Get(GlyphIntSlant) != atts.Get(GlyphIntSlant)
           // Previews draw a highlight behind each run.
           || !SameAtt(run->Get(GlyphAttHighlight), atts.Get(GlyphAttHighlight))
           // A baseline shift is drawn by lifting the run, so a change of shift starts a run.
           || run->Get(GlyphIntBaselineShift) != atts.Get(GlyphIntBaselineShift) || face != m_runFace
           // The run's last attributes decide its underline, so an underlined stretch must end its run.
           || (run->Get(GlyphIntUnderline) != 0) != (atts.Get(GlyphIntUnderline) != 0);
}

void CTextRunEnumerator::VisitLabel(const CLinePart& line)
{
    const CGlyphAtts* atts = line.GetLabelAtts();
    if (!atts)
        return;
    Flush();
    // The cast only lets the counted pointer hold the set; nothing here writes to it.
    m_runAtts = CPtr<CGlyphAtts>(const_cast<CGlyphAtts*>(atts));
    const std::vector<CShownGlyph>& pieces = line.LabelGlyphs();
    m_runFace = pieces.front().face;
    m_runSize = pieces.front().size;
    const QString& text = line.GetLabelText();
    // Equal counts are taken as one glyph for each character: "1." with two pieces gives the
    // clusters "1" and ".". With unequal counts the first piece carries the whole text, and the
    // others join its cluster.
    const bool oneCharEach = text.size() == qsizetype(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const CShownGlyph& piece = pieces[i];
        const char32_t ch = oneCharEach ? char32_t(text.at(qsizetype(i)).unicode()) : char32_t(0xFFFD);
        // A label shaped into other glyphs than characters is one cluster.
        const QString cluster = oneCharEach ? text.mid(qsizetype(i), 1) : text;
        AddGlyphIndex(int(piece.glyph), ch, piece.x, piece.y - m_penY - atts->GetTotalAdvance(), piece.advance,
                      oneCharEach || i == 0 ? &cluster : nullptr);
    }
    Flush();
    // The text after the label starts a run of its own.
    m_runAtts = nullptr;
}

void CTextRunEnumerator::VisitGlyph(const CLaidGlyph& laid)
{
    const CGlyph& glyph = m_story->GetGlyph(laid.index);
    // Composition may have given the glyph a set of its own (initial words, a drop cap).
    const CGlyphAtts* composed = m_line->GetComposedAtts(laid.index);
    const CPtr<CGlyphAtts> atts = composed ? CPtr<CGlyphAtts>(const_cast<CGlyphAtts*>(composed)) : glyph.GetAtts();
    if (!atts)
        return;
    const bool showHidden = m_layout && m_layout->Get(10);
    // Returns before any flush, so the visible glyphs on both sides of a hidden one can still
    // share a run.
    if ((atts->Get(GlyphBoolHidden) && !showHidden) || atts->Get(GlyphBoolMergeTail))
        return;
    const std::vector<const CShownGlyph*> pieces = ShownFor(*m_line, laid.index);
    // A glyph without shaped pieces, such as a tab, keeps the face of the run and so does not end
    // it on that account.
    const OCFontFace* face = pieces.empty() ? m_runFace : pieces.front()->face;
    // On a curve every glyph turns on its own.
    if (m_curvePlacer)
        Flush();
    // Synthesised small capitals share their set with the capitals beside them but not their size.
    const bool resized = !pieces.empty() && m_runAtts && pieces.front()->size != m_runSize;
    if (AttsDiffer(*atts, face) || resized)
        Flush();
    const bool misspelt = atts->GetSpellStatus() == 2;
    // EndSquiggle reads the old state and therefore comes before the assignment: on leaving a
    // misspelt word it draws, on entering one it only notes where the squiggle starts.
    if (misspelt != m_misspelt) {
        EndSquiggle(laid.x, laid.index);
        m_misspelt = misspelt;
    }
    // Set only after the flushes above, because Flush draws the collected run with the attributes
    // held here.
    m_runAtts = atts;
    if (face) {
        m_runFace = face;
        m_runSize = pieces.empty() ? m_runSize : pieces.front()->size;
    }
    // Before any shaped glyph has given a size, the size of the attributes is used.
    if (m_runSize <= 0.0)
        m_runSize = atts->Get(GlyphIntSize);
    switch (glyph.GetKind()) {
    case CGlyph::Tab: {
        const std::optional<CTabStop> stop = m_line->GetTabStop(laid.index);
        // Leaders along a curve become plain space.
        const int leader = stop && !m_curvePlacer ? stop->GetLeaderType() : 0;
        if (leader == TabLeader::Character)
            AddLeaderChars(stop->GetLeaderChar(), laid.x, laid.advance);
        else if (leader <= 0)
            AddBlank(laid.x, laid.advance);
        else
            AddLeaderLine(leader, laid.x, laid.advance);
        break;
    }
    case CGlyph::ParaEnd:
    case CGlyph::StoryEnd: {
        // Shown as a space: the face's space glyph, so that it stays in the run of shaped glyphs before it. A
        // face without one (a subset font a PDF carried) would draw its missing-glyph box there: nothing is shown.
        const unsigned space = m_runFace ? m_runFace->GetGlyphIndex(U' ') : 0;
        if (laid.advance <= 0.0)
            break;
        // The space is added at m_runY, the height of the run so far, so that a difference in y
        // does not split it off.
        if (space) {
            const QString blank(QLatin1Char(' '));
            AddGlyphIndex(int(space), U' ', laid.x, m_runY, laid.advance, &blank);
        }
        else if (!m_runFace)
            AddChar(U' ', laid.x, laid.advance);
        break;
    }
    case CGlyph::Char:
    case CGlyph::GlyphIndex:
        // A space or soft hyphen composed without width shows nothing.
        if (laid.advance == 0.0 && (glyph.GetChar() == U' ' || glyph.GetChar() == 0x00AD))
            break;
        // A character without pieces adds nothing: it belongs to a cluster whose first glyph has
        // already added the text of all its characters.
        if (!pieces.empty()) {
            const QString cluster = ClusterText(laid.index);
            for (const CShownGlyph* piece : pieces)
                // The line puts the script displacement into the glyph's y; the run origin adds it back.
                AddGlyphIndex(int(piece->glyph), glyph.GetChar(), piece->x,
                              piece->y - m_penY - atts->GetTotalAdvance(), piece->advance,
                              piece == pieces.front() ? &cluster : nullptr);
        }
        break;
    default:
        break;
    }
    // The placement covers everything just added for this glyph, so a cluster of several pieces
    // turns as one. When it fails, the emptied m_xs keeps the next Flush from drawing, and that
    // Flush clears the clusters as well.
    if (m_curvePlacer && !m_xs.empty() && !PlaceGlyphOnCurve(laid.x, laid.advance)) {
        // No place on the curve: the glyph is not shown.
        m_text.clear();
        m_glyphs.clear();
        m_xs.clear();
    }
    // A turned glyph ends its run, so each one turns about its own origin and not about that of
    // the first.
    if (atts->Get(GlyphIntRotation) != 0)
        Flush();
    // The larger value is kept, so a mark without advance cannot pull the end of the run back.
    // Flush takes the last advance from m_runEnd.
    m_glyphX = std::max(m_glyphX, laid.x + laid.advance);
    m_runEnd = m_glyphX;
}

void CTextRunEnumerator::AddChar(char32_t ch, double x, double advance)
{
    if (advance == 0.0 && (ch == U' ' || ch == 0x00AD))
        return;
    // A run holds either plain characters or glyph indexes, not both, so collected glyphs are
    // output first.
    if (!m_glyphs.empty())
        Flush();
    if (m_xs.empty())
        m_penX = x;
    m_text += QString::fromUcs4(&ch, 1);
    m_xs.push_back(x);
    m_runEnd = x + advance;
}

void CTextRunEnumerator::AddGlyphIndex(int glyph, char32_t ch, double x, double y, double advance,
                                       const QString* cluster)
{
    if (!OC_VERIFY(glyph >= 0))
        return;
    // The run has a single y, so a glyph at another height starts a new one, as does a glyph that
    // follows plain characters.
    if ((!m_text.isEmpty() && m_glyphs.empty()) || (!m_glyphs.empty() && y != m_runY))
        Flush();
    if (m_xs.empty()) {
        m_penX = x;
        m_runY = y;
    }
    // A null cluster means one more glyph for the cluster before. Two characters shown by one
    // glyph are stored as {2, 1}; shown by two glyphs they become {2, 2}.
    if (cluster || m_clusters.clusters.empty()) {
        const QString chars = cluster ? *cluster : QString();
        m_clusters.text += chars;
        m_clusters.clusters.push_back({int(chars.size()), 1});
    } else {
        ++m_clusters.clusters.back().glyphs;
    }
    m_glyphs.push_back(WORD(glyph));
    // Adds one UTF-16 unit for each glyph, so text, glyphs and positions stay equally long. A
    // character above 0xFFFF gets a replacement here, while its real text is kept in m_clusters.
    m_text += ch > 0xFFFF ? QChar(0xFFFD) : QChar(char16_t(ch));
    m_xs.push_back(x);
    m_runEnd = x + advance;
}

QString CTextRunEnumerator::ClusterText(int index) const
{
    // Shaping gives a cluster's glyphs the index of its first character: the cluster runs to the next first.
    int end = std::min(m_line->GetEnd(), m_rangeEnd);
    // Looks for the nearest following index among all shown glyphs, so their order on the line
    // does not matter. With shown indexes 4 and 6 the cluster at 4 holds characters 4 and 5.
    for (const CShownGlyph& shown : m_line->Shown())
        if (shown.index > index && shown.index < end)
            end = shown.index;
    QString chars;
    for (int i = index; i < end; ++i) {
        const CGlyph& glyph = m_story->GetGlyph(i);
        if (glyph.GetKind() != CGlyph::Char && glyph.GetKind() != CGlyph::GlyphIndex)
            continue;
        const char32_t ch = glyph.GetChar();
        chars += QString::fromUcs4(&ch, 1);
    }
    return chars;
}

void CTextRunEnumerator::AddBlank(double x, double advance)
{
    if (advance <= 0.0)
        return;
    // Blanks are plain characters, so a tab after shaped glyphs begins a new run.
    if (!m_glyphs.empty())
        Flush();
    if (m_xs.empty())
        m_penX = x;
    m_text += QLatin1Char(' ');
    m_xs.push_back(x);
    m_runEnd = x + advance;
}

void CTextRunEnumerator::AddLeaderChars(char32_t ch, double x, double width)
{
    // The leader's width: its advance in the run's face. A blank or missing leader glyph has none, and then the
    // tab is one blank (dividing by it would never end).
    double leader = 0.0;
    if (m_runFace) {
        const unsigned g = m_runFace->GetGlyphIndex(ch);
        // Converts design units to layout units: an advance of 500 at 1000 units per em and size
        // 1200 is 600. Glyph 0 stands for a missing character and counts as no leader.
        leader = g ? m_runFace->GetAdvance(g) * m_runSize / m_runFace->GetMetrics().unitsPerEm : 0.0;
    }
    const long whole = std::lround(width);
    if (leader <= 0.0 || whole <= 0) {
        AddBlank(x, width);
        return;
    }
    // A very narrow leader could round to 0, so at least 1 is used as the divisor.
    const long each = std::max(1L, std::lround(leader));
    long n = whole / each;
    long remaining = whole;
    double at = x;
    while (n > 0) {
        // Dividing what is left by the leaders still to come spreads the rounding. A width of 1000
        // with a leader of 300 gives three, of 333, 333 and 334, which fill the tab exactly.
        const long d = remaining / n;
        AddChar(ch, at, double(d));
        at += d;
        remaining -= d;
        --n;
    }
    // Something is left only when not even one leader fits: a width of 200 with a leader of 300
    // becomes a single blank of 200.
    if (remaining > 0)
        AddBlank(at, double(remaining));
}

void CTextRunEnumerator::AddLeaderLine(int kind, double x, double width)
{
    // Outputs the text before the tab first, so the bar is drawn after it.
    Flush();
    double t = 0.0;
    double o = 0.0;
    switch (kind) {
    case TabLeader::Underline:
        t = m_line->GetUnderlineThickness();
        // The value o is the top of the bar, measured from the baseline, and the offset marks the
        // middle of the line. An offset of 100 with a thickness of 20 gives a bar from 90 to 110;
        // the thick line below has the same top and ends at 130.
        o = m_line->GetUnderlineOffset() - t / 2.0;
        break;
    case TabLeader::ThickLine:
        t = 2.0 * m_line->GetUnderlineThickness();
        o = m_line->GetUnderlineOffset() - m_line->GetUnderlineThickness() / 2.0;
        break;
    case TabLeader::StrikeLine:
        t = m_line->GetStrikeThickness();
        o = -m_line->GetStrikeOffset() - t / 2.0;
        break;
    default:
        OC_VERIFY(!"tab leader kind");
        return;
    }
    if (width <= 0.0)
        return;
    const double y = m_penY + o;
    FillPolygon({CPoint(LONG(std::lround(x)), LONG(std::lround(y))), CPoint(LONG(std::lround(x + width)), LONG(std::lround(y))),
                 CPoint(LONG(std::lround(x + width)), LONG(std::lround(y + t))), CPoint(LONG(std::lround(x)), LONG(std::lround(y + t)))});
    // The tab still enters the text as a blank, so the positions that follow keep their distance.
    AddBlank(x, width);
}

void CTextRunEnumerator::Flush()
{
    if (!m_xs.empty() && m_runAtts) {
        // Advances between neighbours, rounded from the run's start so that rounding never adds up.
        std::vector<int> advances(m_xs.size());
        // Each position is rounded as a distance from the pen and the previous one is subtracted.
        // Steps of 10.4 end at 10.4, 20.8 and 31.2 and give 10, 11 and 10, in all 31; rounding
        // each step by itself would give 30.
        long previous = 0;
        for (std::size_t i = 0; i < m_xs.size(); ++i) {
            const double next = i + 1 < m_xs.size() ? m_xs[i + 1] : m_runEnd;
            const long at = std::lround(next - m_penX);
            advances[i] = int(at - previous);
            previous = at;
        }
        OutputRun(m_glyphs.empty() ? m_text : m_text, m_glyphs, advances);
        // Comes before the clearing below, because the bar's place depends on m_runY and on the
        // curve transform of this run.
        DrawUnderline(advances);
    }
    // Clears what was collected even when nothing was drawn. The attributes, face and size stay,
    // since the next glyph is compared with them.
    m_text.clear();
    m_glyphs.clear();
    m_clusters.Clear();
    m_xs.clear();
    m_runY = 0.0;
    m_curveTransform.reset();
}

bool CTextRunEnumerator::PlaceGlyphOnCurve(double x, double advance)
{
    // The middle of the advance lies on the path; the glyph turns about it.
    const double half = advance / 2.0;
    const auto placed = m_curvePlacer->PlaceOnCurve(m_columnIndex, x + half, m_penY);
    if (!placed)
        return false;
    const double c = std::cos(placed->angle);
    const double s = std::sin(placed->angle);
    // Steps back from the middle of the glyph to its pen along the direction of the path. For a
    // half advance of 50 and the point (300, 200), a level path gives (250, 200), and one going
    // straight up gives (300, 250).
    const double penX = placed->point.x - std::round(c * half);
    const double penY = placed->point.y + std::round(s * half);
    // Layout point (x, baseline) onto the pen, turned by the direction of the path there.
    O2DLtGeneral t(1, 0, -x, 0, 1, -m_penY);
    t += RunRotationAbout(placed->angle, 0.0, 0.0);
    t += O2DLtGeneral(1, 0, penX, 0, 1, penY);
    m_curveTransform = t;
    return true;
}

bool CTextRunEnumerator::IsRunUnderlined() const { return m_runAtts && m_runAtts->Get(GlyphIntUnderline) != 0; }

bool CTextRunEnumerator::LineNeedsDrawnUnderline() const
{
    // Looks at the whole line and not just the range being visited, so every run of the line gets
    // the same answer.
    for (int i = m_line->GetFirst(); i < m_line->GetEnd(); ++i) {
        const CGlyphAtts* atts = m_line->GetComposedAtts(i);
        if (!atts)
            atts = m_story->GetGlyph(i).GetAtts().get();
        if (atts && (atts->Get(GlyphBoolSmallCaps) || atts->Get(GlyphBoolOutlined)) && atts->Get(GlyphIntUnderline) != 0)
            return true;
    }
    return false;
}

void CTextRunEnumerator::DrawUnderline(const std::vector<int>& advances)
{
    if (!IsRunUnderlined())
        return;
    // Found at the first underlined run and kept for the rest of the line, which saves scanning it
    // again for each run.
    if (m_underlineMode == 0)
        m_underlineMode = LineNeedsDrawnUnderline() ? 2 : 1;
    // Our fonts draw no underline of their own, so both modes draw the bar; mode 2 keeps it out of the LOGFONT.
    long total = 0;
    for (const int a : advances)
        total += a;
    if (total < 1)
        return;
    const O2DDblPoint p = GetRunOrigin();
    const double t = m_line->GetUnderlineThickness();
    const double y = p.y + m_line->GetUnderlineOffset() - t / 2.0;
    std::vector<O2DDblPoint> corners {{p.x, y}, {p.x + total, y}, {p.x + total, y + t}, {p.x, y + t}};
    // The rotation is in tenths of a degree: 900 gives half of pi, a quarter turn.
    const double angle = m_runAtts->Get(GlyphIntRotation) * std::numbers::pi / 1800.0;
    std::vector<CPoint> points;
    // The corners are turned and placed on the curve in the same order as in GetRunTransform. The
    // page transform is left out, because the FillPolygon overrides apply it themselves.
    for (O2DDblPoint c : corners) {
        if (angle != 0.0)
            RunRotationAbout(angle, p.x, p.y).ApplyTo(c);
        if (m_curveTransform)
            m_curveTransform->ApplyTo(c);
        points.emplace_back(LONG(std::lround(c.x)), LONG(std::lround(c.y)));
    }
    FillPolygon(points);
}

void CTextRunEnumerator::EndSquiggle(double endX, int index)
{
    if (m_misspelt && endX - m_squiggleStart > 0.0) {
        const double d = endX - m_squiggleStart;
        // A third of the descent puts the squiggle 100 below the baseline when the descent is 300.
        // The range asked for always holds at least one glyph, even when the word ends at the
        // line's first index.
        const long y = std::lround(m_line->GetDescent(m_line->GetFirst(), std::max(index, m_line->GetFirst() + 1))) / 3;
        DrawSquiggle(CPoint(LONG(std::lround(m_squiggleStart)), LONG(std::lround(m_penY)) + LONG(y)), int(std::lround(d)));
    }
    // Moved on even when nothing was drawn, so a misspelt word that starts here has its beginning.
    m_squiggleStart = endX;
}

O2DDblPoint CTextRunEnumerator::GetRunOrigin() const
{
    if (!m_runAtts)
        return O2DDblPoint(m_penX, m_penY);
    const CGlyphAttsFlat& flat = m_runAtts->GetFlat();
    // Adds the offsets of the set to the pen, and vertically also the script displacement and the
    // baseline shift. Text, underline and box all start from this point and so move together.
    return O2DDblPoint(m_penX + flat.GetAbsOffsetX(),
                       m_penY + m_runY + flat.GetAbsOffsetY() + m_runAtts->GetTotalAdvance()
                           + m_runAtts->Get(GlyphIntBaselineShift));
}

O2DLtGeneral CTextRunEnumerator::GetRunTransform(bool withSlant) const
{
    const O2DDblPoint p = GetRunOrigin();
    O2DLtGeneral t;
    if (withSlant && m_runAtts && m_runAtts->Get(GlyphIntSlant) != 0) {
        // Shear x by y about the baseline: glyphs lean right as they rise.
        const double k = std::tan(m_runAtts->Get(GlyphIntSlant) * std::numbers::pi / 1800.0);
        // A slant of 450 is 45 degrees, so k is 1: a point 100 above the baseline moves 100 to the
        // right, and one on the baseline stays where it is.
        t = O2DLtGeneral(1.0, -k, k * p.y, 0.0, 1.0, 0.0);
    }
    const double angle = m_runAtts ? m_runAtts->Get(GlyphIntRotation) * std::numbers::pi / 1800.0 : 0.0;
    if (angle != 0.0)
        t += RunRotationAbout(angle, p.x, p.y);
    // The curve comes after slant and rotation, because it expects the glyph in its place on the
    // straight line; the page transform comes last.
    if (m_curveTransform)
        t += *m_curveTransform;
    t += m_transform;
    return t;
}

CRect CTextRunEnumerator::GetRunTextBox(const std::vector<int>& advances) const
{
    if (advances.empty() || !m_runFace)
        return CRect();
    const O2DDblPoint p = GetRunOrigin();
    const OCFaceMetrics& m = m_runFace->GetMetrics();
    const double scale = m_runSize / m.unitsPerEm;
    double width = 0.0;
    for (const int a : advances)
        width += a;
    double bottom = p.y + m.descent * scale;
    // The bar reaches half its thickness below its offset, which may be lower than the descent of
    // the face.
    if (m_runAtts && m_runAtts->Get(GlyphIntUnderline) == 1)
        bottom = std::max(bottom, p.y + m_line->GetUnderlineOffset() + m_line->GetUnderlineThickness() / 2.0);
    return CRect(LONG(std::floor(p.x)), LONG(std::floor(p.y - m.ascent * scale)), LONG(std::ceil(p.x + width)),
                 LONG(std::ceil(bottom)));
}

CRect CTextRunEnumerator::GetRunBox(const std::vector<int>& advances) const
{
    const CRect box = GetRunTextBox(advances);
    // An empty box goes back unmapped, so callers can tell that the run has no extent.
    if (box.IsRectEmpty())
        return box;
    return BoundsOfMapped(GetRunTransform(true), box.left, box.top, box.right, box.bottom);
}

LOGFONTW CTextRunEnumerator::GetLogFont() const
{
    // The name of the face in use comes first, since it may differ from the one the attributes ask
    // for. The size is passed as a negative height, which in a LOGFONT means the height of the
    // characters and not of the cell.
    QString family = m_runFace ? m_runFace->GetFamily() : (m_runAtts ? m_runAtts->Get(GlyphStringFace) : QString());
    const int weight = m_runAtts ? m_runAtts->Get(GlyphIntWeight) : 400;
    const bool italic = m_runAtts && m_runAtts->Get(GlyphBoolItalic);
    return OCMakeLogFont(family, weight, italic, -int(std::lround(m_runSize)));
}

void CTextRunEnumerator::GetOutline(const std::vector<WORD>& glyphs, const std::vector<int>& advances, O2DPolyPolyCurve& out) const
{
    const O2DOutlineTextScaled outline(GetLogFont());
    const O2DDblPoint p = GetRunOrigin();
    QString text = m_text;
    // With glyph indexes the characters are only filler, one for each glyph, so the lengths of
    // text, glyphs and advances agree.
    if (!glyphs.empty())
        text = QString(qsizetype(glyphs.size()), QChar(0xFFFD));
    outline.GetOutlineApp(POINT {LONG(std::lround(p.x)), LONG(std::lround(p.y))}, text, glyphs.empty() ? nullptr : glyphs.data(),
                          advances.data(), GetRunTransform(false), out, false);
}

// The base class draws nothing; a derived class overrides the kinds of output it wants.
void CTextRunEnumerator::OutputRun(const QString&, const std::vector<WORD>&, const std::vector<int>&) {}
void CTextRunEnumerator::DrawSquiggle(const CPoint&, int) {}
void CTextRunEnumerator::FillPolygon(const std::vector<CPoint>&) {}

void CTextRunBBoxGetter::OutputRun(const QString&, const std::vector<WORD>&, const std::vector<int>& advances)
{
    const CRect box = GetRunBox(advances);
    if (box.IsRectEmpty())
        return;
    m_box.UnionRect(m_box, box);
}

O2DCurve CTextRunEnumerator::TransformedPolygon(const std::vector<CPoint>& points) const
{
    O2DCurve curve;
    // Fewer than three points enclose no area and give an empty curve.
    if (points.size() < 3)
        return curve;
    for (const CPoint& point : points) {
        CPoint p = point;
        m_transform.ApplyTo(p);
        curve.AddLine(p);
    }
    curve.AddClose();
    return curve;
}

void CTextRunBBoxGetter::FillPolygon(const std::vector<CPoint>& points)
{
    for (const CPoint& point : points) {
        CPoint p = point;
        GetTransform().ApplyTo(p);
        // UnionRect ignores empty rectangles, so each point is given a width and height of 1 to
        // make it count.
        m_box.UnionRect(m_box, CRect(p.x, p.y, p.x + 1, p.y + 1));
    }
}

CTextRunOutlineGetter::CTextRunOutlineGetter(O2DPolyPolyCurve& out, const O2DLtGeneral* transform)
    : CTextRunEnumerator(transform), m_out(out)
{
}

void CTextRunOutlineGetter::OutputRun(const QString&, const std::vector<WORD>& glyphs, const std::vector<int>& advances)
{
    GetOutline(glyphs, advances, m_out);
}

void CTextRunOutlineGetter::FillPolygon(const std::vector<CPoint>& points)
{
    // Checked here as well as in TransformedPolygon, so that no empty polygon is added to the
    // outlines.
    if (points.size() < 3)
        return;
    O2DPolyCurve polygon;
    polygon.Add(TransformedPolygon(points));
    m_out.Add(polygon);
}
