// The view's import manager and its hand-over to the place tool.
#include "view/ui/VantilView.h"

#include "controls/CommandIds.h"
#include "document/Placeable.h"
#include "view/ui/ViewImportHost.h"

CViewImportHost* CVantilView::GetImportHost()
{
    CVantilDoc* document = GetDocument();
    if (!document)
        return nullptr;
    // A host made for another document is replaced here, which destroys it, so a host pointer kept
    // from an earlier call may dangle.
    if (!m_importHost || m_importHost->GetDocument() != document)
        m_importHost = std::make_unique<CViewImportHost>(*this);
    return m_importHost.get();
}

CImportMan* CVantilView::GetImportMan()
{
    CViewImportHost* host = GetImportHost();
    return host ? &host->GetImportMan() : nullptr;
}

bool CVantilView::StartPlacement(std::unique_ptr<CPlaceable> placeable, const CSize& size, int value)
{
    if (!placeable)
        return false;
    OnCmdMsg(kCmdPlaceTool, CN_COMMAND, nullptr, nullptr);
    // The tool is read only after the command has run, since that may change it; if the cast
    // fails, the placeable is destroyed on return.
    auto* place = dynamic_cast<IViewPlacementTool*>(m_mouseTool);
    if (!place)
        return false;
    place->StartPlacement(std::move(placeable), size, value);
    return true;
}

void CVantilView::ClearPlacements()
{
    // Found by name, not through m_mouseTool, so another tool may be current.
    if (auto* place = dynamic_cast<IViewPlacementTool*>(FindTool(QStringLiteral("CPlaceMt"))))
        place->ClearPlacements();
}
