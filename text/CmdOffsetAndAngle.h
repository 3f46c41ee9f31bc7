#pragma once
// Text commands of the text node tool, on the text engine's command stack: CCmdOffsetAndAngle moves, turns or
// resets individual glyphs; CCmdScaleLeading scales the line spacing of every paragraph it covers. Both undo
// by the engine's paragraph snapshots.
#include "platform/textengine/Cmd.h"

#include <cstdint>
#include <vector>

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

class CCmdScaleLeading : public Lettrix::CCmdEdit {
public:
    explicit CCmdScaleLeading(double factor);
    CPtr<OCCmd> Clone() const override;
    bool CanClone() const override { return true; }

protected:
    bool Apply(Lettrix::CStory& story, Lettrix::CSelection& sel) override;

private:
    double m_factor;
};

// The leading of the type scaled by factor, never below its floor: 100 (rounded to a whole value) for the
// leading types 1 and 2, 0.01 for 0 and 3; other types are a failed check and take 0.01.
double ScaleLeadingValue(int leadingType, double value, double factor);
