#pragma once
// Object visitors that look at the colours objects use.
//
// CBaseColourVisitor: an object visitor that linked colours (palette references) answer to in place of the
// colour visitor's reference-colour visit, when the colour visitor they are shown to is also one of these.
//
// CVConvertColourSchemes: objects that come from another document (pasted or dropped) may use linked colours
// that the receiving document's palette lacks. The visitor adds each missing one to the palette as a solid fill
// (once, in the order met) and, when it added any, tells the document once as it goes away.
#include "attributes/LinkedColourVisitor.h"
#include "objects/AttributeVisitor.h"
#include "objects/ObjectVisitor.h"

class CVantilDoc;

class CBaseColourVisitor : public CObjectVisitor, public ILinkedColourVisitor {
public:
    using CObjectVisitor::CObjectVisitor;
};

class CVConvertColourSchemes : public CBaseColourVisitor, public CAttributeVisitor {
public:
    explicit CVConvertColourSchemes(CVantilDoc* document);
    ~CVConvertColourSchemes() override;

    // Shows the object's colours (of it and its children) to this visitor.
    void VisitObject(const CPtr<CBaseDo>& object) override;
    // The palette entry of the colour, added when the palette has no solid fill of the same value.
    int VisitLinkedColour(CLinkedColour& colour) override;
    bool HasChanged() const { return m_changed; }

private:
    CVantilDoc* m_document;
    bool m_changed = false;
};
