#pragma once
// CDrawPlacement: where the tools put the objects they draw while placement is active: in front of, behind or
// inside a reference object. The document keeps one; the command targets switch it, and the view asks it where
// each new object goes.
#include "platform/kernel/Ptr.h"

class CBaseDo;
class CLayer;
class CSelection;
class CSpread;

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

    // Where a new object goes while placement is active: in front of the last object selected (just above
    // it, in its parent or layer), behind the first one selected (just below), with nothing selected in front
    // of or behind the reference; or, inside, as the last child of the reference's child container. Leaves the
    // target alone when placement is off, without a reference, when the reference is no longer in a layer or
    // lies on another spread than the one shown, and for inside when the reference holds no children (the
    // view first wraps such a reference, see NeedsWrapping).
    void AdjustInsertionTarget(int& position, CPtr<CBaseDo>& parent, CPtr<CLayer>& layer, const CSpread* shownSpread,
                               const CSelection* selection = nullptr) const;
    // Drawing inside a reference on the spread shown that holds no children: it must first be wrapped in a
    // picture frame of its own, which then becomes the reference.
    bool NeedsWrapping(const CSpread* shownSpread) const;
    // A reference on another spread than the one shown is let go, and placement turns off.
    void ForgetIfOtherSpread(const CSpread* shownSpread);

private:
    // The object new ones go in front of or behind: the selection's last or first, else the reference.
    CPtr<CBaseDo> placementReference(const CSelection* selection) const;

    bool m_active = false;
    int m_mode = InFront;
    CPtr<CBaseDo> m_reference;
};
