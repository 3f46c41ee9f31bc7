#pragma once
// Walks that find every brush stroke below the objects they are given: which brushes a document or a selection
// uses, whether the selected strokes share one brush and one colour, swapping one brush for another wherever it
// is used, and giving every line a pressure profile. Containers are entered child by child, first to last, and a
// stroke object is a filled object whose line style is a stroke line style. Built on the stack, one walk at a time,
// on the UI thread; start them with VisitDocument or VisitChildren.
#include "objects/ObjectVisitor.h"
#include "platform/common/OCCryptoObject.h"

#include <functional>
#include <vector>

class CDoContainer;
class CFilledDo;

namespace OrvexGDI {
class CLineStyle;
class CLineStyleStroke;
class CPressureProfile;
class CStroke_Brush;
}

class CObjectStrokeBrushVisitorBase : public CObjectVisitor {
public:
    CObjectStrokeBrushVisitorBase();
    void VisitChildren(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;
    virtual void VisitStrokeBrush(CFilledDo& object, OrvexGDI::CLineStyleStroke& style) = 0;

protected:
    // Whether an object's edge stroke is met as well, after its line. The walks that keep, find or swap brushes
    // meet it, so that a brush only an edge paints with is saved and edited with the rest; the walk that fills
    // the line controls does not.
    virtual bool VisitsEdges() const { return false; }
};

// Whether the strokes met share one line colour and one brush, and the first of them.
class CObjectStrokeBrushUIVisitor : public CObjectStrokeBrushVisitorBase {
public:
    void VisitStrokeBrush(CFilledDo& object, OrvexGDI::CLineStyleStroke& style) override;
    bool IsMixed() const { return m_mixed; }
    CFilledDo* GetFirstObject() const { return m_first; }

private:
    bool m_mixed = false;
    CFilledDo* m_first = nullptr;
};

// Gives every stroke whose brush has the identity the replacement brush (kept alive by the caller).
class CObjectStrokeBrushUpdateVisitor : public CObjectStrokeBrushVisitorBase {
public:
    CObjectStrokeBrushUpdateVisitor(const OCCryptoID& id, OrvexGDI::CStroke_Brush* replacement)
        : m_id(id), m_replacement(replacement)
    {
    }
    void VisitStrokeBrush(CFilledDo& object, OrvexGDI::CLineStyleStroke& style) override;
    bool IsChanged() const { return m_changed; }

protected:
    bool VisitsEdges() const override { return true; }

private:
    OCCryptoID m_id;
    OrvexGDI::CStroke_Brush* m_replacement;
    bool m_changed = false;
};

// The distinct brushes the strokes use, first met first, and every stroke object that has a brush.
class CObjectStrokeBrushIDVisitor : public CObjectStrokeBrushVisitorBase {
public:
    void VisitStrokeBrush(CFilledDo& object, OrvexGDI::CLineStyleStroke& style) override;
    bool Contains(const OCCryptoID& id) const;
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    const std::vector<OCCryptoID>& GetIDs() const { return m_ids; }
    const std::vector<OrvexGDI::CStroke_Brush*>& GetBrushes() const { return m_brushes; }
    const std::vector<CFilledDo*>& GetObjects() const { return m_objects; }

protected:
    bool VisitsEdges() const override { return true; }

private:
    std::vector<OCCryptoID> m_ids;
    std::vector<OrvexGDI::CStroke_Brush*> m_brushes;
    std::vector<CFilledDo*> m_objects;
};

// Gives the line of every filled object met the profile (kept alive by the caller). The caller wraps the walk
// in one undoable step; before changing a line the walk tells beforeChange of it, so that the step can keep
// what it had.
class CPressureProfileUpdateVisitor : public CObjectVisitor {
public:
    using BeforeChange = std::function<void(const CPtr<CBaseDo>& object, const OrvexGDI::CLineStyle& line)>;
    explicit CPressureProfileUpdateVisitor(const OrvexGDI::CPressureProfile* profile, BeforeChange beforeChange = {});
    void VisitChildren(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

private:
    const OrvexGDI::CPressureProfile* m_profile;
    BeforeChange m_beforeChange;
};
