#pragma once
// FakeBitmapBrushFillVisitor: gives every picture it visits a bitmap fill of its own picture, remembering the
// fill it had, and can give the remembered fills back. An envelope keeps one: applying it turns the pictures
// inside into shapes with a picture fill that the envelope can warp; removing it restores their fills.
#include "objects/ObjectVisitor.h"
#include "platform/kernel/ICloneable.h"

#include <memory>
#include <utility>
#include <vector>

namespace OrvexGDI {
class CFill;
}

class FakeBitmapBrushFillVisitor : public CObjectVisitor, public ICloneable {
public:
    enum Mode { Restore = 0, Apply = 1 };

    FakeBitmapBrushFillVisitor();
    ~FakeBitmapBrushFillVisitor() override;
    FakeBitmapBrushFillVisitor& operator=(const FakeBitmapBrushFillVisitor&) = delete;

    // A copy with its own copies of the remembered fills, so each is deleted exactly once.
    FakeBitmapBrushFillVisitor* Clone() const override;

    // Apply: a picture not yet remembered keeps its present fill in the list, then takes its own picture as
    // its fill. Restore: a remembered picture takes its remembered fill back (the list keeps it).
    int m_mode = Apply;

    // Forgets every remembered fill and goes back to Apply.
    void Reset();
    bool Remembers(const CBaseDo* object) const;

    void VisitObject(const CPtr<CBaseDo>& object) override;

private:
    FakeBitmapBrushFillVisitor(const FakeBitmapBrushFillVisitor& other);

    // The picture and the fill it had; a null fill stands for none.
    std::vector<std::pair<CPtr<CBaseDo>, std::unique_ptr<OrvexGDI::CFill>>> m_remembered;
};
