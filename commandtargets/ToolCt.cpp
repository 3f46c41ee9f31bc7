#include "commandtargets/ToolCt.h"

#include "tools/PanMt.h"
#include "tools/SelectMt.h"

CToolCt::CToolCt()
{
    AddTool(std::make_unique<CSelectMt>());
    AddTool(std::make_unique<CPanMt>());
}

CToolCt::~CToolCt() = default;

CBaseMt* CToolCt::FindTool(const QString& className) const
{
    for (const auto& tool : m_tools) {
        if (tool->GetToolClassName() == className)
            return tool.get();
    }
    return nullptr;
}

CBaseMt* CToolCt::GetSelectTool() const
{
    return FindTool(QStringLiteral("CSelectMt"));
}

CBaseMt* CToolCt::AddTool(std::unique_ptr<CBaseMt> tool)
{
    if (!tool)
        return nullptr;
    m_tools.push_back(std::move(tool));
    return m_tools.back().get();
}
