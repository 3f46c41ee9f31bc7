#pragma once
// CPhotoHint: the payload of notification 43: a picture was added to or removed from the document (a frame's
// photo placed or taken out), with the picture when the sender has one. Built on the stack for one broadcast.
#include "platform/common/OCObject.h"
#include "platform/kernel/Ptr.h"

class CBaseDo;

class CPhotoHint : public OCObject {
public:
    enum Kind { Added = 0, Removed = 1 };

    CPhotoHint(int kind, const CPtr<CBaseDo>& picture);
    ~CPhotoHint() override;

    QString GetRuntimeClassName() const override { return QStringLiteral("CPhotoHint"); }

    int m_kind;
    CPtr<CBaseDo> m_picture;   // may be null
};
