#pragma once
// Lists: CListAtt, the look of one list level (a bullet or a number with its separators, its font, where the label
// and the text start), and CListAtts, the up to nine levels a paragraph's list has (paragraph attribute 0). The
// layout puts a level's label before the first line of each paragraph of the list.
#include "platform/textengine/Att.h"
#include "platform/textengine/GlyphString.h"

#include <array>
#include <cstdint>

namespace Lettrix {

class CGlyphAttsDelta;

// The number field of a list label: the running number of the given level (0..8), written in that level's format.
CGlyph CGlyphListNum(int level);
// Whether a glyph is a number field, and which level it counts.
inline bool IsListNumber(const CGlyph& glyph) { return glyph.GetKind() == CGlyph::ListNumber; }
inline int ListNumberLevel(const CGlyph& glyph) { return int(glyph.GetGlyphIndex()); }

class CListAtt : public CAtt {
    OC_DECLARE_DYNCREATE()
public:
    // A new level of a type (ParaList::Type): a bullet U+2022, or its level's number followed by a full stop;
    // start indent 36000, first indent -18000, gap 750, numbers from 1.
    explicit CListAtt(int type = 0);

    int GetType() const { return m_type; }
    void SetType(int type);
    // The label: characters, glyph indices and number fields.
    const CGlyphString& GetString() const { return m_string; }
    void SetString(const CGlyphString& string);
    int GetFormat() const { return m_format; }   // NumberFormat::Type
    void SetFormat(int format);
    int GetAlign() const { return m_align; }     // 0 left, 1 centre, 2 right of the label position
    void SetAlign(int align);
    // Positions in text units: the first line's offset and the tab stop after the label, both from the start
    // indent; the start indent; the least space between the label and the text.
    std::int32_t GetFirstIndent() const { return m_firstIndent; }
    void SetFirstIndent(std::int32_t v);
    std::int32_t GetTabStopPosition() const { return m_tabStop; }
    void SetTabStopPosition(std::int32_t v);
    std::int32_t GetStartIndent() const { return m_startIndent; }
    void SetStartIndent(std::int32_t v);
    std::int32_t GetNumberGap() const { return m_gap; }
    void SetNumberGap(std::int32_t v);
    // The label's own character formatting over the paragraph's first glyph (null: none).
    const CGlyphAttsDelta* GetGlyphAttsDelta() const { return m_delta.get(); }
    void SetGlyphAttsDelta(const CGlyphAttsDelta* delta);
    std::int32_t GetStartAt() const { return m_startAt; }
    void SetStartAt(std::int32_t v);

    std::size_t Hash() const override;
    bool IsEqual(const CAtt& other, int flags = 0) const override;
    CPtr<CAtt> Clone() const override;
    bool IsScalable() const override { return true; }
    // Positions by sx, the label's font by both.
    CPtr<CAtt> MakeScaled(double sx, double sy) const override;
    // "Type", "Format", "Align", "FirstIndent", "TabStop", "StartIndent", "Gap", "StartAt", "Label" (one "Glyph"
    // child per glyph: "Kind", "Code", "Index") and "Delta". Damaged values keep their defaults.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    int m_type = 0;
    CGlyphString m_string;
    int m_format = 0;
    int m_align = 0;
    std::int32_t m_firstIndent = -18000;
    std::int32_t m_tabStop = 0;
    std::int32_t m_startIndent = 36000;
    std::int32_t m_gap = 750;
    CPtr<CGlyphAttsDelta> m_delta;
    std::int32_t m_startAt = 1;
};

class CListAtts : public CAtt {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kLevels = 9;

    // The level's own attribute; a level without one answers level 0's, counting its own number and starting at
    // the level's default indent; null when level 0 has none either.
    CPtr<CListAtt> GetAt(int level) const;
    // Only the levels set explicitly.
    const CListAtt* GetExplicitAt(int level) const;
    void SetAt(int level, const CListAtt* att);
    // The start indent of a level that has no attribute of its own (36000 x (level + 1) until set).
    void SetDefaultAt(int level, std::int32_t indent);
    // More than one level set.
    bool IsMulti() const;
    // No level, or level 0 of type none.
    bool IsNone() const;
    int GetLevelCount() const;

    std::size_t Hash() const override;
    bool IsEqual(const CAtt& other, int flags = 0) const override;
    CPtr<CAtt> Clone() const override;
    bool IsScalable() const override { return true; }
    CPtr<CAtt> MakeScaled(double sx, double sy) const override;
    // "Levels": one "Level" child per level set ("Index" and the attribute), "Defaults" for changed default
    // indents.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::array<CPtr<CListAtt>, kLevels> m_levels;
    std::array<std::int32_t, kLevels> m_defaults {36000, 72000, 108000, 144000, 180000, 216000, 252000, 288000, 324000};
};

} // namespace Lettrix
