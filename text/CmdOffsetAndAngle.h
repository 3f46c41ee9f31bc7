#pragma once
// Text commands of the text node tool, on the text engine's command stack: CCmdOffsetAndAngle moves, turns or
// resets individual glyphs; CCmdScaleLeading scales the line spacing of every paragraph it covers. Both undo
// by the engine's paragraph snapshots. Below them, the column measures of the tool's spacing handles.
#include "platform/textengine/Cmd.h"
#include "platform/textengine/CmdFormatAll.h"

#include <cstdint>
#include <vector>

namespace Lettrix {
class CColumn;
}

class CCmdOffsetAndAngle : public Lettrix::CCmdEdit {
public:
    enum Mode { Offset = 0, Angle = 1, Reset = 2 };

    // Resets the glyphs' offsets and rotation.
    CCmdOffsetAndAngle();
    // Adds the move (document units) to each glyph's offset.
    CCmdOffsetAndAngle(std::int32_t dx, std::int32_t dy);
    // Turns each glyph to the angle (hundredths of a degree).
    explicit CCmdOffsetAndAngle(std::int32_t angle);

    // Glyphs by their story index, added in ascending order before the command runs.
    void AddGlyph(int index) { m_glyphs.push_back(index); }
    int GetMode() const { return m_mode; }

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    bool CanClone() const override { return true; }

protected:
    bool Span(const Lettrix::CSelection& sel, int& first, int& last) const override;
    bool Apply(Lettrix::CStory& story, Lettrix::CSelection& sel) override;

private:
    int m_mode;
    std::vector<int> m_glyphs;
    std::int32_t m_dx = 0;
    std::int32_t m_dy = 0;
    std::int32_t m_angle = 0;
};

class CCmdScaleLeading : public Lettrix::CCmdFormatAll {
public:
    explicit CCmdScaleLeading(double factor);
    CPtr<OCCmd> Clone() const override;
    bool CanClone() const override { return true; }

protected:
    bool VisitParagraph(Lettrix::CStory& story, int paragraph, int begin, int end) override;

private:
    double m_factor;
};

// The leading of the type scaled by factor, never below its floor: 100 (rounded to a whole value) for the
// leading types 1 and 2, 0.01 for 0 and 3; other types are a failed check and take 0.01.
double ScaleLeadingValue(int leadingType, double value, double factor);

// How the spacing of a laid-out column answers to a size: the spacing handles of the text node tool turn a
// dragged width or height into a letter spacing or a leading scale with these, and back. Widths and heights are
// in the column's own units; letter spacing is relative, in ems of each glyph's size.

// The leading scale that makes the column's lines, first top to last bottom, as high as height (the leading
// scales every line's height); 1 for a column of fewer than two lines, never below 0.01.
double LeadingScaleForHeight(const Lettrix::CColumn& column, double height);
// The relative letter spacing at which the column's widest line would be width wide.
double LetterSpaceForWidth(const Lettrix::CColumn& column, double width);
// How wide the column's widest line would be at that relative letter spacing; never below 0.
double WidthForLetterSpace(const Lettrix::CColumn& column, double spacing);
