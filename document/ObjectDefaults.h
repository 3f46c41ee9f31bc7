#pragma once
// CObjectDefaults: the look a new draw object receives, kept for each kind of object (artistic text, frame text,
// connectors, dimension lines, everything else, and the set that follows the selection). So far it holds the
// built-in line, line colour, fill and transparency of each kind; the tools give every object they create these
// through ApplyTo, so that a new object is never invisible.
#include <array>
#include <memory>

class CBaseDo;

namespace OrvexGDI {
class CFill;
class CLineStyle;
}

class CObjectDefaults {
public:
    // The kinds, by index.
    enum Kind : int {
        kCurrent = 0,          // follows the selection; never a new object's kind
        kArtisticText = 1,
        kOtherObjects = 2,
        kDimensionLines = 3,
        kConnectors = 4,
        kFrameText = 5,
    };
    static constexpr int kKindCount = 6;

    // Create: the built-in defaults.
    CObjectDefaults();
    ~CObjectDefaults();
    CObjectDefaults(const CObjectDefaults&) = delete;
    CObjectDefaults& operator=(const CObjectDefaults&) = delete;
    // The built-in defaults, shared by every document until documents keep defaults of their own.
    static const CObjectDefaults& BuiltIn();

    // Inspect
    // The kind whose defaults an object takes (a null object counts as "everything else").
    static int GetKind(const CBaseDo* object);
    const OrvexGDI::CLineStyle* GetLineStyle(int kind) const;
    const OrvexGDI::CFill* GetPenFill(int kind) const;
    const OrvexGDI::CFill* GetBrushFill(int kind) const;
    const OrvexGDI::CFill* GetTransparency(int kind) const;

    // Apply: gives object the line colour, transparency, fill and line of its kind, the fills fitted to its
    // bounds. closed is false for objects that cannot show an interior; a picture gets no fill and no line. An
    // object left with neither a fill nor a line (or that cannot show its fill) gets a thin solid line.
    void ApplyTo(CBaseDo* object, bool closed) const;

private:
    void resetToDefaults();

    std::array<std::unique_ptr<OrvexGDI::CLineStyle>, kKindCount> m_lineStyles;
    std::array<std::unique_ptr<OrvexGDI::CFill>, kKindCount> m_penFills;
    std::array<std::unique_ptr<OrvexGDI::CFill>, kKindCount> m_brushFills;
    std::array<std::unique_ptr<OrvexGDI::CFill>, kKindCount> m_transparencies;
};
