/*
 * Supplies the building blocks from which page commands are put together. StorePages fills the
 * records, EmptyStoredPages takes the recorded objects off their layers, ShiftRecord moves them
 * sideways and PlaceRecord adds them to the spread of a page id. The records tie these steps
 * together, so storing must come first; they also keep hold of the objects while no layer does.
 * Layers made on the way are noted in a second list for the derived command.
 */
#include "commands/PageCommand.h"

#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/Verify.h"

namespace {
constexpr unsigned kLayerCopySuffix = 1566;   // " - Copy"
}

bool PageCommand::PageRecord::IsEmpty() const
{
    // A page whose spread has layers still counts as empty when none of its own entries holds an
    // object.
    for (const LayerContent& content : layers) {
        if (!content.objects.empty())
            return false;
    }
    return true;
}

PageCommand::PageCommand(CVantilDoc* document) : m_document(document) {}

// The copy starts with a reference count of its own and with no made layers, since it has not
// placed anything yet.
PageCommand::PageCommand(const PageCommand& other) : Kernel::CRefCount(), Command(other), m_document(other.m_document)
{
    // The copy shares the objects but not the layer copies.
    for (const PageRecord& record : other.m_records) {
        PageRecord copy = record;
        for (LayerContent& content : copy.layers)
            content.layer = content.layer ? content.layer->CloneEmpty() : nullptr;
        m_records.push_back(std::move(copy));
    }
}

PageCommand::~PageCommand() = default;

// Records and made layers are cleared separately, so a command can drop one list and still use the
// other.
void PageCommand::ClearRecords() { m_records.clear(); }
void PageCommand::ForgetMadeLayers() { m_madeLayers.clear(); }

void PageCommand::StorePages(int firstPage, std::optional<int> count)
{
    const CVnDocModel* model = m_document ? m_document->GetDocModel() : nullptr;
    if (!OC_VERIFY(model) || firstPage < 0)
        return;
    const int firstSpread = model->GetSpreadIdForPageId(firstPage);
    // The end is inclusive: firstPage 3 and count 2 reach through the whole spread holding page 5.
    // The minimum keeps an end past the document at the last spread.
    const int lastSpread = count ? std::min(model->GetSpreadIdForPageId(firstPage + *count), m_document->GetSpreadCount() - 1)
                                 : m_document->GetSpreadCount() - 1;
    for (int s = firstSpread; s <= lastSpread; ++s) {
        const CPtr<CSpread> spread = m_document->GetSpread(s);
        if (!spread)
            continue;
        const int pages = spread->GetPageCount();
        std::vector<PageRecord> records(static_cast<size_t>(pages));
        for (int i = 0; i < pages; ++i) {
            records[static_cast<size_t>(i)].page = spread->GetPage(i);
            records[static_cast<size_t>(i)].pageId = model->GetFirstPageIdOfSpread(s) + i;
        }
        const bool twoSides = model->IsFacingPages() && pages > 1;
        const CRect left = spread->GetPageRect(0);
        for (const CPtr<CLayer>& layer : spread->GetLayers()) {
            // Each page gets an entry for each layer, even without objects, so the index in a
            // record matches the layer's place in the spread. PlaceRecord relies on this for index
            // 0.
            for (PageRecord& record : records)
                record.layers.push_back({layer->CloneEmpty(), {}});
            for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
                const CRect bounds = object->GetBounds();
                // With a left page from 0 to 1000, bounds from 800 to 1400 have their centre at
                // 1100 and go right; a centre of exactly 1000 stays left.
                const bool right = twoSides && left.right < (bounds.left + bounds.right) / 2;
                records[right ? 1 : 0].layers.back().objects.push_back(object);
            }
        }
        for (PageRecord& record : records)
            m_records.push_back(std::move(record));
    }
}

void PageCommand::EmptyStoredPages()
{
    for (const PageRecord& record : m_records) {
        for (const LayerContent& content : record.layers) {
            for (const CPtr<CBaseDo>& object : content.objects) {
                // An object without a layer is skipped. The loop walks the records, not the
                // layer's list, so removal does not disturb it.
                if (CLayer* layer = object->GetLayerLink()) {
                    layer->RemoveObject(object);
                    layer->DetachObject(object);
                }
            }
        }
    }
}

bool PageCommand::PlaceRecord(const PageRecord& record, int pageId, bool sameName)
{
    const CVnDocModel* model = m_document ? m_document->GetDocModel() : nullptr;
    const CPtr<CSpread> spread = model ? m_document->GetSpread(model->GetSpreadIdForPageId(pageId)) : nullptr;
    if (!spread)
        return false;
    for (size_t i = 0; i < record.layers.size(); ++i) {
        const LayerContent& content = record.layers[i];
        // Skipped so that a layer without content on this page does not lead to an empty new
        // layer.
        if (content.objects.empty())
            continue;
        // The first layer's content goes to the spread's first layer whatever the names are;
        // sameName matters for the others.
        CPtr<CLayer> target = i == 0 && spread->GetLayerCount() > 0 ? spread->GetFirstLayer() : nullptr;
        if (!target && sameName)
            target = spread->FindLayerByName(content.layer->GetName());
        if (!target) {
            // A fresh copy is made, so the one in the record stays unused and the record can be
            // placed again.
            target = content.layer->CloneEmpty();
            QString name = content.layer->GetName();
            // If "Ink" and "Ink - Copy" both exist, the new layer becomes "Ink - Copy - Copy".
            while (spread->FindLayerByName(name))
                name += LoadResString(kLayerCopySuffix);
            target->SetName(name);
            spread->AddLayer(target, true);
            m_madeLayers.push_back({spread, target, content.layer->GetName()});
        }
        for (const CPtr<CBaseDo>& object : content.objects)
            target->AddObject(object);
    }
    return true;
}

void PageCommand::ShiftRecord(const PageRecord& record, int direction)
{
    const int width = PageWidth();
    // Any direction but 1 moves right. With a width of 1000, direction 1 takes an object from x
    // 1200 to 200.
    const O2DLtGeneral move(O2DLtTranslate(direction == 1 ? -width : width, 0));
    for (const LayerContent& content : record.layers) {
        for (const CPtr<CBaseDo>& object : content.objects)
            object->Transform(move);
    }
}

int PageCommand::PageWidth() const
{
    // Read from the model at each call, so a shift uses the page size in force at that moment;
    // without a model it is 0 and objects stay put.
    const CVnDocModel* model = m_document ? m_document->GetDocModel() : nullptr;
    return model ? model->GetSheetSize().cx : 0;
}
