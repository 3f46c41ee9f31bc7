#pragma once
// CToolCt: the command target that owns a view's mouse tools and switches them by command. The view finds its
// tools here by class name.
#include "commandtargets/BaseCt.h"

#include <QString>

#include <memory>
#include <vector>

class CBaseMt;

class CToolCt : public CBaseCt {
public:
    // Makes the selection and pan tools.
    CToolCt();
    ~CToolCt() override;

    // The tool of that class, or null.
    CBaseMt* FindTool(const QString& className) const;
    // The selection tool (always there).
    CBaseMt* GetSelectTool() const;
    // Takes a tool; it lives as long as the target.
    CBaseMt* AddTool(std::unique_ptr<CBaseMt> tool);

private:
    std::vector<std::unique_ptr<CBaseMt>> m_tools;
};
