#pragma once
// Stencil: one stored stencil of a category: the stencil object (shared by copies of the entry) and whether the
// pane that shows it treats it as a punch (never stored).
#include "platform/common/OCObject.h"
#include "platform/kernel/ICloneable.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"

class CBaseDo;

class Stencil : public OCObject, public virtual IPropHandler, public ICloneable {
public:
    // Create
    Stencil();
    // object is kept only when it is a stencil object.
    explicit Stencil(const CPtr<CBaseDo>& object);
    Stencil(const Stencil& other);
    // Takes the other entry's object and flag and leaves it empty.
    Stencil& operator=(Stencil&& other) noexcept;
    Stencil& operator=(const Stencil& other);
    ~Stencil() override;
    void swap(Stencil& other) noexcept;
    ICloneable* Clone() const override;

    // Inspect
    const CPtr<CBaseDo>& GetDrawObject() const { return m_drawObject; }
    bool HasDrawObject() const { return m_drawObject != nullptr; }
    bool IsPunch() const { return m_isPunch; }

    // Change
    // False (and the entry unchanged) for an object that is not a stencil object.
    bool SetDrawObject(const CPtr<CBaseDo>& object);
    void SetIsPunch(bool punch) { m_isPunch = punch; }

    // Persistence: the object under "DrawObject"; an entry node that is the object itself (older files) is
    // read too. A read succeeds when it gave a stencil object.
    QString GetRuntimeClassName() const override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CPtr<CBaseDo> m_drawObject;
    bool m_isPunch = false;
};
