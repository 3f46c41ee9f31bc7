#pragma once
// DrawObject: the root of everything that can stand on a page. It carries only the text-wrap outline.
#include "objects/WrapOutline.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/RefCount.h"

class O2DLtBase;

class DrawObject : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
public:
    // Wrap outline
    bool IsCustomWrapOutline() const { return m_isCustomWrapOutline; }
    const WrapOutline& GetWrapOutlineRecord() const { return m_wrapOutline; }
    // Copies the record and keeps it from being rebuilt from the object.
    void SetCustomWrapOutline(const WrapOutline& outline);
    void TransformWrapOutline(const O2DLtBase& t);
    // Rebuilds the wrap curve from the object unless it was set explicitly.
    virtual void UpdateWrapOutline() = 0;
    // Copies the record and rebuilds.
    void CopyWrapOutlineFrom(const DrawObject& other);

    // Persist
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // The plain copy, without rebuilding.
    void CopyDrawObjectPart(const DrawObject& other);
    WrapOutline& WrapOutlineRecord() { return m_wrapOutline; }
    void SetCustomWrapFlag(bool on) { m_isCustomWrapOutline = on; }

private:
    bool m_isCustomWrapOutline = false;
    WrapOutline m_wrapOutline;
};
