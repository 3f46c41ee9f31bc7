/*
 * Implements what all kinds of asset share: tags, keys, name, category path, paper size, and their
 * reading and writing through a property node. SetProperties keeps the stored mip map as a
 * retained node instead of building it; GetMipMapPreview turns that node into an object when
 * asked, and GetProperties copies it back when the content yields no fresh one. The keys are not
 * among these properties: they change only through their setters or come with a copy.
 */
#include "assets/Asset.h"

#include "assets/AssetPack.h"
#include "assets/AssetPreview.h"
#include "assets/ObjectListAsset.h"
#include "document/UsedAssetKey.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyTreeCopy.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

constexpr QChar kKeyBar = QLatin1Char('|');
// The bit of a session's flags that marks a pack's summary.
constexpr int kAssetSummarySessionFlag = 0x40000000;

// A text value of the node into field: absent leaves the field unless the node resets missing values.
bool ReadAssetText(const IClassProperty* node, const char* name, QString& field)
{
    CVariant value;
    // A value that is present but empty still counts as read. False covers both a field left alone
    // and one just cleared.
    if (node->GetValue(name, value)) {
        field = value.ToString();
        return true;
    }
    if (node->ResetsMissing())
        field.clear();
    return false;
}

void WriteAssetText(IClassProperty* node, const char* name, const QString& text)
{
    if (node->WritesDefaults() || !text.isEmpty())
        node->PutValue(name, CVariant(text));
}

// A mip map whose every level shows nothing is not stored where it is made again, the same, when asked: an object
// list without a drawn object renders transparent levels, its objects read or not.
bool MipMapShowsNothing(const CAsset& asset, const OrvexGDI::MipMap& mipMap)
{
    if (!dynamic_cast<const CObjectListAsset*>(&asset))
        return false;
    const auto& levels = mipMap.GetLevels();
    // A missing level counts as blank, and so does a mip map without levels, since all_of is true
    // for an empty range. Other kinds of asset never get here and keep a blank mip map.
    return std::all_of(levels.begin(), levels.end(),
                       [](const CPtr<OrvexGDI::CLtBitmap>& level) { return !level || AssetPictureShowsNothing(*level); });
}

} // namespace

CAsset::CAsset() = default;

// The reference count starts afresh, as a copy must not take over the number of holders of its
// source. It is a virtual base, so the copy constructors of derived classes have to name it again.
CAsset::CAsset(const CAsset& other)
    : Kernel::CRefCount(),
      OCObject(other),
      RetainedPropertyStore(other),
      ICloneable(other),
      IDisposable(other),
      m_tags(other.m_tags),
      m_key(other.m_key),
      m_originKey(other.m_originKey),
      m_name(other.m_name),
      m_categoryPath(other.m_categoryPath),
      m_paperSize(other.m_paperSize)
{
}

CAsset::~CAsset() = default;

CPtr<OrvexGDI::CLtBitmap> CAsset::GetPreview() { return GetPreviewBitmap(); }

CPtr<OrvexGDI::MipMap> CAsset::GetMipMapPreview(bool useStored)
{
    CPtr<OrvexGDI::MipMap> mipMap;
    if (useStored) {
        if (IClassProperty* stored = FindProperty(QString::fromLatin1(kMipMapPreviewName)))
            mipMap = CPtr<OrvexGDI::MipMap>(ReadChildObject<OrvexGDI::MipMap>(stored));
    }
    // Also reached when a stored node exists but yields no mip map.
    if (!mipMap)
        mipMap = GetMipMap();
    return mipMap;
}

CPtr<OrvexGDI::MipMap> CAsset::GetMipMap() { return nullptr; }

bool CAsset::IsSameAsset(const CAsset& other) const
{
    // Two assets of one class without any key compare as the same, both identity keys being empty.
    return GetRuntimeClassName() == other.GetRuntimeClassName() && GetIdentityKey() == other.GetIdentityKey();
}

QString CAsset::GetTypeDescription(bool withPack) const
{
    QString text;
    const QString packId = withPack ? GetPackId() : QString();
    if (!packId.isEmpty())
        text = packId + QStringLiteral(" - ");
    return text + GetAssetTypeSingularName(GetAssetType());
}

int CAsset::SetTagsFromString(const QString& text, const QString& separators)
{
    const size_t cap = static_cast<size_t>(AssetPack::kMaxTags);
    if (text.isEmpty() || m_tags.size() >= cap)
        return 0;
    // A hash of the tags held keeps a long list linear: a pack item may carry any number of tags.
    QSet<QString> held(m_tags.cbegin(), m_tags.cend());
    int added = 0;
    qsizetype start = 0;
    // The start may equal the length: the piece is then empty and skipped, and the next start ends
    // the loop. With "," as separator, "Red, blue,,red" adds "red" and "blue" to an asset without
    // tags and returns 2.
    while (start <= text.size() && m_tags.size() < cap) {
        qsizetype end = start;
        while (end < text.size() && !separators.contains(text[end]))
            ++end;
        const QString tag = QStringView(text).mid(start, end - start).trimmed().toString().toLower();
        start = end + 1;
        if (tag.isEmpty() || held.contains(tag))
            continue;
        held.insert(tag);
        m_tags.push_back(tag);
        ++added;
    }
    return added;
}

// Unlike SetTagsFromString, this neither trims a tag nor drops an empty one. The order of the
// steps matters: lower-casing first lets "Red" and "red" meet, sorting puts them side by side
// where unique can find them, and the cut comes last so that repeats use up no place under the
// cap.
void CAsset::SetTags(const std::vector<QString>& tags)
{
    m_tags.clear();
    m_tags.reserve(tags.size());
    for (const QString& tag : tags)
        m_tags.push_back(tag.toLower());
    std::sort(m_tags.begin(), m_tags.end());
    m_tags.erase(std::unique(m_tags.begin(), m_tags.end()), m_tags.end());
    if (m_tags.size() > static_cast<size_t>(AssetPack::kMaxTags))
        m_tags.resize(static_cast<size_t>(AssetPack::kMaxTags));
}

void CAsset::ClearTags() { m_tags.clear(); }

QString CAsset::GetTagsString(const QString& separator) const
{
    QString text;
    for (size_t i = 0; i < m_tags.size(); ++i) {
        if (i > 0)
            text += separator;
        text += m_tags[i];
    }
    return text;
}

QString CAsset::GetPackId() const
{
    if (m_key.isEmpty())
        return {};
    // A key without a bar is returned whole.
    const QString packId = m_key.section(kKeyBar, 0, 0);
    OC_VERIFY(!packId.isEmpty());
    return packId;
}

std::optional<int> CAsset::GetIndex() const
{
    if (m_key.isEmpty())
        return std::nullopt;
    const qsizetype bar = m_key.indexOf(kKeyBar);
    // Only the text between the first and the second bar is parsed: "Pack|12|x" gives "12". A key
    // with no bar, or with nothing after it, fails the check and has no index.
    const QStringView rest = bar < 0 ? QStringView() : QStringView(m_key).mid(bar + 1);
    if (!OC_VERIFY(!rest.isEmpty()))
        return std::nullopt;
    const qsizetype next = rest.indexOf(kKeyBar);
    return UsedAssetKey::ParseIndex(next < 0 ? rest : rest.left(next));
}

QString CAsset::GetOriginLabel() const
{
    // The last bar counts here, while GetIndex goes by the first. Bars become blanks one for one,
    // so a position found in the key also fits the label: "A|B|4" becomes "A B 4", is cut at 3 and
    // ends as "A B (5)".
    const qsizetype bar = m_originKey.lastIndexOf(kKeyBar);
    QString label = m_originKey;
    label.replace(kKeyBar, QLatin1Char(' '));
    if (bar <= 0)
        return label;
    const std::optional<int> index = UsedAssetKey::ParseIndex(QStringView(m_originKey).mid(bar + 1));
    // The largest int keeps the plain label, as adding 1 to it would overflow.
    if (!index || *index == std::numeric_limits<int>::max())
        return label;
    return label.left(bar) + QStringLiteral(" (%1)").arg(*index + 1);
}

bool CAsset::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (!m_tags.empty())
        node->AddAttribute("Tags", GetTagsString(QStringLiteral(",")));
    // A fresh mip map from the content; an asset whose content is not at hand writes the one it was read with
    // back as it was stored.
    CPtr<OrvexGDI::MipMap> mipMap = GetMipMapPreview(false);
    // Looked up before a blank mip map is dropped below, so an asset whose fresh map shows nothing
    // writes neither that map nor the older stored one.
    const IClassProperty* stored = mipMap ? nullptr : FindProperty(QString::fromLatin1(kMipMapPreviewName));
    if (mipMap && MipMapShowsNothing(*this, *mipMap))
        mipMap = nullptr;
    WriteAssetText(node, "Name", m_name);
    WriteAssetText(node, "CategoryPath", m_categoryPath);
    if (node->WritesDefaults() || m_paperSize.cx != kDefaultPaperSide || m_paperSize.cy != kDefaultPaperSide)
        node->PutValue("PaperSize", CVariant(SIZE(m_paperSize)));
    // A node that writes defaults gets the child even when there is nothing to put in it.
    if (mipMap || stored || node->WritesDefaults()) {
        IClassProperty* child = node->PutChild(kMipMapPreviewName);
        if (mipMap)
            child->PutObject(mipMap.get(), mipMap->GetOutputRuntimeClassName());
        else if (stored)
            CopyPropertyTree(*stored, *child);
    }
    return true;
}

bool CAsset::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    QString tags;
    // The local text starts empty, so a node without tags clears them whether or not it resets
    // missing values. The name and the category path stay in that case unless the node resets
    // them.
    ReadAssetText(node, "Tags", tags);
    ClearTags();
    SetTagsFromString(tags, QStringLiteral(","));
    ReadAssetText(node, "Name", m_name);
    ReadAssetText(node, "CategoryPath", m_categoryPath);
    CVariant value;
    SIZE paper{0, 0};
    // A value that cannot be read as a size is treated like a missing one.
    if (node->GetValue("PaperSize", value) && value.ToSize(paper))
        m_paperSize = CSize(paper);
    else if (node->ResetsMissing())
        m_paperSize = CSize(kDefaultPaperSide, kDefaultPaperSide);
    // A size that is not positive would divide every page computation by nothing.
    if (m_paperSize.cx <= 0 || m_paperSize.cy <= 0)
        m_paperSize = CSize(kDefaultPaperSide, kDefaultPaperSide);
    RetainProperty(QString::fromLatin1(kMipMapPreviewName), node->GetChild(kMipMapPreviewName), true);
    // "Group" supplies the name only when none was read and none was kept from before.
    if (m_name.isEmpty())
        ReadAssetText(node, "Group", m_name);
    return true;
}

void CAsset::SetSummaryMode(OCClassPropertySession& session, bool summary)
{
    const int flags = session.GetFlags();
    session.SetFlags(summary ? flags | kAssetSummarySessionFlag : flags & ~kAssetSummarySessionFlag);
}

bool CAsset::IsSummaryMode(const IClassProperty* node)
{
    const OCClassPropertySession* session = node ? node->GetSession() : nullptr;
    return session && (session->GetFlags() & kAssetSummarySessionFlag) != 0;
}
