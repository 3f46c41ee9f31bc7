/*
 * Keeps named presets of layer effects, renders their small preview pictures on demand, and writes
 * and reads presets and lists of them as property nodes. GetPreview builds the picture once, by
 * running a base bitmap from the image store through the preset's effects, and keeps it until
 * SetLayerEffects or ResetPreview drops it. On reading, objects made by CreateObject arrive as
 * plain pointers: the reader that accepts one takes ownership, and one of the wrong class goes to
 * ReportLoadError.
 */
#include "document/InstantEffect.h"

#include "document/DocFillTable.h"
#include "document/ImageManager.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCOwnedObjectList.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/raster/LayerEffects.h"

#include <algorithm>
#include <cstring>

OC_IMPLEMENT_DYNCREATE(CInstantEffect, "CInstantEffect")
OC_IMPLEMENT_DYNCREATE(CInstantEffectsTable, "CInstantEffectsTable")

namespace {

// A 32-bit copy of picture, or null.
CPtr<CLtBitmap> InstantEffectBase()
{
    const CPtr<OrvexGDI::CLtBitmapDisposable> stored = ImageManager::Instance()->GetBitmap(
        QString::fromLatin1(CInstantEffect::kPreviewBaseName));
    if (!stored)
        return nullptr;
    return stored->CloneToSupported(Kernel::SupportedFormat::BGRA32);
}

// Copies the top-left part of source over target (straight alpha over white).
void InstantEffectCopyOver(const CLtBitmap& source, CLtBitmap& target)
{
    // Only the common area is written: a 200 x 100 source over the 128 x 128 preview fills rows 0
    // to 99 and leaves the lower 28 rows as they were.
    const int w = std::min(source.GetWidth(), target.GetWidth());
    const int h = std::min(source.GetHeight(), target.GetHeight());
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = source.GetRowData(y);
        std::uint8_t* out = target.GetRowData(y);
        for (int x = 0; x < w; ++x) {
            const int a = in[4 * x + 3];
            // Mixes each colour with white by the source's alpha; the added 127 rounds to the
            // nearest value. A value of 100 at alpha 128 gives (12800 + 32385 + 127) / 255 = 177,
            // and alpha 0 gives 255, plain white.
            for (int c = 0; c < 3; ++c)
                out[4 * x + c] = std::uint8_t((in[4 * x + c] * a + 255 * (255 - a) + 127) / 255);
            out[4 * x + 3] = 255;
        }
    }
}

} // namespace

// ---- CInstantEffect ----

CInstantEffect::CInstantEffect() = default;

CInstantEffect::CInstantEffect(const CInstantEffect& other)
    : m_name(other.m_name), m_previewAsSphere(other.m_previewAsSphere)
{
    // A preset without effects copies as one without.
    if (other.m_effects)
        m_effects = std::make_unique<CLayerEffects>(*other.m_effects);
    if (other.m_preview)
        m_preview = other.m_preview->Clone();
}

// Defined here because the header only declares CLayerEffects, and the unique_ptr needs the
// complete class to delete it.
CInstantEffect::~CInstantEffect() = default;

// Takes ownership and drops the preview, which showed the former effects. Null is allowed and
// makes a preset without effects.
void CInstantEffect::SetLayerEffects(std::unique_ptr<CLayerEffects> effects)
{
    m_effects = std::move(effects);
    m_preview = nullptr;
}

void CInstantEffect::ResetPreview() { m_preview = nullptr; }

// Works from the bottom up: a white square, then the base picture, or the base picture with the
// effects drawn into a bitmap of its own, flattened onto the white. The preset's own effects
// object does the drawing, so its scale is changed for the time of the call.
CPtr<CLtBitmap> CInstantEffect::GetPreview()
{
    if (m_preview)
        return m_preview;
    CPtr<CLtBitmap> preview = CLtBitmap::CreateNoFill(CSize(kPreviewSide, kPreviewSide), 32, 1);
    if (!preview)
        return nullptr;
    // Each row takes 128 * 4 = 512 bytes. Going through GetRowData makes no assumption that the
    // rows follow each other in memory without gaps.
    for (int y = 0; y < kPreviewSide; ++y)
        std::memset(preview->GetRowData(y), 0xFF, std::size_t(kPreviewSide) * 4);
    // Kept before the drawing starts: preview and m_preview point to the same bitmap, so the early
    // returns and the later copies show in both. A preview that stayed white is kept as well and
    // is built again only after it has been dropped.
    m_preview = preview;
    // Without its base picture the preview stays white: it never draws from a missing picture.
    const CPtr<CLtBitmap> base = InstantEffectBase();
    if (!base)
        return m_preview;
    if (!m_effects) {
        InstantEffectCopyOver(*base, *preview);
        return m_preview;
    }
    // The effects are in document units; the preview shows them at 750 units to the pixel.
    const double kept = m_effects->GetScale();
    // An effect distance of 7500 units thus spans 10 pixels. Clean runs before and after the
    // drawing, while this scale is set; the former scale comes back last.
    m_effects->SetScale(1.0 / 750.0);
    m_effects->Clean();
    m_effects->Open(base.get(), CRect(0, 0, base->GetWidth(), base->GetHeight()), CPoint(0, 0));
    m_effects->PreProcess(base.get(), nullptr);
    CPtr<CLtBitmap> drawn = CLtBitmap::CreateNoFill(base->GetSize(), 32, 1);
    // When this second bitmap cannot be made the preview stays white, but the effects are still
    // closed, cleaned and given their scale back.
    if (drawn) {
        m_effects->Draw(drawn.get(), O2DLtGeneral(), 255, 0, false, nullptr, nullptr);
        InstantEffectCopyOver(*drawn, *preview);
    }
    m_effects->Close();
    m_effects->Clean();
    m_effects->SetScale(kept);
    return m_preview;
}

// Writes what is set, or an empty value or child for what is not when the node wants defaults;
// PreviewAsSphere is written in either case. Objects go out with their runtime class name, by
// which reading can create them again.
bool CInstantEffect::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const bool all = node->WritesDefaults();
    if (all || !m_name.isEmpty())
        node->PutValue("Name", CVariant(m_name));
    if (all || m_effects) {
        IClassProperty* child = node->PutChild("LayerEffects");
        if (m_effects)
            child->PutObject(m_effects.get(), m_effects->GetOutputRuntimeClassName());
    }
    if (all || m_preview) {
        IClassProperty* child = node->PutChild("Preview");
        if (m_preview)
            child->PutObject(m_preview.get(), m_preview->GetOutputRuntimeClassName());
    }
    node->PutValue("PreviewAsSphere", CVariant(m_previewAsSphere));
    return true;
}

// A missing name or sphere flag is reset only if the node says so. Effects or a preview that are
// missing or cannot be read leave the present ones in place, and the result is still true.
bool CInstantEffect::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    QString name;
    if (node->GetValue("Name", value))
        m_name = value.ToString();
    else if (node->ResetsMissing())
        m_name.clear();
    if (IClassProperty* child = node->GetChild("LayerEffects")) {
        IPropHandler* handler = nullptr;
        int error = 0;
        const bool made = child->CreateObject(handler, error);
        if (auto* effects = dynamic_cast<CLayerEffects*>(handler); made && effects) {
            m_effects.reset(effects);
        } else if (handler) {
            // An object of another class may have been created without an error code; UnknownClass
            // then takes the place of the zero.
            child->ReportLoadError(error ? error : int(IClassProperty::UnknownClass), handler);
        }
    }
    ReadBitmapProperty(node, "Preview", m_preview);
    bool sphere = false;
    // A stored value that does not convert to a bool counts as missing.
    if (node->GetValue("PreviewAsSphere", value) && value.ToBool(sphere))
        m_previewAsSphere = sphere;
    else if (node->ResetsMissing())
        m_previewAsSphere = false;
    return true;
}

// ---- CInstantEffectsTable ----

CInstantEffectsTable::CInstantEffectsTable() = default;
CInstantEffectsTable::~CInstantEffectsTable() = default;

bool CInstantEffectsTable::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (node->WritesDefaults() || !m_name.isEmpty())
        node->PutValue("Name", CVariant(m_name));
    IClassProperty* list = node->PutChild("InstantEffects");
    for (const auto& effect : m_effects) {
        // A null slot still writes its item, without an object, so the presets after it keep their
        // positions.
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        if (effect)
            item->PutObject(effect.get(), effect->GetOutputRuntimeClassName());
    }
    return true;
}

bool CInstantEffectsTable::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    if (node->GetValue("Name", value))
        m_name = value.ToString();
    else if (node->ResetsMissing())
        m_name.clear();
    IClassProperty* list = node->GetChild("InstantEffects");
    // Without a stored list the present presets stay, unless the node resets missing values: then
    // the table is emptied.
    if (!list && !node->ResetsMissing())
        return true;
    // Destroys the presets the table owned, so pointers obtained from GetEffect are invalid from
    // here on.
    m_effects.clear();
    if (list)
        ReadOwnedObjectList(*list, m_effects);
    return true;
}

// ---- Node readers ----

bool LoadInstantEffectsTable(const QString& path, CInstantEffectsTable& table)
{
    OCCompressionArchive archive;
    // A file that does not open leaves the table as it was.
    if (!archive.OpenArchive(path))
        return false;
    return LoadObjectFromArchive(archive, table);
}

// With a null childName the object is read from node itself. The result is that of
// object.SetProperties, so false can also mean that the object refused the node.
bool ReadPropHandlerProperty(IClassProperty* node, const char* childName, IPropHandler& object)
{
    if (node && childName)
        node = node->GetChild(childName);
    if (!node)
        return false;
    return object.SetProperties(node);
}

// On success bitmap takes over the created object; on failure it keeps the picture it had. The
// optional error is written on failure only, so a caller must not read it after success.
bool ReadBitmapProperty(IClassProperty* node, const char* childName, CPtr<CLtBitmap>& bitmap, int* error)
{
    if (node && childName)
        node = node->GetChild(childName);
    if (!node) {
        if (error)
            *error = int(IClassProperty::UnknownClass);
        return false;
    }
    IPropHandler* handler = nullptr;
    int made = 0;
    const bool ok = node->CreateObject(handler, made);
    if (auto* read = dynamic_cast<CLtBitmap*>(handler); ok && read) {
        bitmap = CPtr<CLtBitmap>(read);
        return true;
    }
    if (error)
        *error = made ? made : int(IClassProperty::UnknownClass);
    if (handler)
        node->ReportLoadError(made ? made : int(IClassProperty::UnknownClass), handler);
    return false;
}
