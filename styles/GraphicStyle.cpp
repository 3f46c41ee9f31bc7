/*
 * Builds, applies, captures and stores a style by passing each job to its components in turn, and
 * keeps the mask, tags and preview around them. Applying works out from the mask which look parts
 * are needed, reads them into a target, lets the components change it and writes it back once;
 * capturing reads such a target the other way. Components know their owner, so a copied style
 * clones them and sets the owner anew. Files hold values, tags and preview separately, so that
 * tags or preview can be read without the rest.
 */
#include "styles/GraphicStyle.h"

#include "document/ObjectPreviewHelper.h"
#include "objects/BaseDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "styles/GraphicStyleEffectBaseComponent.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleLineComponent.h"
#include "styles/GraphicStyleInstant3DComponent.h"
#include "styles/GraphicStyleTarget.h"
#include "styles/GraphicStyleTextComponent.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

OC_IMPLEMENT_DYNCREATE(CGraphicStyle, "::CGraphicStyle")

namespace LocalGraphicStyle {

constexpr const char* kDocumentFork = "document";
constexpr const char* kTagsFork = "Tags";
constexpr const char* kTagsValue = "Tags";
constexpr const char* kPreviewEntry = "preview.png";
constexpr const char* kMaskValue = "Mask";
constexpr const char* kPreviewKindValue = "PreviewType";
// A preview larger than this on either side is not decoded at all.
constexpr int kLargestPreviewRead = 4096;

// The look parts that the masked ids reach.
LookMask PartsFor(const std::vector<std::unique_ptr<CGraphicStyleComponent>>& components,
                  const PropertyMask& mask)
{
    LookMask parts;
    // Tells whether an id from first to last is switched on. Entries may be present but false, so
    // finding one is not enough: with {3: false, 9: true}, reaches(1, 4) is false and reaches(5,
    // 17) is true.
    const auto reaches = [&mask](int first, int last) {
        for (auto it = mask.lower_bound(first); it != mask.end() && it->first <= last; ++it) {
            if (it->second)
                return true;
        }
        return false;
    };
    for (const auto& component : components) {
        const int kind = component->GetKind();
        // Kinds 4 to 14 are let through untested, because the check after the loop covers their
        // ids together. Kind 3 adds no parts here.
        if ((kind == 1 && reaches(1, 4)) || (kind == 2 && reaches(5, 17)) || (kind >= 4 && kind <= 14) ||
            (kind == 15 && reaches(191, 219)))
            parts |= component->GetLookParts();
    }
    // Without a masked id in 25..190 the layer effects are taken out again, so that they are
    // neither read nor written for a style that sets only, say, the fill.
    if (!reaches(25, 190))
        parts &= ~LookMask(LookPart::LayerEffects);
    return parts;
}

QImage FittedPreview(const QImage& image)
{
    // Small pictures are never enlarged. A larger one keeps its proportions: 256 by 64 becomes 128
    // by 32.
    if (image.isNull() || (image.width() <= CGraphicStyle::kPreviewSize && image.height() <= CGraphicStyle::kPreviewSize))
        return image;
    return image.scaled(CGraphicStyle::kPreviewSize, CGraphicStyle::kPreviewSize, Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
}

QImage DecodePreview(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size comes from the picture's header, so an oversized one is turned down before memory
    // is spent on its pixels. Bytes that are no PNG give an invalid size and so a null image.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kLargestPreviewRead || size.height() > kLargestPreviewRead)
        return {};
    return FittedPreview(reader.read());
}

// Empty pieces vanish: "a,,b" gives two entries and an empty text gives none.
QStringList SplitList(const QString& text) { return text.split(QLatin1Char(','), Qt::SkipEmptyParts); }

// The archive's forks, or null when path is no archive or its forks can't be read.
CPtr<OCClassPropertySession> ReadForks(OCCompressionArchive& archive, const QString& path)
{
    // The archive belongs to the caller and is still open on success, which lets LoadFromFile
    // extract the preview from it afterwards.
    if (!OCCompressionArchive::IsArchiveFile(path) || !archive.OpenArchive(path))
        return {};
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create(QStringLiteral("GraphicStyle"));
    // The session is in phase 1 while the forks are loaded and moves to phase 2 before a caller
    // reads values from them.
    session->SetPhase(1);
    if (XMLLoadAllForksFromArchive(session.get(), &archive) < 0)
        return {};
    session->SetPhase(2);
    return session;
}

} // namespace LocalGraphicStyle

using namespace LocalGraphicStyle;

CGraphicStyle::CGraphicStyle() { CreateComponents(); }

// The bases are default-constructed, so nothing of other's base state is carried over.
// CreateComponents is not needed, as CopyFrom clones all components.
CGraphicStyle::CGraphicStyle(const CGraphicStyle& other) : IPropHandler(), OCObject() { CopyFrom(other); }

CGraphicStyle::~CGraphicStyle() = default;

// The order of these lines is the order in which ApplyTo, CaptureFrom and the property methods
// walk the components. The loop adds nine effects to the five before it, and kind 14 makes
// fifteen.
void CGraphicStyle::CreateComponents()
{
    m_components.clear();
    m_components.push_back(std::make_unique<CGraphicStyleInstant3DComponent>(this));
    m_components.push_back(std::make_unique<CGraphicStyleFillComponent>(this));
    m_components.push_back(std::make_unique<CGraphicStyleLineComponent>(this));
    m_components.push_back(std::make_unique<CGraphicStyleTextComponent>(this));
    m_components.push_back(std::make_unique<CGraphicStyleEffectBaseComponent>(this));
    for (int kind = 5; kind <= 13; ++kind)
        m_components.push_back(std::make_unique<CGraphicStyleEffectComponent>(this, kind));
    m_components.push_back(std::make_unique<CGraphicStyleEffectComponent>(this, 14));
}

void CGraphicStyle::CopyFrom(const CGraphicStyle& other)
{
    m_mask = other.m_mask;
    m_preview = other.m_preview;
    m_previewKind = other.m_previewKind;
    m_tags = other.m_tags;
    // Clearing comes before the cloning, so copying a style onto itself would lose its components;
    // Assign guards against that.
    m_components.clear();
    for (const auto& component : other.m_components) {
        std::unique_ptr<CGraphicStyleComponent> copy = component->Clone();
        // The clone has to be given this style as its owner, or it would go on referring to the
        // one it was copied from.
        copy->SetOwner(this);
        m_components.push_back(std::move(copy));
    }
}

void CGraphicStyle::Assign(const CGraphicStyle& other)
{
    if (&other != this)
        CopyFrom(other);
}

void CGraphicStyle::InitNew()
{
    // Both lookups are used without a null check, so this relies on the fill and line components
    // that CreateComponents puts in place.
    auto* fill = Find<CGraphicStyleFillComponent>(1);
    auto* line = Find<CGraphicStyleLineComponent>(2);
    const CRect control = OrvexGDI::CFill::GetDefaultControlRect();
    fill->SetFill(OrvexGDI::CFillSolid(RGB(255, 255, 255), QString()), control);
    line->SetLineFill(OrvexGDI::CFillSolid(RGB(0, 0, 0), QString()), control);
    line->SetLineStyle(OrvexGDI::CLineStyleSolid(1000.0));
}

// The style owns the component returned. Assign, and so a successful LoadFromFile, replaces the
// components, after which a pointer kept from here is dangling.
CGraphicStyleComponent* CGraphicStyle::FindComponent(int kind) const
{
    for (const auto& component : m_components) {
        if (component->GetKind() == kind)
            return component.get();
    }
    return nullptr;
}

void CGraphicStyle::SetInMask(int id, bool on)
{
    // Switching off stores false instead of erasing the entry, so readers of the mask must test
    // the value and not just the presence of an id.
    m_mask[id] = on;
    m_preview = QImage();
}

QString CGraphicStyle::WriteMask() const
{
    QStringList names;
    // Ids stored as false are left out. After ReadMask they are absent instead, which the range
    // tests treat the same way.
    for (const auto& [id, on] : m_mask) {
        if (on)
            names << GraphicStyleProperty::Name(id);
    }
    return names.join(QLatin1Char(','));
}

void CGraphicStyle::ReadMask(const QString& text)
{
    m_mask.clear();
    for (const QString& name : SplitList(text)) {
        if (const std::optional<int> id = GraphicStyleProperty::FromName(name))
            m_mask[*id] = true;
    }
}

LookMask CGraphicStyle::GetLookParts() const { return PartsFor(m_components, m_mask); }

void CGraphicStyle::ApplyTo(CBaseDo& object) const
{
    // With no look part reached the object's look is not read at all.
    if (const LookMask parts = GetLookParts()) {
        GraphicStyleTarget target = GraphicStyleTarget::Read(object, parts);
        for (const auto& component : m_components)
            component->ApplyTo(target);
        // Finish runs after the last component and before changed is tested, so whatever it
        // settles is still taken into account when the look is applied.
        target.Finish();
        if (target.changed)
            object.ApplyLook(target.look, target.changed);
    }
    // This pass runs even if no look part was reached, so components that work on the object
    // itself get their turn too. It follows ApplyLook, so they see the object with its new look.
    for (const auto& component : m_components)
        component->ApplyToObject(object);
}

bool CGraphicStyle::SetsText() const
{
    // Relies on the text ids being consecutive from kFill to kAlignment.
    for (int id = CGraphicStyleTextComponent::kFill; id <= CGraphicStyleTextComponent::kAlignment; ++id) {
        if (IsInPropertyMask(id, m_mask))
            return true;
    }
    return false;
}

void CGraphicStyle::CaptureFrom(const PropertyMask& set, CBaseDo& object)
{
    // The parts come from set and not from the style's own mask, since a value may be captured
    // that the style does not set yet.
    const LookMask parts = PartsFor(m_components, set);
    const GraphicStyleTarget source = GraphicStyleTarget::Read(object, parts);
    for (const auto& component : m_components)
        component->CaptureFrom(set, source);
}

void CGraphicStyle::CaptureAllFrom(CBaseDo& object)
{
    // Every id is requested here whether or not the object uses it; narrowing the mask afterwards
    // is left to UpdateMaskFromEnable.
    PropertyMask all;
    FillPropertyMask(all);
    CaptureFrom(all, object);
}

void CGraphicStyle::UpdateMaskFromEnable()
{
    for (const auto& component : m_components)
        component->UpdateMaskFromEnable();
}

void CGraphicStyle::AddTag(const QString& tag)
{
    // The comparison is case-sensitive, so "Red" and "red" are kept as two tags.
    if (!m_tags.contains(tag))
        m_tags << tag;
}

void CGraphicStyle::WriteTags(IClassProperty* node) const
{
    // An empty list is normally not written. ReadTags clears the tags before it looks for the
    // value, so a missing one reads back as no tags.
    if (!m_tags.isEmpty() || node->WritesDefaults())
        node->PutValue(kTagsValue, CVariant(m_tags.join(QLatin1Char(','))));
}

void CGraphicStyle::ReadTags(const IClassProperty* node)
{
    m_tags.clear();
    CVariant value;
    if (node && node->GetValue(kTagsValue, value))
        m_tags = SplitList(value.ToString());
}

void CGraphicStyle::MakePreview(int kind)
{
    // The style is applied to a sample object made for this call, so no object of a document is
    // touched.
    const CPtr<CBaseDo> sample = ObjectPreviewHelper::CreatePreviewSample(kind);
    QImage preview;
    if (sample) {
        ApplyTo(*sample);
        ObjectPreviewHelper::PrepareObjectForPreview(sample.get(), false);
        if (const CPtr<OrvexGDI::CLtBitmap> bitmap =
                ObjectPreviewHelper::RenderObjectPreview(sample, CSize(kPreviewSize, kPreviewSize), false))
            preview = bitmap->ToImage();
    }
    // Both fields are set even if there was no sample or the rendering failed; the preview is then
    // null, and GetProperties will try again.
    m_preview = preview;
    m_previewKind = kind;
}

void CGraphicStyle::SetPreview(const QImage& preview) { m_preview = FittedPreview(preview); }

bool CGraphicStyle::GetProperties(IClassProperty* node)
{
    // This has to come before the preview kind is written, because MakePreview(0) also sets
    // m_previewKind to 0.
    if (m_preview.isNull())
        MakePreview(0);
    const QString mask = WriteMask();
    if (!mask.isEmpty() || node->WritesDefaults())
        node->PutValue(kMaskValue, CVariant(mask));
    if (m_previewKind != 0 || node->WritesDefaults())
        node->PutValue(kPreviewKindValue, CVariant(qint32(m_previewKind)));
    for (const auto& component : m_components)
        component->GetProperties(node);
    return true;
}

bool CGraphicStyle::SetProperties(IClassProperty* node)
{
    CVariant value;
    // A missing mask reads as an empty one in every case, whereas a missing or unreadable preview
    // kind keeps the present value unless the node resets missing values.
    ReadMask(node->GetValue(kMaskValue, value) ? value.ToString() : QString());
    qint32 kind = 0;
    if (node->GetValue(kPreviewKindValue, value) && value.ToInt32(kind))
        m_previewKind = kind;
    else if (node->ResetsMissing())
        m_previewKind = 0;
    for (const auto& component : m_components)
        component->SetProperties(node);
    return true;
}

HRESULT CGraphicStyle::SaveToFile(const QString& path)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return E_ACCESSDENIED;
    OCCompressionArchive archive;
    // If the archive reports no error of its own, E_FAIL is returned, so a failed save can't come
    // back as success. The same holds for closing.
    if (!archive.CreateArchive(path))
        return FAILED(archive.GetError()) ? archive.GetError() : E_FAIL;
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create(QStringLiteral("GraphicStyle"));
    session->SetPhase(1);
    IClassProperty* document = session->GetFork(kDocumentFork, true);
    // The class name marks the node as a style's, so that another archive's "document" is never taken for one.
    document->PutObject(this, GetRuntimeClassName());
    WriteTags(session->GetFork(kTagsFork, true));
    session->SetPhase(2);
    XMLSaveAllUsedForksToArchive(session.get(), &archive);
    // Written after the document node, as GetProperties makes a preview when there is none. A
    // picture that can't be encoded is left out and the save still succeeds.
    if (!m_preview.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (m_preview.save(&buffer, "PNG"))
            archive.AddFile(QString::fromLatin1(kPreviewEntry), png);
    }
    if (!archive.CloseArchive())
        return FAILED(archive.GetError()) ? archive.GetError() : E_FAIL;
    return S_OK;
}

bool CGraphicStyle::LoadFromFile(const QString& path)
{
    OCCompressionArchive archive;
    const CPtr<OCClassPropertySession> session = ReadForks(archive, path);
    if (!session)
        return false;
    IClassProperty* document = session->GetFork(kDocumentFork, true);
    QString className;
    // A node without a class name is accepted; only a different name is refused.
    if (document->ReadClass(className) && className != GetRuntimeClassName())
        return false;
    // Read into a copy, so that a file that fails halfway leaves this style as it was.
    CGraphicStyle read(*this);
    // Dropped here so that a file without a preview entry leaves a null preview and not the old
    // style's picture.
    read.m_preview = QImage();
    // Must be set before SetProperties, so that values missing from the file keep what the copy
    // took from this style.
    session->SetResetsMissing(false);
    read.SetProperties(document);
    read.ReadTags(session->GetFork(kTagsFork, false));
    QByteArray png;
    if (archive.FileExists(QString::fromLatin1(kPreviewEntry)) && archive.Extract(png, QString::fromLatin1(kPreviewEntry)))
        read.m_preview = DecodePreview(png);
    // The first change to this style; each failure above returns before it.
    Assign(read);
    return true;
}

bool CGraphicStyle::ReadFilePreview(const QString& path, QImage* preview)
{
    // Only the one entry is extracted and no session is built. On false, *preview is left
    // untouched.
    OCCompressionArchive archive;
    QByteArray png;
    if (!OCCompressionArchive::IsArchiveFile(path) || !archive.OpenArchive(path)
        || !archive.FileExists(QString::fromLatin1(kPreviewEntry))
        || !archive.Extract(png, QString::fromLatin1(kPreviewEntry)))
        return false;
    *preview = DecodePreview(png);
    return true;
}

bool CGraphicStyle::ReadFileTags(const QString& path, QStringList& tags)
{
    // Cleared first, so a false return leaves no tags of an earlier file behind. An archive
    // without a tags node gives true and an empty list.
    tags.clear();
    OCCompressionArchive archive;
    if (!OCCompressionArchive::IsArchiveFile(path) || !archive.OpenArchive(path))
        return false;
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create(QStringLiteral("GraphicStyle"));
    CVariant value;
    if (const IClassProperty* node = GetFromXMLInArchive(session.get(), QString::fromLatin1(kTagsFork), &archive);
        node && node->GetValue(kTagsValue, value))
        tags = SplitList(value.ToString());
    return true;
}
