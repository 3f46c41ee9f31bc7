#pragma once
// CStroke: the brush a line is painted with, named by the brush's id. The brush itself is found in the
// collection the stroke is given (the project's brushes); a stroke whose brush is missing keeps the id, so that
// the line finds its brush again once the brush is back, and meanwhile draws as a plain line.
#include "platform/common/OCCryptoObject.h"
#include "platform/kernel/Ptr.h"

class IClassProperty;
class OCCryptoObjectManager;

namespace OrvexGDI {

class CStroke_Brush;

class CStroke {
public:
    CStroke();
    CStroke(const CStroke&);
    CStroke& operator=(const CStroke&);
    ~CStroke();

    // The brush: the one set, else the one with the brush id in the manager; null when neither has it.
    CStroke_Brush* GetBrush() const;
    // Takes the brush and its id; null clears both.
    void SetBrush(CPtr<CStroke_Brush> brush);
    const OCCryptoID& GetBrushID() const { return m_brushID; }
    void SetBrushID(const OCCryptoID& id);
    // The collection brushes are looked up in (not owned; null for none).
    void SetManager(const OCCryptoObjectManager* manager) { m_manager = manager; }
    const OCCryptoObjectManager* GetManager() const { return m_manager; }

    // Same brush id.
    friend bool operator==(const CStroke& a, const CStroke& b) { return a.m_brushID == b.m_brushID; }

    // Persist: "BrushID" (omitted without a brush). The brushes travel apart, in the project's collection.
    void Write(IClassProperty* node) const;
    void Read(const IClassProperty* node);

private:
    OCCryptoID m_brushID;
    CPtr<CStroke_Brush> m_brush;
    const OCCryptoObjectManager* m_manager = nullptr;
};

} // namespace OrvexGDI

using OrvexGDI::CStroke;
