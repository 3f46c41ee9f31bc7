#include "document/ColourVisitors.h"

#include "attributes/FillTable.h"
#include "attributes/LinkedColour.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/kernel/Verify.h"

CVConvertColourSchemes::CVConvertColourSchemes(CVantilDoc* document) : m_document(document) {}

CVConvertColourSchemes::~CVConvertColourSchemes()
{
    if (!m_changed || !m_document)
        return;
    const CCmdGroupScope group(m_document);
    m_document->BroadcastHint(Broadcast::PaletteChanged);
    m_document->BroadcastHint(Broadcast::ColoursChanged);
}

void CVConvertColourSchemes::VisitObject(const CPtr<CBaseDo>& object)
{
    if (object)
        object->AcceptAttributeVisitor(*this);
}

int CVConvertColourSchemes::VisitLinkedColour(CLinkedColour& colour)
{
    if (!OC_VERIFY(m_document))
        return -1;
    auto* palette = dynamic_cast<CFillTable*>(m_document->GetFillTable());
    if (!OC_VERIFY(palette))
        return -1;
    // Counting loads the palette when it is not yet.
    palette->GetCount();
    const int found = palette->FindSolidColour(colour);
    if (found >= 0)
        return found;
    const int added = palette->AddFill(std::make_unique<OrvexGDI::CFillSolid>(colour), colour.GetName());
    m_changed = true;
    return added;
}
