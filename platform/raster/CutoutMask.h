#pragma once
// OrvexCrop::CutoutMask: which pixels of a picture the background cutter keeps (255) and which it takes away
// (0), with its own undo list. Remove Colour floods from a clicked pixel over the connected pixels whose colour
// lies within a tolerance of the clicked one; the Keep and Remove brushes paint round strokes; an outline
// (a crop frame's) can start the mask. Everything past the picture's edge is clipped.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <QByteArray>

#include <optional>
#include <vector>

class QPainterPath;

namespace OrvexGDI {
class CLtBitmap;
}

namespace OrvexCrop {

class CutoutMask {
public:
    static constexpr int kMinBrush = 1;
    static constexpr int kMaxBrush = 200;
    static constexpr int kMaxTolerance = 100;
    static constexpr int kMaxFeather = 50;

    // Every pixel of source kept.
    explicit CutoutMask(const CPtr<OrvexGDI::CLtBitmap>& source);
    ~CutoutMask();

    // Inspect
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // 255 kept, 0 taken away; 0 outside the picture.
    int At(int x, int y) const;
    bool KeepsAnything() const;
    // The smallest rectangle holding every kept pixel; none when nothing is kept.
    std::optional<CRect> GetKeptBounds() const;

    // Edit: each call that changes the mask is one step of its undo list; false when nothing changed.
    // Takes away the kept pixels connected (side by side) to at whose colour differs from at's by at most
    // tolerance percent in every channel (0-100, clamped).
    bool RemoveColour(const CPoint& at, int tolerance);
    // A round stroke of size pixels (1-200, clamped) through the points keeps or takes away what it covers.
    bool Brush(const std::vector<CPoint>& points, int size, bool keep);
    // Keeps exactly the inside of the outline (picture pixels).
    bool StartFromOutline(const QPainterPath& outline);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void Undo();
    void Redo();

    // Output
    // The mask softened over feather pixels (0-50, clamped) as one alpha value per pixel, rows top to bottom.
    QByteArray FeatheredAlpha(int feather) const;
    // The kept part of the source (its kept bounds) as a 32-bit picture, transparent where the mask takes
    // away, softened by feather; null when nothing is kept.
    CPtr<OrvexGDI::CLtBitmap> MakeCutout(int feather) const;
    // The mask as a 32-bit picture whose alpha is the mask (for tracing its outline); null when nothing is kept.
    CPtr<OrvexGDI::CLtBitmap> MakeAlphaPicture() const;

private:
    // One step of the undo list: the area it changed and that area's pixels on the other side of the step, so that
    // a brush stroke keeps only what it covered.
    struct Step {
        CRect area;
        QByteArray pixels;
    };
    QByteArray Copy(const CRect& area) const;
    void Paste(const CRect& area, const QByteArray& pixels);
    // Swaps the area's pixels with the step's and moves the step to the other list.
    void Apply(std::vector<Step>& from, std::vector<Step>& to);

    CPtr<OrvexGDI::CLtBitmap> m_source;
    int m_width = 0;
    int m_height = 0;
    QByteArray m_mask;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
};

} // namespace OrvexCrop
