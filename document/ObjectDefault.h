#pragma once
// CObjectDefault: one kind's record of the object defaults while they are written or read as properties: its
// line colour, fill, transparency, line style, text attributes, layer effects and 3D settings, and anything
// else the record holds as stored. A part that is missing, of the wrong kind or out of range reads as null, so that the kind keeps
// what it had.
#include "attributes/PropertySubtree.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"

#include <memory>

class CDoFX;
class CTextAtts;

namespace OrvexGDI {
class CFill;
class CLineStyle;
}

class CObjectDefault : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    CObjectDefault();
    ~CObjectDefault() override;

    // "PenFill", "BrushFill", "Transparency", "LineStyle", "ThreeDParams", "TextAtts", "Effects", "ThreeD",
    // then the kept parts. Text attributes read without a text root in the session count as missing.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    std::unique_ptr<OrvexGDI::CFill> penFill;
    std::unique_ptr<OrvexGDI::CFill> brushFill;
    std::unique_ptr<OrvexGDI::CFill> transparency;
    std::unique_ptr<OrvexGDI::CLineStyle> lineStyle;
    std::unique_ptr<CTextAtts> textAtts;
    std::unique_ptr<CDoFX> effects;
    CPropertySubtree threeDParams;
    bool threeD = false;
    CPropertySubtree kept;
};
