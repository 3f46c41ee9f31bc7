#pragma once
// CCmdEnvelope: puts the selected objects into a new envelope, takes the one selected envelope's children out
// of it again (onto the top of the current layer), or gives the selected envelope another style of the envelope
// table. One undo step each; undoing an apply puts every object back at its own place, undoing a removal puts the
// same envelope back at its place.
// CCmdPerspective does the same with a perspective container and its presets.
#include "commands/CmdSelection.h"
#include "platform/kernel/Ptr.h"

#include <functional>
#include <memory>
#include <vector>

class CBaseDo;
class CCmdFillContainer;
class CContainerDo;
class CEnvelopeDo;
class CObjectPosition;
class CRotate3dDo;
class CVantilDoc;

class CCmdEnvelope : public CCmdSelection {
public:
    enum Mode { Apply = 1, Remove = 2, Restyle = 3 };

    CCmdEnvelope(CVantilDoc* document, int mode, int style = 0);
    // For Clone: the document, mode and style; nothing of a step already made.
    CCmdEnvelope(const CCmdEnvelope& other);
    ~CCmdEnvelope() override;

    // "Envelope", or "Remove Envelope" for a removal.
    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    // A new command of the same mode and style: it makes, takes apart or restyles its own container, as the
    // selection it is done on gives; the container of a step is never shared with another.
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The single envelope of the selection, or null.
    static CPtr<CEnvelopeDo> GetSingleEnvelope(const CSelection* selection);
    // The container the step made, took apart or restyled; null before.
    const CPtr<CContainerDo>& GetContainer() const { return m_container; }

protected:
    // What differs between the kinds of container.
    virtual CPtr<CContainerDo> CreateContainer() const;
    virtual CPtr<CContainerDo> GetSingleContainer(const CSelection* selection) const;
    // False when the style does not exist: nothing changed.
    virtual bool ApplyStyle(CContainerDo& container, int style) const;
    // A function that puts the container's style back as it is now.
    virtual std::function<void()> KeepStyle(CContainerDo& container) const;
    // A child leaving the container (or, with leaving false, coming back).
    virtual void MoveChildPlacement(CContainerDo& container, CBaseDo& child, bool leaving) const;

private:
    void apply(CSelection& selection);
    void unapply();
    void remove(CSelection& selection);
    void unremove();
    void restyle(CSelection& selection);
    void unrestyle();

    CVantilDoc* m_document;   // not owned
    int m_mode;
    int m_style;
    CPtr<CContainerDo> m_container;
    // Apply: the filling of the container, replayed on redo.
    CPtr<CCmdFillContainer> m_fill;
    // Remove: where the container sat, and the children it handed out, in order.
    CPtr<CObjectPosition> m_place;
    std::vector<CPtr<CBaseDo>> m_children;
    // Restyle: puts the style before the step back.
    std::function<void()> m_restorePreviousStyle;
};

class CCmdPerspective : public CCmdEnvelope {
public:
    CCmdPerspective(CVantilDoc* document, int mode, int style = 0);
    CPtr<OCCmd> Clone() const override;
    // "Perspective".
    QString GetDescription(int maxLen) const override;
    static CPtr<CRotate3dDo> GetSingleRotate3d(const CSelection* selection);

protected:
    CPtr<CContainerDo> CreateContainer() const override;
    CPtr<CContainerDo> GetSingleContainer(const CSelection* selection) const override;
    bool ApplyStyle(CContainerDo& container, int style) const override;
    std::function<void()> KeepStyle(CContainerDo& container) const override;
    void MoveChildPlacement(CContainerDo& container, CBaseDo& child, bool leaving) const override;
};
