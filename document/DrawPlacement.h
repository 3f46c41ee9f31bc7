#pragma once
// CDrawPlacement: where the tools put the objects they draw while placement is active: in front of, behind or
// inside a reference object. The document keeps one; the command targets switch it.
#include "platform/kernel/Ptr.h"

class CBaseDo;

class CDrawPlacement {
public:
    enum Mode { InFront = 0, Behind = 1, Inside = 2 };

    CDrawPlacement();
    ~CDrawPlacement();
    CDrawPlacement(const CDrawPlacement&) = delete;
    CDrawPlacement& operator=(const CDrawPlacement&) = delete;

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    const CPtr<CBaseDo>& GetReference() const { return m_reference; }
    // Takes a counted reference to the object and lets the previous one go (null: none).
    void SetReference(const CPtr<CBaseDo>& object);

private:
    bool m_active = false;
    int m_mode = InFront;
    CPtr<CBaseDo> m_reference;
};
