#pragma once
// CAssetsChangedHint: the payload of notification 34: the assets of one type (AssetType::All for every type) of
// the document's asset pack were added, removed or changed. Built on the stack for one broadcast.
#include "assets/AssetType.h"
#include "platform/common/OCObject.h"

class CAssetsChangedHint : public OCObject {
public:
    CAssetsChangedHint(AssetType type, bool reveal, bool scrollToLast, bool markModified)
        : m_assetType(static_cast<int>(type)), m_reveal(reveal), m_scrollToLast(scrollToLast),
          m_markModified(markModified)
    {
    }
    QString GetRuntimeClassName() const override { return QStringLiteral("CAssetsChangedHint"); }

    // The type whose assets changed, or 12 for every type.
    int m_assetType;
    // Bring the pane of the type to the front.
    bool m_reveal;
    // Scroll that pane to its last asset, the one just added.
    bool m_scrollToLast;
    // The change edits the document's pack: its unsaved-changes mark is to be set.
    bool m_markModified;
};
