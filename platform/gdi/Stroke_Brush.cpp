/*
 * Holds a brush's textures, preview and settings, and carries them between memory, a property node
 * and an archive file. Load tries the known kinds on a file and Save writes the brush back under
 * the same tag; GetProperties and SetProperties define the stored form and must stay in step.
 * Textures and previews are handed out as shared pointers, so a caller that changed one in place
 * would change it for every holder. Setters clean their input, and the read path uses them for
 * repeat areas and the vector description.
 */
#include "platform/gdi/Stroke_Brush.h"

#include "platform/common/Configurable.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/EncodedBitmapProperty.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/kernel/IClassProperty.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CStroke_Brush, "CStroke_Brush")

namespace {
// These names are the stored form: with one changed, that part of a brush already saved would no
// longer be found.
constexpr const char* kStrokeBrushPreview = "Preview";
constexpr const char* kStrokeBrushTextures = "Textures";
constexpr const char* kStrokeBrushParams = "Params";
constexpr const char* kStrokeBrushAreas = "RepeatAreas";
constexpr const char* kStrokeBrushVector = "Vector";
// A brush has a handful of sections; more in a file is not a brush of ours.
constexpr size_t kMaxRepeatAreas = 64;
// The file's one object, under this tag of the archive's document.
const QString kBrushFileTag = QStringLiteral("Brush");

// Both sides must be 1 to 8192. The lower bound also matters to GetTexture, which divides by the
// height.
bool WithinTextureLimit(const CLtBitmap& texture)
{
    return texture.GetWidth() > 0 && texture.GetHeight() > 0 && texture.GetWidth() <= CStroke_Brush::kMaxTextureSide &&
           texture.GetHeight() <= CStroke_Brush::kMaxTextureSide;
}

QString TextureName(int index) { return QStringLiteral("Texture%1").arg(index + 1); }

} // namespace

CStroke_Brush::CStroke_Brush() = default;

// CRefCount is a virtual base and is started by default, not from other, so the copy has a
// reference count of its own. The resized preview is left out; the copy makes its own when first
// asked.
CStroke_Brush::CStroke_Brush(const CStroke_Brush& other)
    : Kernel::CRefCount(), OCCryptoObject(other), m_preview(other.m_preview ? other.m_preview->Clone() : nullptr),
      m_textures(other.m_textures), m_fileName(other.m_fileName), m_edge(other.m_edge), m_params(other.m_params),
      m_areas(other.m_areas), m_vector(other.m_vector)
{
}

CStroke_Brush::~CStroke_Brush() = default;

// A derived kind has to override this, or its clone would be a plain CStroke_Brush without the
// derived members.
CPtr<CStroke_Brush> CStroke_Brush::CloneBrush() const { return MakePtr<CStroke_Brush>(*this); }

CPtr<CStroke_Brush> CStroke_Brush::Load(const QString& path)
{
    if (!QFileInfo(path).isFile() || !OCCompressionArchive::IsArchiveFile(path))
        return nullptr;
    // The stored class decides the kind: each kind reads only data written for it.
    const CPtr<CStroke_Brush> kinds[] = {MakePtr<CStroke_SprayBrush>(), MakePtr<CStroke_Brush>()};
    // Each kind is read into a fresh object. One whose read failed may be partly filled, so it is
    // passed over and never returned.
    for (const CPtr<CStroke_Brush>& brush : kinds) {
        if (!ReadConfigurableFile(path, brush.get(), kBrushFileTag))
            continue;
        // The path is not among the stored properties, so it is set here; Save needs it to write
        // back to the same file.
        brush->SetFileName(path);
        return brush;
    }
    return nullptr;
}

bool CStroke_Brush::Save() const
{
    if (m_fileName.isEmpty())
        return false;
    OCCompressionArchive archive;
    if (!archive.CreateArchive(m_fileName))
        return false;
    // The cast is needed because the writer takes a non-const object. The part of GetProperties in
    // this class changes no member.
    return WriteConfigurableArchive(&archive, const_cast<CStroke_Brush*>(this), kBrushFileTag);
}

CPtr<CLtBitmap> CStroke_Brush::GetTexture(int index, int height) const
{
    if (index < 0 || index >= GetTextureCount())
        return nullptr;
    CPtr<CLtBitmap> texture = m_textures[size_t(index)];
    // Without a resize the caller gets the brush's own bitmap, not a copy.
    if (height <= 0 || texture->GetHeight() == height)
        return texture;
    // The width keeps the aspect: 400 x 100 at height 30 gives 120. A 3 x 1000 texture at height
    // 100 would round to 0, so the width is held to at least 1.
    const int width = std::max(1, int(std::lround(double(texture->GetWidth()) * height / texture->GetHeight())));
    return texture->CreateResizedClone(width, height, 6);
}

bool CStroke_Brush::AddTexture(CPtr<CLtBitmap> texture)
{
    if (!texture || !WithinTextureLimit(*texture))
        return false;
    m_textures.push_back(std::move(texture));
    return true;
}

bool CStroke_Brush::ReplaceTexture(int index, CPtr<CLtBitmap> texture)
{
    // On a refusal the old texture stays in place.
    if (index < 0 || index >= GetTextureCount() || !texture || !WithinTextureLimit(*texture))
        return false;
    m_textures[size_t(index)] = std::move(texture);
    return true;
}

bool CStroke_Brush::RemoveTexture(int index)
{
    if (index < 0 || index >= GetTextureCount())
        return false;
    // Later textures move down by one, so indices held by a caller go stale.
    m_textures.erase(m_textures.begin() + index);
    return true;
}

void CStroke_Brush::ReplaceTextures(std::vector<CPtr<CLtBitmap>> textures)
{
    // Refused textures leave no gap: of three with a null in the middle, two remain and the third
    // gets index 1.
    m_textures.clear();
    for (CPtr<CLtBitmap>& texture : textures)
        AddTexture(std::move(texture));
}

bool CStroke_Brush::HasColourTexture() const
{
    return !m_textures.empty() && m_textures.front()->GetBitsPerPixel() > 8;
}

CPtr<CLtBitmap> CStroke_Brush::GetPreview(int width, int height) const
{
    CPtr<CLtBitmap> preview = m_preview;
    if (!preview || width <= 0 || height <= 0)
        return preview;
    if (preview->GetWidth() == width && preview->GetHeight() == height)
        return preview;
    // One resized copy is kept. Comparing m_sizedFrom with the present preview makes the copy
    // stale as soon as the preview is replaced, so SetPreview and ResetPreview need not clear it.
    // If resizing gave null, the next call tries again.
    if (m_sized && m_sizedFrom == preview && m_sized->GetWidth() == width && m_sized->GetHeight() == height)
        return m_sized;
    m_sized = preview->CreateResizedClone(width, height, 6);
    m_sizedFrom = preview;
    return m_sized;
}

void CStroke_Brush::SetPreview(CPtr<CLtBitmap> preview) { m_preview = std::move(preview); }

void CStroke_Brush::ResetPreview() { m_preview = nullptr; }

void CStroke_Brush::SetVectorDesc(std::optional<CStrokeVectorDesc> desc)
{
    // Keeps the rule that a held description has at least one item, so GetVectorDesc gives null
    // for an empty one and nothing is written for it.
    if (desc && desc->IsEmpty())
        desc.reset();
    m_vector = std::move(desc);
}

void CStroke_Brush::SetRepeatAreas(std::vector<CStrokeRepeatArea> areas)
{
    // Values are corrected and no area is dropped: a method of 12 becomes 10, a start that is not
    // finite becomes 0 and a nonzero style becomes 1.
    for (CStrokeRepeatArea& area : areas) {
        area.start = std::isfinite(area.start) ? std::clamp(area.start, 0.0, 1.0) : 0.0;
        area.method = std::clamp(area.method, 0, kMaxRepeatMethod);
        area.style = area.style != 0 ? 1 : 0;
    }
    m_areas = std::move(areas);
}

bool CStroke_Brush::GetProperties(IClassProperty* node)
{
    if (!OCCryptoObject::GetProperties(node))
        return false;
    if (const CPtr<CLtBitmap> preview = m_preview)
        WriteEncodedBitmap(node->PutChild(kStrokeBrushPreview), *preview);
    // With no textures the child is not written at all. A reader then clears its own textures only
    // when the node resets what is missing.
    if (!m_textures.empty()) {
        IClassProperty* textures = node->PutChild(kStrokeBrushTextures);
        detail::PutInt(textures, "Count", GetTextureCount(), 0);
        for (int i = 0; i < GetTextureCount(); ++i)
            WriteEncodedBitmap(textures->PutChild(TextureName(i)), *m_textures[size_t(i)]);
    }
    if (m_params) {
        IClassProperty* params = node->PutChild(kStrokeBrushParams);
        // The four numbers carry no names, so their order must match the one SetProperties reads
        // by position.
        detail::PutDoubles(params, "Values",
                           {m_params->pressureLower, m_params->pressureUpper, m_params->widthVariance,
                            m_params->opacityVariance},
                           {});
    }
    if (!m_areas.empty()) {
        std::vector<double> values;
        // Three numbers an area, in the order start, method, style: two areas give six values.
        for (const CStrokeRepeatArea& area : m_areas)
            values.insert(values.end(), {area.start, double(area.method), double(area.style)});
        detail::PutDoubles(node->PutChild(kStrokeBrushAreas), "Values", values, {});
    }
    if (m_vector)
        m_vector->Write(node->PutChild(kStrokeBrushVector));
    return true;
}

// Preview and textures survive when their child is missing, unless the node resets missing
// entries; parameters, areas and the vector description are cleared in either case. A false return
// can come after some members have changed, so the object should then be dropped, as Load does.
bool CStroke_Brush::SetProperties(IClassProperty* node)
{
    if (!OCCryptoObject::SetProperties(node))
        return false;
    if (IClassProperty* child = node->GetChild(kStrokeBrushPreview)) {
        // An unreadable preview is not an error: the present one stays and the read goes on.
        if (CPtr<CLtBitmap> preview = ReadEncodedBitmap(child, kMaxStoredPreviewSide))
            m_preview = preview;
    } else if (node->ResetsMissing()) {
        m_preview = nullptr;
    }
    if (IClassProperty* textures = node->GetChild(kStrokeBrushTextures)) {
        int count = 0;
        detail::GetInt(textures, "Count", count, 0);
        // Textures gather in a local list, so one that fails leaves m_textures as it was.
        std::vector<CPtr<CLtBitmap>> read;
        for (int i = 0; i < count; ++i) {
            IClassProperty* child = textures->GetChild(TextureName(i));
            // A wrong count reads what is there.
            if (!child)
                break;
            CPtr<CLtBitmap> texture = ReadEncodedBitmap(child, kMaxTextureSide);
            if (!texture)
                return false;
            read.push_back(std::move(texture));
        }
        m_textures = std::move(read);
    } else if (node->ResetsMissing()) {
        m_textures.clear();
    }
    m_params.reset();
    if (IClassProperty* params = node->GetChild(kStrokeBrushParams)) {
        std::vector<double> values;
        // Anything but four finite numbers leaves the brush without parameters, and the read still
        // succeeds.
        if (detail::GetDoubles(params, "Values", values, {}) && values.size() == 4 &&
            std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) {
            m_params = CStrokeBrushParams{std::clamp(values[0], 0.0, 1.0), std::clamp(values[1], 0.0, 1.0),
                                          std::clamp(values[2], 0.0, 1.0), std::clamp(values[3], 0.0, 1.0)};
        }
    }
    m_areas.clear();
    if (IClassProperty* areas = node->GetChild(kStrokeBrushAreas)) {
        std::vector<double> values;
        // The list must divide into threes and hold at most 64 areas, which is 192 numbers;
        // otherwise the brush has no areas.
        if (detail::GetDoubles(areas, "Values", values, {}) && values.size() % 3 == 0 &&
            values.size() / 3 <= kMaxRepeatAreas &&
            std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); })) {
            std::vector<CStrokeRepeatArea> read;
            // The method is clamped before the cast because converting a double too large for int
            // is undefined. A stored 1e12 becomes 1000 here and 10 in SetRepeatAreas.
            for (size_t i = 0; i < values.size(); i += 3)
                read.push_back({values[i], int(std::clamp(values[i + 1], 0.0, 1000.0)), int(values[i + 2] != 0.0)});
            SetRepeatAreas(std::move(read));
        }
    }
    m_vector.reset();
    if (IClassProperty* vector = node->GetChild(kStrokeBrushVector)) {
        CStrokeVectorDesc desc;
        // A description past the limits is no brush of ours.
        if (!desc.Read(vector))
            return false;
        // Going through the setter turns a description whose items were all dropped into none.
        SetVectorDesc(std::move(desc));
    }
    return true;
}

} // namespace OrvexGDI
