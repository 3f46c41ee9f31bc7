#pragma once
// CTextAtt: the text a draw object carries: its story, a layout of one column for it, the text transform (column
// space to the object's space) and the frame settings. Objects own it through a counted pointer; every read of
// the layout happens under the lock of the story's root (a private lock for a story in no root), so that drawing
// on another thread and editing never overlap.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "text/TextAttAtts.h"

#include <QString>

#include <mutex>

namespace Lettrix {
class CColumn;
class CLayout;
class CRoot;
class CStory;
struct CLayRect;
}

class CTextAtt : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    // A new empty story (in root when one is given) with a one-column layout.
    explicit CTextAtt(Lettrix::CRoot* root = nullptr);
    ~CTextAtt() override;
    CTextAtt(const CTextAtt&) = delete;
    CTextAtt& operator=(const CTextAtt&) = delete;

    // A deep copy: the story's text and attributes, the layout's settings and columns, transform and settings.
    CPtr<CTextAtt> Clone() const;

    Lettrix::CStory& GetStory() const { return *m_story; }
    Lettrix::CLayout& GetLayout() const { return *m_layout; }
    Lettrix::CColumn& GetColumn() const;

    // The lock every layout read and every edit takes.
    std::unique_lock<std::recursive_mutex> Lock() const;
    // Composes the layout when it is stale.
    void Compose();

    const O2DLtGeneral& GetTextTransform() const { return m_transform; }
    void SetTextTransform(const O2DLtGeneral& t) { m_transform = t; }
    // The text transform followed by t.
    void Transform(const O2DLtGeneral& t) { m_transform += t; }

    CTextAttAtts& GetFrameAtts() { return m_frame; }
    const CTextAttAtts& GetFrameAtts() const { return m_frame; }

    QString GetText() const;
    void SetText(const QString& text);

    // "Story", "Layout", "TextTransform" and "TextAttAtts". A damaged story or layout leaves the current one.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void AdoptLayout(CPtr<Lettrix::CLayout> layout);

    CPtr<Lettrix::CStory> m_story;
    CPtr<Lettrix::CLayout> m_layout;
    O2DLtGeneral m_transform;
    CTextAttAtts m_frame;
    mutable std::recursive_mutex m_ownLock;
};
