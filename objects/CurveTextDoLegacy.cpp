// Curve text written in the older layout: all its text in the first run's story, laid out in one single-line
// column per curve of the path. Reading such a project turns it into one story per curve.
#include "objects/CurveTextDo.h"

#include "objects/ObjectDocument.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Glyph.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Story.h"
#include "render/CurveMetrics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace {

std::atomic<int> g_legacyCurveTextConversions {0};

// The glyphs [begin, end) of story, to be checked for spelling again; a paragraph end last is left out.
std::vector<Lettrix::CGlyph> LegacyRunGlyphs(const Lettrix::CStory& story, int begin, int end)
{
    std::vector<Lettrix::CGlyph> glyphs;
    end = std::min(end, story.GetClientGlyphCount());
    if (end > begin && story.GetGlyph(end - 1).IsParagraphEnd())
        --end;
    for (int i = begin; i < end; ++i) {
        Lettrix::CGlyph glyph = story.GetGlyph(i);
        if (glyph.GetAtts() && glyph.GetAtts()->Get(Lettrix::GlyphIntSpellStatus) != 0)
            glyph.SetAtts(glyph.GetAtts()->ApplyToCopy(*Lettrix::Delta(Lettrix::GlyphIntSpellStatus, 0)));
        glyphs.push_back(glyph);
    }
    return glyphs;
}

// Glyphs that continue a run: a space (in the first glyph's attributes) goes before them.
void LegacyRunOn(std::vector<Lettrix::CGlyph>& glyphs)
{
    if (glyphs.empty())
        return;
    Lettrix::CGlyph space = Lettrix::CGlyph::FromChar(U' ');
    space.SetAtts(glyphs.front().GetAtts());
    glyphs.insert(glyphs.begin(), space);
}

// One line per curve: paragraph ends inside the text become spaces, so the paragraphs run on together.
void LegacyRunParagraphsOn(Lettrix::CStory& story)
{
    for (int i = story.GetClientGlyphCount() - 1; i >= 0; --i) {
        const Lettrix::CGlyph& glyph = story.GetGlyph(i);
        if (glyph.GetKind() != Lettrix::CGlyph::ParaEnd || i + 1 >= story.GetClientGlyphCount())
            continue;
        Lettrix::CGlyph space = Lettrix::CGlyph::FromChar(U' ');
        space.SetAtts(glyph.GetAtts());
        story.Delete(i, i + 1);
        story.Insert(i, {space});
    }
}

} // namespace

int CCurveTextDo::GetLegacyConversionCount() { return g_legacyCurveTextConversions.load(); }

void CCurveTextDo::ResetLegacyConversionCount() { g_legacyCurveTextConversions.store(0); }

bool CCurveTextDo::IsLegacyLayout(IClassProperty* node) const
{
    CObjectDocument* document = node ? SessionDocument(node->GetSession()) : nullptr;
    if (!document || !document->IsFileOlderThan(11, 0, 0, 0))
        return false;
    // This program writes one column per run: only a layout of several columns is the older one.
    const CTextAtt* first = RunText(0);
    return first && first->GetColumnCount() > 1;
}

void CCurveTextDo::ConvertLegacyLayout()
{
    CTextAtt* text = RunText(0);
    if (!text)
        return;
    const int current = m_currentTextCurve;
    const bool circle = m_style == kStyleCircle;
    O2DLtScale scale(1.0);
    O2DLtGeneral rest;
    GetTransform().DecomposeScaleGeometrically(scale, rest);
    const bool scaled = !O2DLtGeneral(scale).IsIdentity();
    bool severalParagraphs = false;
    {
        // Nested geometry changes wait until the runs are in place.
        struct LegacyRelayoutDepth {
            int& depth;
            explicit LegacyRelayoutDepth(int& d) : depth(d) { ++depth; }
            ~LegacyRelayoutDepth() { --depth; }
        } relayout(m_relayoutDepth);
        {
            const auto guard = text->Lock();
            severalParagraphs = text->GetStory().GetParagraphCount() > 1;
        }
        if (circle) {
            SplitLinesIntoTextCurves();
        } else {
            // Each old column held what its curve carried: it becomes that curve's run.
            std::vector<std::pair<int, int>> columns;
            {
                const auto guard = text->Lock();
                for (int c = 0; c < text->GetColumnCount(); ++c) {
                    Lettrix::CColumn& column = *text->GetColumn(c);
                    Lettrix::CLayRect box = column.GetFlowBox();
                    box.right = box.left + std::ceil(std::max(GetCurveLength(c), 1.0));
                    column.SetFlowBox(box);
                    column.SetIsSingleLineOnly(true);
                }
                text->Compose();
                for (int c = 0; c < text->GetColumnCount(); ++c) {
                    const Lettrix::CColumn& column = *text->GetColumn(c);
                    columns.emplace_back(column.empty() ? -1 : column.gbegin(), column.empty() ? -1 : column.gend());
                }
            }
            KeepFirstTextCurve();
            const int curves = m_path->GetSize();
            int cut = -1;
            for (int c = 1; c < int(columns.size()); ++c) {
                const auto [begin, end] = columns[std::size_t(c)];
                if (begin < 0)
                    continue;
                if (cut < 0)
                    cut = begin;
                if (c >= curves) {
                    // More columns than curves: the rest runs on in the last run.
                    CTextAtt* last = RunText(GetTextCurveCount() - 1);
                    const auto guard = last->Lock();
                    Lettrix::CStory& story = last->GetStory();
                    std::vector<Lettrix::CGlyph> glyphs = LegacyRunGlyphs(text->GetStory(), begin, end);
                    LegacyRunOn(glyphs);
                    story.Insert(story.GetClientGlyphCount(), glyphs);
                    continue;
                }
                AddTextCurve(c);
                CTextAtt* added = RunText(GetTextCurveCount() - 1);
                const auto guard = added->Lock();
                added->GetStory().Insert(0, LegacyRunGlyphs(text->GetStory(), begin, end));
            }
            const auto guard = text->Lock();
            if (cut >= 0)
                text->GetStory().Delete(cut, text->GetStory().GetClientGlyphCount());
            text->SetColumnCount(1);
            text->GetColumn().SetIsSingleLineOnly(false);
        }
        for (int i = 0; i < GetTextCurveCount(); ++i) {
            CTextAtt* run = RunText(i);
            if (!run)
                continue;
            const auto guard = run->Lock();
            if (!circle)
                LegacyRunParagraphsOn(run->GetStory());
            // The runs take the alignment of the first paragraph as a whole; generated paths centre them.
            Lettrix::CLayout& layout = run->GetLayout();
            const Lettrix::CParagraph* first = run->GetStory().GetFirstParagraph();
            layout.SetArtisticAlign(m_created ? 1 : first ? first->GetParaAtts()->Get(Lettrix::ParaIntAlign) : 0);
            layout.SetArtisticAlignOveridesPara(true);
            const Lettrix::CLayPoint origin = run->GetColumn().GetArtisticOrigin();
            run->GetColumn().SetArtisticOrigin({origin.x, 0.0});
            run->SetWrapping(0);
        }
    }
    NormaliseScale();
    if (scaled) {
        const double even = (std::abs(scale.GetScaleX()) + std::abs(scale.GetScaleY())) / 2.0;
        ScaleStories(even, even);
    }
    if (m_created)
        RescaleCurve(true);
    UpdateDisplayPath(true);
    RelayoutPlaced(true);
    InvalidateRotationCenter();
    m_currentTextCurve = std::clamp(current, 0, std::max(GetTextCurveCount() - 1, 0));
    // Counted once per object, whatever changed in it.
    if (scaled || circle || severalParagraphs)
        ++g_legacyCurveTextConversions;
}

void CCurveTextDo::SplitLinesIntoTextCurves()
{
    CTextAtt* text = RunText(0);
    if (!OC_VERIFY(text && !text->IsEmpty()))
        return;
    CPtr<CTextAtt> copy;
    {
        const auto guard = text->Lock();
        text->SetColumnCount(1);
        text->GetColumn().SetIsSingleLineOnly(false);
        copy = text->Clone();
        text->GetStory().Delete(0, text->GetStory().GetClientGlyphCount());
    }
    KeepFirstTextCurve();
    const auto copyGuard = copy->Lock();
    copy->SetColumnCount(1);
    // Every paragraph of the copy is a line of its own, to be dealt out to the curves.
    copy->SetFieldExpander(nullptr);
    copy->Compose();
    const int curves = std::max(m_path->GetSize(), 1);
    const std::vector<Lettrix::CLinePart>& lines = copy->GetColumn().Lines();
    for (int k = 0; k < int(lines.size()); ++k) {
        const Lettrix::CLinePart& line = lines[std::size_t(k)];
        if (k > 0 && k < curves)
            AddTextCurve(k);
        // Lines beyond the last curve run on in the last run rather than being lost.
        CTextAtt* target = RunText(std::min(k, GetTextCurveCount() - 1));
        if (!OC_VERIFY(target))
            continue;
        const auto guard = target->Lock();
        Lettrix::CStory& story = target->GetStory();
        std::vector<Lettrix::CGlyph> glyphs = LegacyRunGlyphs(copy->GetStory(), line.GetFirst(), line.GetEnd());
        if (k >= curves)
            LegacyRunOn(glyphs);
        story.Insert(story.GetClientGlyphCount(), glyphs);
        if (k > 0 && k < curves) {
            Lettrix::CColumn& column = target->GetColumn();
            Lettrix::CLayRect box = column.GetFlowBox();
            box.left = 0.0;
            box.right = 2147483647.0;
            column.SetFlowBox(box, false);
        }
    }
}
