#pragma once
// CSelectMt: the selection tool, the view's default tool and where "Toggle Tool" returns to.
#include "tools/BaseMt.h"

class CSelectMt : public CBaseMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CSelectMt"); }
    bool IsToggleTarget() const override { return true; }
    bool IsSelectTool() const override { return true; }
};
