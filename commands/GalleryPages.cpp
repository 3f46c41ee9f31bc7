#include "commands/GalleryPages.h"

#include "commands/PageDeletion.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/kernel/Verify.h"

namespace {
// The layer a new spread starts with, which the copied layer replaces.
const QString kGalleryFirstLayerName = QStringLiteral("Layer 1");
} // namespace

bool SplitLayersIntoPages(CVantilDoc& document, QStringList& names)
{
    names.clear();
    const CPtr<CSpread> source = document.GetSpreadCount() == 1 ? document.GetSpread(0) : nullptr;
    CVnDocModel* model = document.GetDocModel();
    if (!source || !model)
        return false;
    // The source's layers as they are now: the pages inserted below must not add to the list.
    const std::vector<CPtr<CLayer>> layers = source->GetLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        const CPtr<CLayer>& layer = layers[i];
        const int pageId = static_cast<int>(i) + 1;
        document.InsertPages(pageId, 1);
        const CPtr<CSpread> spread = document.GetSpread(model->GetSpreadIdForPageId(pageId));
        const CPtr<CLayer> copy = layer ? layer->Clone() : nullptr;
        if (!OC_VERIFY(spread && spread != source && copy))
            continue;
        names << layer->GetName();
        // Found before the copy goes in: the copy may bear the same name.
        const CPtr<CLayer> own = spread->FindLayerByName(kGalleryFirstLayerName);
        copy->SetColour(spread->NextLayerColour(true));
        spread->InsertLayer(0, copy, false);
        if (own)
            spread->RemoveLayerObject(own.get(), false);
        spread->SetCurrentLayer(0, false);
    }
    DeletePagesUndoable(document, 0, 1);
    return true;
}
