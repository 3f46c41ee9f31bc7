// AssetPack: construction, opening (header, summary, tables on demand), the typed tables, counters, keys and
// tags, and the whole-pack operations.
#include "assets/AssetPack.h"

#include "assets/AssetBrushTable.h"
#include "assets/AssetLayoutTable.h"
#include "assets/AssetLetterTable.h"
#include "assets/AssetPaletteTable.h"
#include "assets/AssetRetainedContentTables.h"
#include "assets/ContentAssetTables.h"
#include "assets/OnlinePreviewSource.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCRecursiveLock.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCStreamMemory.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/MemoryManager.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Unit.h"
#include "text/StoryFactory.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <stdexcept>
#include <utility>

OC_IMPLEMENT_DYNCREATE(AssetPack, "AssetPack")

namespace {

constexpr const char* kPackSavedInDefault = "Tavelle 2.0.1.13";
constexpr unsigned kPackMessageCorrupt = 50126;
constexpr unsigned kPackMessageNewer = 651;
// Why a pack that claims too much is refused, told under the corrupt-file message.
constexpr unsigned kPackTooManyTagsReason = 61970;
constexpr unsigned kPackTooManyItemsReason = 61971;
constexpr unsigned kPackEntryTooLargeReason = 61972;

// Tables in the order the summary creates them (photos never come from a summary).
constexpr AssetType kPackSummaryOrder[] = {AssetType::Brush,  AssetType::Letter,       AssetType::Scrap,
                                           AssetType::Frame,  AssetType::GraphicStyle, AssetType::Material,
                                           AssetType::Background, AssetType::Effect,   AssetType::Palette,
                                           AssetType::Layout, AssetType::Stencil};

// Calls f with the compile-time type of a run-time AssetType; false for photos or numbers out of range when
// withPhotos is off.
template <class F>
bool DispatchPackType(AssetType type, bool withPhotos, F&& f)
{
    // The type can't be deduced from an argument, hence the explicit template operator() calls.
    // When false is returned f has not run, so results that callers capture keep the values they
    // were set to before.
    switch (type) {
    case AssetType::Photo:
        if (!withPhotos)
            return false;
        f.template operator()<AssetType::Photo>();
        return true;
    case AssetType::Scrap: f.template operator()<AssetType::Scrap>(); return true;
    case AssetType::Background: f.template operator()<AssetType::Background>(); return true;
    case AssetType::Frame: f.template operator()<AssetType::Frame>(); return true;
    case AssetType::Material: f.template operator()<AssetType::Material>(); return true;
    case AssetType::Letter: f.template operator()<AssetType::Letter>(); return true;
    case AssetType::Layout: f.template operator()<AssetType::Layout>(); return true;
    case AssetType::Effect: f.template operator()<AssetType::Effect>(); return true;
    case AssetType::Brush: f.template operator()<AssetType::Brush>(); return true;
    case AssetType::Palette: f.template operator()<AssetType::Palette>(); return true;
    case AssetType::GraphicStyle: f.template operator()<AssetType::GraphicStyle>(); return true;
    case AssetType::Stencil: f.template operator()<AssetType::Stencil>(); return true;
    default: return false;
    }
}

// The bytes fork name inflates to, as the archive's directory states them (extraction never goes past that): its
// "name.xml" and its list entries "name/<n>.xml".
qint64 PackForkSize(const OCCompressionArchive& archive, const QString& name)
{
    const QString plain = name + QStringLiteral(".xml");
    const QString listed = name + QLatin1Char('/');
    qint64 total = 0;
    // For the fork "brushes" an entry "brushes.xml" of 300 bytes and "brushes/0.xml" of 200 give
    // 500, while "brushes2.xml" is left out because of the slash in the prefix. The sizes are
    // summed because a fork may be spread over many entries.
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        QString entry;
        qint64 size = 0;
        if (archive.FindFile(i, &entry, &size) &&
            (entry == plain || (entry.startsWith(listed) && entry.endsWith(QLatin1String(".xml")))))
            total += size;
    }
    return total;
}

// Whether the fork may be read at all: nothing larger than a pack may hold is ever inflated.
bool PackForkFits(const OCCompressionArchive& archive, const QString& name)
{
    return PackForkSize(archive, name) <= AssetPack::kMaxEntryBytes;
}

void ShowPackWarning(const QString& text)
{
    OCMessageBox(text, MB_OK | MB_ICONWARNING);
}

// Splits at any of the separator characters; trimmed, lower-cased, empty pieces dropped, repeats kept.
// The first limit non-empty tokens of text.
std::vector<QString> SplitPackTags(const QString& text, const QString& separators, size_t limit)
{
    std::vector<QString> tokens;
    QString current;
    const auto flush = [&] {
        const QString token = current.trimmed().toLower();
        if (!token.isEmpty())
            tokens.push_back(token);
        current.clear();
    };
    for (const QChar c : text) {
        // "Red, ,BLUE,green" split at commas with limit 2 gives "red" and "blue": the blank piece
        // isn't counted, and the walk ends at the g.
        if (tokens.size() >= limit)
            return tokens;
        if (separators.contains(c))
            flush();
        else
            current += c;
    }
    if (tokens.size() < limit)
        flush();
    return tokens;
}

} // namespace

// ---- Construction ----

AssetPack::AssetPack() : m_archive(std::make_unique<OCCompressionArchive>())
{
    // The marshaller works on the archive through a plain pointer, so the archive is made before
    // it and must outlive it.
    m_marshall = MakePtr<OCBinaryMarshall>(m_archive.get());
    m_lock.SetSpinCount(4000);
}

AssetPack::~AssetPack()
{
    // The order matters: tables go first, while the text root and the archive they were read with
    // still exist. The marshaller goes before the archive it points to, and the text root before
    // the story factory it was made with.
    DeleteTables();
    m_headerSession = nullptr;
    m_marshall = nullptr;
    m_archive.reset();
    m_textRoot.reset();
    m_storyFactory.reset();
}

void AssetPack::DeleteTables()
{
    std::apply([](auto&... table) { (table.reset(), ...); }, m_tables);
}

// ---- Identity and file ----

void AssetPack::SetPath(const QString& path)
{
    m_path = path;
    const QFileInfo file(path);
    if (!path.isEmpty() && file.exists() && file.lastModified().isValid())
        m_fileTime = file.lastModified().toUTC();
}

bool AssetPack::IsUsablePackName(const QString& name)
{
    // Separators, control characters and ".." are refused, so that a usable name stays a single
    // path component. "Garden 2" passes; "Garden " with a trailing blank, "a/b", "." and "a..b"
    // don't.
    if (name.isEmpty() || name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1String("..")) ||
        name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool AssetPack::HasUsableName() const { return IsUsablePackName(m_name); }

// ---- Archive and sessions ----

bool AssetPack::EnsureArchiveOpen()
{
    if (m_path.isEmpty())
        return false;
    if (m_archive->IsOpen())
        return true;
    // The file may have been replaced while the archive was closed, so a summary inflated from the
    // former one must not be used with the new.
    ForgetSummaryXml();
    return m_archive->OpenArchive(m_path, false, false, true);
}

bool AssetPack::CloseArchive()
{
    if (!m_archive->IsOpen())
        return true;
    ForgetSummaryXml();
    return m_archive->CloseArchive();
}

void AssetPack::ForgetSummaryXml()
{
    const std::lock_guard guard(m_summaryXmlLock);
    m_summaryXml.reset();
}

IClassProperty* AssetPack::ReadSummaryFork(OCClassPropertySession& session, OCCompressionArchive& archive)
{
    const QString fork = QString::fromLatin1(kSummaryEntry);
    const QString entry = fork + QStringLiteral(".xml");
    // The cache speaks for the pack's own archive alone; another archive, or a summary not kept in
    // one plain entry, takes the usual way and leaves the cache untouched.
    if (&archive != m_archive.get() || !archive.FileExists(entry))
        return GetFromXMLInArchive(&session, fork, &archive);
    QByteArray xml;
    {
        // Held while inflating, so that a second reader waits and takes the first one's bytes
        // instead of inflating them again. The parse below runs outside the lock.
        const std::lock_guard guard(m_summaryXmlLock);
        if (!m_summaryXml) {
            QByteArray inflated;
            if (!archive.Extract(inflated, entry)) {
                archive.ResetError();
                session.AddLoadError(OCLoadError{OCLoadError::MalformedEntry, QString(), entry});
                return nullptr;
            }
            m_summaryXml = std::move(inflated);
        }
        // Shared: the parse takes a copy of its own.
        xml = *m_summaryXml;
    }
    return GetFromXMLBytes(&session, fork, std::move(xml));
}

Lettrix::CRoot* AssetPack::GetTextRoot()
{
    // Most installed packs never read a table with text: their roots and style sheets are not made at all.
    if (!m_textRoot) {
        m_storyFactory = std::make_unique<CStoryFactory>();
        m_textRoot = std::make_unique<Lettrix::CRoot>(m_storyFactory.get(), Lettrix::CUnit(72000));
    }
    return m_textRoot.get();
}

CPtr<OCClassPropertySession> AssetPack::MakeSession(bool withContext, bool summary)
{
    // With context the session points at the pack's text root, which is made here if needed; such
    // a session must not be used after the pack is gone. Callers that read no stories pass false
    // and spare that cost.
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(m_marshall.get());
    if (withContext)
        session->SetContext(GetTextRoot());
    CAsset::SetSummaryMode(*session, summary);
    return session;
}

void AssetPack::Refuse(const QString& message, const QString& reason)
{
    m_refusal = QFileInfo(m_path).fileName() + QStringLiteral(":\n\n") + message;
    if (!reason.isEmpty())
        m_refusal += QStringLiteral("\n\n") + reason;
}

// Meant to run before Open, though Open also works without it: on success the parsed header stays
// in m_headerSession, and Open takes it from there rather than parsing again. Once the path check
// is passed, a refusal leaves its text in m_refusal, with or without the message box.
bool AssetPack::CheckSchema(bool showErrors)
{
    if (!OC_VERIFY(!m_path.isEmpty()))
        return false;
    const auto refuse = [this, showErrors](unsigned stringId, const QString& savedIn, const QString& reason) {
        QString text = LoadResString(stringId);
        if (stringId == kPackMessageNewer)
            text.replace(QLatin1Char('#'), savedIn);
        Refuse(text, reason);
        if (showErrors)
            ShowPackWarning(m_refusal);
        return false;
    };
    // Results of an earlier check are dropped first; otherwise a refusal could leave an old header
    // for Open to use.
    m_headerSession = nullptr;
    m_refusal.clear();
    if (!EnsureArchiveOpen())
        return refuse(kPackMessageCorrupt, {}, {});
    // Sizes first, from the archive's directory: nothing too large is inflated at all.
    for (const char* fork : {kDocumentEntry, kSummaryEntry}) {
        if (!PackForkFits(*m_archive, QString::fromLatin1(fork)))
            return refuse(kPackMessageCorrupt, {},
                          LoadResString(kPackEntryTooLargeReason)
                              .arg(QString::fromLatin1(fork))
                              .arg(kMaxEntryBytes >> 20));
    }
    // The header holds no stories: it is read without the text root.
    const CPtr<OCClassPropertySession> session = MakeSession(false, false);
    IClassProperty* document =
        GetFromXMLInArchive(session.get(), QString::fromLatin1(kDocumentEntry), m_archive.get());
    // An archive without a header is no pack.
    if (!document)
        return refuse(kPackMessageCorrupt, {}, {});
    quint32 schema = 0;
    CVariant value;
    // A header without Schema counts as 0 and is accepted, but a Schema that is no number means a
    // damaged pack.
    if (document->GetValue("Schema", value) && !value.ToUInt32(schema))
        return refuse(kPackMessageCorrupt, {}, {});
    // Tags are counted by the commas between them, before any list is built. With a limit of 3,
    // "a,b,c" has two commas and passes, while "a,b,c,d" has three and is refused; empty pieces
    // count too.
    if (document->GetValue("Tags", value) && value.ToString().count(QLatin1Char(',')) >= kMaxTags)
        return refuse(kPackMessageCorrupt, {}, LoadResString(kPackTooManyTagsReason).arg(kMaxTags));
    if (schema <= kHighestSchema) {
        m_headerSession = session;
        return true;
    }
    QString savedIn = QString::fromLatin1(kPackSavedInDefault);
    if (document->GetValue("SavedIn", value))
        savedIn = value.ToString();
    return refuse(kPackMessageNewer, savedIn, {});
}

void AssetPack::ReadHeader(IClassProperty* document)
{
    // Decides what a missing value means: back to the default, or keep what the pack holds. A
    // Schema or ExcludeFirstLayout that is there but can't be converted is treated like a missing
    // one.
    const bool resets = document->ResetsMissing();
    CVariant value;
    quint32 schema = 0;
    if (document->GetValue("Schema", value) && value.ToUInt32(schema))
        m_schema = schema;
    else if (resets)
        m_schema = 0;
    if (document->GetValue("SavedIn", value))
        m_savedIn = value.ToString();
    else if (resets)
        m_savedIn = QString::fromLatin1(kPackSavedInDefault);
    bool exclude = false;
    if (document->GetValue("ExcludeFirstLayout", value) && value.ToBool(exclude))
        m_excludeFirstLayout = exclude;
    else if (resets)
        m_excludeFirstLayout = false;
    const bool hasTags = document->GetValue("Tags", value);
    if (hasTags || resets) {
        // SetTagsFromString takes this lock again, which works because it is recursive, and it
        // appends, so the old tags must go first. Holding the lock throughout keeps readers from
        // seeing the list half filled.
        const OCRecursiveLock guard(m_tagsLock);
        m_tags.clear();
        if (hasTags)
            SetTagsFromString(value.ToString(), QStringLiteral(","));
    }
}

bool AssetPack::Open()
{
    if (m_path.isEmpty() || !EnsureArchiveOpen())
        return false;
    // The header from CheckSchema is used once and then given up, so opening again, as Dispose
    // does, reads the file afresh.
    const CPtr<OCClassPropertySession> session =
        m_headerSession ? std::exchange(m_headerSession, nullptr) : MakeSession(false, false);
    IClassProperty* document = session->GetFork(kDocumentEntry, false);
    if (!document && PackForkFits(*m_archive, QString::fromLatin1(kDocumentEntry)))
        document = GetFromXMLInArchive(session.get(), QString::fromLatin1(kDocumentEntry), m_archive.get());
    if (!document)
        return false;
    ReadHeader(document);
    RetainDocumentPreviews(*session);
    return CreateTablesFromSummary(*session);
}

void AssetPack::RetainDocumentPreviews(OCClassPropertySession& session)
{
    IClassProperty* document = session.GetFork(kDocumentEntry, false);
    if (!document)
        document = GetFromXMLInArchive(&session, QString::fromLatin1(kDocumentEntry), m_archive.get());
    if (!OC_VERIFY(document))
        return;
    RetainProperty(QStringLiteral("MipMapPreview"), document->GetChild("MipMapPreview"), true);
    RetainProperty(QStringLiteral("PackPreview"), document->GetChild("PackPreview"), true);
}

AssetPack::Summary::Summary() = default;
AssetPack::Summary::Summary(Summary&&) noexcept = default;
AssetPack::Summary& AssetPack::Summary::operator=(Summary&&) noexcept = default;
AssetPack::Summary::~Summary() = default;

IClassProperty* AssetPack::ReadSummary(OCClassPropertySession& session, OCCompressionArchive* archive)
{
    if (!archive)
        archive = m_archive.get();
    if (!archive || !XmlForkExists(QString::fromLatin1(kSummaryEntry), archive) ||
        !PackForkFits(*archive, QString::fromLatin1(kSummaryEntry)))
        return nullptr;
    session.SetPhase(1);
    IClassProperty* summary = ReadSummaryFork(session, *archive);
    session.SetPhase(2);
    return summary;
}

AssetPack::Summary AssetPack::ReadSummary()
{
    Summary summary;
    // The node belongs to the session's tree, so the two are returned together and the node is
    // valid as long as the session lives.
    summary.session = MakeSession(true, false);
    summary.node = ReadSummary(*summary.session);
    return summary;
}

template <AssetType Type>
typename AssetPackTableOf<Type>::type* AssetPack::CreateTable()
{
    using Table = typename AssetPackTableOf<Type>::type;
    // The enum's number is the index in m_tables, so the tuple's order must follow AssetType.
    // Filling the slot destroys a table already there, and pointers to it go stale.
    auto& slot = std::get<static_cast<int>(Type)>(m_tables);
    slot = std::make_unique<Table>();
    // The connections live as long as the table, which the pack owns.
    slot->AssetAdded.connect([this](auto* asset) { OnAssetAdded(asset); });
    slot->AssetInserted.connect([this](auto* asset, std::uint64_t index) { OnAssetInserted(asset, index); });
    return slot.get();
}

bool AssetPack::CreateTablesFromSummary(OCClassPropertySession& session)
{
    // Stays false unless every listed table was made, so also when there is no summary or the pack
    // is refused.
    m_summaryRead = false;
    IClassProperty* summary = ReadSummary(session, m_archive.get());
    // A pack without a summary still opens; EnsureTableLoaded then makes and reads its tables when
    // they are first asked for.
    if (!summary)
        return true;
    // Counted over the listed types together, before a table is made: 3 letters and 4 frames make
    // 7. A refused pack thus gets no tables from its summary.
    size_t items = 0;
    for (const AssetType type : kPackSummaryOrder) {
        if (IClassProperty* child = summary->GetChild(GetAssetTypePackEntry(type))) {
            std::vector<IClassProperty*> listed;
            child->GetItems(IClassProperty::ITEM_TAG, listed);
            items += listed.size();
        }
    }
    if (items > size_t(kMaxItems)) {
        Refuse(LoadResString(kPackMessageCorrupt), LoadResString(kPackTooManyItemsReason).arg(kMaxItems));
        return false;
    }
    session.RunPostRead();
    CAsset::SetSummaryMode(session, true);
    session.SetPhase(2);
    // A table that throws ends the loop but not the opening: tables made so far stay,
    // m_summaryRead stays false and the schema keeps the header's value.
    try {
        for (const AssetType type : kPackSummaryOrder) {
            IClassProperty* child = summary->GetChild(GetAssetTypePackEntry(type));
            if (!child)
                continue;
            DispatchPackType(type, false, [&]<AssetType T>() {
                CreateTable<T>()->SetProperties(child);
            });
        }
    } catch (const std::exception&) {
        return true;
    }
    m_summaryRead = true;
    // A nonzero schema lets GetMipMapPreview fall back to the first asset's mip map, so a pack
    // whose header names none gains that through its summary.
    m_schema = 1;
    return true;
}

IClassProperty* AssetPack::ReadTableEntry(OCClassPropertySession& session, OCCompressionArchive& archive,
                                          const QString& entryName)
{
    if (!OC_VERIFY(!entryName.isEmpty()))
        return nullptr;
    // The shared forks are read into the same session before the table's own entry, so that what
    // the entry refers to is already there when the post-read work runs.
    session.SetPhase(1);
    QStringList forks = {QStringLiteral("resources"), QStringLiteral("stylesheet"),
                         QString::fromLatin1(kSummaryEntry)};
    // A save points the strokes of every table at the brush objects of the pack's brush table.
    if (entryName != QLatin1String("brushes"))
        forks << QStringLiteral("brushes");
    for (const QString& fork : forks) {
        // A shared fork that is missing or too large is skipped and the table is read without it;
        // for the table's own entry the same test makes the result null.
        if (!XmlForkExists(fork, &archive) || !PackForkFits(archive, fork))
            continue;
        if (fork == QLatin1String(kSummaryEntry))
            ReadSummaryFork(session, archive);
        else
            GetFromXMLInArchive(&session, fork, &archive);
    }
    IClassProperty* entry = XmlForkExists(entryName, &archive) && PackForkFits(archive, entryName)
                                ? GetFromXMLInArchive(&session, entryName, &archive)
                                : nullptr;
    if (entry)
        session.RunPostRead();
    session.SetPhase(2);
    return entry;
}

bool AssetPack::ReadTable(IPropHandler& table, const QString& entryName, OCClassPropertySession* session,
                          OCCompressionArchive* archive)
{
    if (m_path.isEmpty())
        return false;
    if (!archive) {
        if (!EnsureArchiveOpen())
            return false;
        archive = m_archive.get();
    }
    // Keeps a session made here alive until the table has taken its values from the entry, which
    // lives in the session.
    CPtr<OCClassPropertySession> own;
    if (!session) {
        own = MakeSession(true, false);
        session = own.get();
    }
    session->SetPhase(1);
    IClassProperty* entry = ReadTableEntry(*session, *archive, entryName);
    if (!entry)
        return false;
    session->SetPhase(2);
    return table.SetProperties(entry);
}

CPtr<OrvexGDI::CLtBitmap> AssetPack::ReadPreviewImage()
{
    if (!EnsureArchiveOpen())
        return nullptr;
    QByteArray bytes;
    if (!m_archive->FileExists(QString::fromLatin1(kPreviewEntry)) ||
        !m_archive->Extract(bytes, QString::fromLatin1(kPreviewEntry))) {
        m_archive->ResetError();
        return nullptr;
    }
    const QImage image = QImage::fromData(bytes, "PNG");
    return image.isNull() ? nullptr : OrvexGDI::CLtBitmap::FromImage(image);
}

// ---- Lock ----

bool AssetPack::Lock()
{
    m_lock.Lock();
    return true;
}

bool AssetPack::Unlock()
{
    m_lock.Unlock();
    return true;
}

// ---- Kinds of pack ----

void AssetPack::OnAssetAdded(CAsset*) {}

void AssetPack::OnAssetInserted(CAsset*, std::uint64_t) {}

// Brings the pack back to its state after opening: the tables are destroyed and Open makes them
// anew from the file's summary. Pointers to tables taken before are stale afterwards, and unsaved
// changes in them are gone.
void AssetPack::Dispose()
{
    if (!CanReleaseTables())
        return;
    DeleteTables();
    RetainProperty(QStringLiteral("MipMapPreview"), nullptr, false);
    RetainProperty(QStringLiteral("PackPreview"), nullptr, false);
    Open();
}

bool AssetPack::IsEmpty() const
{
    // Looks at the tables in memory, photos included, and reads nothing: a pack that hasn't been
    // opened counts as empty whatever its file holds.
    bool empty = true;
    std::apply([&empty](const auto&... table) { ((empty = empty && (!table || table->GetCount() == 0)), ...); },
               m_tables);
    return empty;
}

// ---- Tables ----

template <AssetType Type>
typename AssetPackTableOf<Type>::type* AssetPack::EnsureTableLoaded(bool summaryOnly)
{
    // A table not made yet or unloaded is read; a summary table is read again when full assets are
    // asked for and kept when a summary will do; a full table serves both. The result is never
    // null, since a failed read still leaves the table just made.
    auto* table = PeekTable<Type>();
    bool read = !table;
    if (!table)
        table = CreateTable<Type>();
    else
        read = table->IsUnloaded() || (table->IsSummary() && !summaryOnly);
    if (read && !m_path.isEmpty()) {
        const CPtr<OCClassPropertySession> session = MakeSession(true, summaryOnly);
        ReadTable(*table, GetAssetTypePackEntry(Type), session.get());
        AssignKeysAndTags(table);
    }
    return table;
}

template <AssetType Type>
typename AssetPackTableOf<Type>::type* AssetPack::LoadTable(bool summaryOnly)
{
    // Numbered again even when nothing was read, because adding, moving or removing shifts
    // positions and the keys are made from those.
    auto* table = EnsureTableLoaded<Type>(summaryOnly);
    AssignKeysAndTags(table);
    return table;
}

template <AssetType Type>
void AssetPack::LoadTableFrom(bool summaryOnly, OCClassPropertySession& session)
{
    CAsset::SetSummaryMode(session, summaryOnly);
    auto* table = PeekTable<Type>();
    // A table that already holds enough is not filled again, which keeps changes made to it in
    // memory.
    if (table && !table->IsUnloaded() && (!table->IsSummary() || summaryOnly)) {
        AssignKeysAndTags(table);
        return;
    }
    if (!table)
        table = CreateTable<Type>();
    session.SetPhase(2);
    table->SetProperties(session.GetFork(GetAssetTypePackEntry(Type), true));
    AssignKeysAndTags(table);
}

// LoadTable's body is in this source file, so other files can link to it just for the types listed
// here; a new asset type needs its own line.
#define MIVORA_PACK_TABLE_INSTANCES(Type)                                                                       \
    template AssetPackTableOf<AssetType::Type>::type* AssetPack::LoadTable<AssetType::Type>(bool);
MIVORA_PACK_TABLE_INSTANCES(Photo)
MIVORA_PACK_TABLE_INSTANCES(Scrap)
MIVORA_PACK_TABLE_INSTANCES(Background)
MIVORA_PACK_TABLE_INSTANCES(Frame)
MIVORA_PACK_TABLE_INSTANCES(Material)
MIVORA_PACK_TABLE_INSTANCES(Letter)
MIVORA_PACK_TABLE_INSTANCES(Layout)
MIVORA_PACK_TABLE_INSTANCES(Effect)
MIVORA_PACK_TABLE_INSTANCES(Brush)
MIVORA_PACK_TABLE_INSTANCES(Palette)
MIVORA_PACK_TABLE_INSTANCES(GraphicStyle)
MIVORA_PACK_TABLE_INSTANCES(Stencil)
#undef MIVORA_PACK_TABLE_INSTANCES

template <class Table>
void AssetPack::AssignKeysAndTags(Table* table)
{
    if (!table)
        return;
    size_t i = 0;
    for (const auto& asset : *table)
        AssignKeyAndTags(*asset, table->GetAssetType(), i++);
}

void AssetPack::AssignKeyAndTags(CAsset& asset, AssetType type, size_t position)
{
    if (!m_name.isEmpty()) {
        // In a pack named "Garden" position 3 gives "Garden|3", the form that LookupAssetByKey
        // parses. The key names a place and not an asset: it changes once the asset has moved.
        // Without a pack name keys stay as they are.
        const QString key = QStringLiteral("%1|%2").arg(m_name).arg(position).trimmed();
        if (asset.GetKey() != key)
            asset.SetKey(key);
    }
    QString tags;
    {
        const OCRecursiveLock guard(m_tagsLock);
        const size_t list = static_cast<size_t>(type) - 1;
        // List 0 belongs to type 1. Type 0 would wrap around to a huge index, so the type is
        // tested first.
        if (static_cast<int>(type) >= 1 && list < m_assetTags.size() && position < m_assetTags[list].size())
            tags = m_assetTags[list][position];
    }
    // An empty entry leaves the asset's own tags alone. The text was copied under the lock, so the
    // asset is changed after the lock is released.
    if (!tags.isEmpty()) {
        asset.ClearTags();
        asset.SetTagsFromString(tags, QStringLiteral(","));
    }
}

void AssetPack::AssignAllKeysAndTags()
{
    for (const AssetType type : kPackSummaryOrder)
        DispatchPackType(type, false, [&]<AssetType T>() { AssignKeysAndTags(PeekTable<T>()); });
}

unsigned AssetPack::GetAssetCount(AssetType type)
{
    unsigned count = 0;
    // Palettes are counted by way of their table, which is loaded for it. The other types are
    // counted in memory if their table exists, else by the entry's children in the archive, with
    // no table made. Photos, and a file that can't be opened, give 0.
    if (type == AssetType::Palette)
        return static_cast<unsigned>(GetPaletteTable(true)->GetCount());
    DispatchPackType(type, false, [&]<AssetType T>() {
        if (auto* table = PeekTable<T>())
            count = static_cast<unsigned>(table->GetCount());
        else if (EnsureArchiveOpen())
            count = static_cast<unsigned>(GetXMLChildCountInArchive(GetAssetTypePackEntry(T), m_archive.get()));
    });
    return count;
}

// ---- By type ----

CPtr<CAsset> AssetPack::GetAsset(AssetType type, size_t index, bool summaryOnly)
{
    CPtr<CAsset> asset;
    // Only the asset asked for is numbered: a lookup must not cost a walk over its whole table.
    DispatchPackType(type, false, [&]<AssetType T>() {
        // EnsureTableLoaded returns a table in every case, so GetAt needs no null test; an index
        // past the end leaves asset null and nothing is numbered.
        asset = EnsureTableLoaded<T>(summaryOnly)->GetAt(index).get();
    });
    if (asset)
        AssignKeyAndTags(*asset, type, index);
    return asset;
}

bool AssetPack::AddAsset(AssetType type, const CPtr<CAsset>& asset)
{
    bool added = false;
    DispatchPackType(type, false, [&]<AssetType T>() {
        // Changes are made to a fully loaded table, here as in the methods below; a summary table
        // would be read again from the file at the next request for full assets.
        auto* table = LoadTable<T>(false);
        using Item = typename std::remove_reference_t<decltype(*table->GetAt(0))>;
        added = table->Add(asset.template Cast<Item>());
    });
    return added;
}

bool AssetPack::MoveAsset(AssetType type, size_t from, size_t to)
{
    bool moved = false;
    // Positions change but nothing here renumbers: the keys are brought up to date by the next
    // LoadTable.
    DispatchPackType(type, false, [&]<AssetType T>() { moved = LoadTable<T>(false)->Move(from, to); });
    return moved;
}

bool AssetPack::RemoveAsset(AssetType type, size_t index)
{
    bool removed = false;
    DispatchPackType(type, false, [&]<AssetType T>() { removed = LoadTable<T>(false)->RemoveAt(index); });
    return removed;
}

void AssetPack::ClearTable(AssetType type)
{
    // The table is loaded and then emptied, not just dropped, because a dropped table would be
    // read from the file again at the next request.
    DispatchPackType(type, false, [&]<AssetType T>() { LoadTable<T>(false)->Clear(); });
}

void AssetPack::ClearAllTables()
{
    for (const AssetType type : {AssetType::Scrap, AssetType::Background, AssetType::Frame,
                                 AssetType::GraphicStyle, AssetType::Material, AssetType::Letter,
                                 AssetType::Layout, AssetType::Effect, AssetType::Brush, AssetType::Palette,
                                 AssetType::Stencil})
        ClearTable(type);
}

std::optional<size_t> AssetPack::FindSameAsset(AssetType type, const CAsset& asset)
{
    std::optional<size_t> found;
    DispatchPackType(type, false, [&]<AssetType T>() { found = LoadTable<T>(false)->FindSameAsset(asset); });
    return found;
}

void AssetPack::MergeAssets(AssetPack& other, AssetType type)
{
    DispatchPackType(type, false, [&]<AssetType T>() {
        auto* mine = LoadTable<T>(false);
        auto* theirs = other.LoadTable<T>(false);
        for (const auto& asset : *theirs) {
            // An asset here whose origin key is "Garden|3" stands for position 3 of that pack, so
            // merging the pack again doesn't add that one twice. LoadTable has just given the
            // other pack's assets their present keys, on which this comparison depends.
            const bool held = std::any_of(mine->begin(), mine->end(), [&asset](const auto& own) {
                return own->GetOriginKey() == asset->GetKey();
            });
            if (!held)
                mine->AddCopy(*asset);
        }
    });
}

void AssetPack::MergeAllAssets(AssetPack& other)
{
    for (const AssetType type : {AssetType::Brush, AssetType::Scrap, AssetType::Background, AssetType::Frame,
                                 AssetType::GraphicStyle, AssetType::Material, AssetType::Letter,
                                 AssetType::Layout, AssetType::Effect, AssetType::Palette, AssetType::Stencil})
        MergeAssets(other, type);
}

std::vector<QString> AssetPack::GetAssetTagList(AssetType type) const
{
    const OCRecursiveLock guard(m_tagsLock);
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= static_cast<int>(m_assetTags.size()))
        return {};
    return m_assetTags[static_cast<size_t>(index)];
}

// ---- Whole pack ----

bool AssetPack::HasLayouts()
{
    // With the first layout excluded one layout isn't enough: a count of 1 gives false and 2 gives
    // true.
    return GetLayoutCount() > (m_excludeFirstLayout ? 1u : 0u);
}

bool AssetPack::HasAssets(bool includePhotos)
{
    for (const AssetType type : {AssetType::Background, AssetType::Brush, AssetType::GraphicStyle,
                                 AssetType::Frame, AssetType::Layout, AssetType::Letter, AssetType::Material,
                                 AssetType::Palette, AssetType::Photo, AssetType::Scrap, AssetType::Stencil}) {
        // Reset for each type, because the lambda doesn't run for photos when they are left out.
        // Each table visited is loaded in full, and the loop ends at the first that holds
        // something.
        bool holds = false;
        DispatchPackType(type, includePhotos, [&]<AssetType T>() { holds = LoadTable<T>(false)->GetCount() > 0; });
        if (holds)
            return true;
    }
    return false;
}

void AssetPack::ClearTables(bool includePhotos)
{
    for (const AssetType type : {AssetType::Letter, AssetType::Scrap, AssetType::Frame, AssetType::Material,
                                 AssetType::Background, AssetType::Effect, AssetType::Brush, AssetType::Palette,
                                 AssetType::Layout, AssetType::GraphicStyle, AssetType::Stencil})
        ClearTable(type);
    // ClearTable dispatches with photos switched off and would do nothing for them, hence the
    // direct call.
    if (includePhotos)
        GetPhotoTable(false)->Clear();
}

bool AssetPack::LoadAllTables()
{
    if (m_path.isEmpty() || !EnsureArchiveOpen())
        return false;
    // One session takes in the whole archive and then fills the tables listed, so that a fork
    // several tables refer to is parsed once. The order is fixed: trees in phase 1, post-read
    // work, then tables in phase 2.
    const CPtr<OCClassPropertySession> session = MakeSession(true, false);
    session->SetPhase(1);
    XMLLoadAllForksFromArchive(session.get(), m_archive.get());
    session->RunPostRead();
    session->SetPhase(2);
    for (const AssetType type : {AssetType::Letter, AssetType::Photo, AssetType::Scrap, AssetType::Frame,
                                 AssetType::Material, AssetType::Background, AssetType::GraphicStyle,
                                 AssetType::Brush, AssetType::Palette, AssetType::Layout, AssetType::Stencil})
        DispatchPackType(type, true, [&]<AssetType T>() { LoadTableFrom<T>(false, *session); });
    return true;
}

void AssetPack::ReleaseLayouts(bool force)
{
    // Dispose is called on the table and its slot is kept, so pointers to the table stay valid,
    // unlike after AssetPack::Dispose.
    if ((CanReleaseTables() || force) && PeekTable<AssetType::Layout>())
        PeekTable<AssetType::Layout>()->Dispose();
}

void AssetPack::LoadAllContent()
{
    LoadAllTables();
    // Comes after the table's assets have built their content: that is read on first use from the
    // retained trees, which are gone after this.
    const auto finish = [](auto* table) {
        table->DiscardRetainedProperties();
        MemoryManager::GetInstance().ManageMemory();
    };
    const auto withPreview = [&finish](auto* table, auto build) {
        for (const auto& asset : *table) {
            build(*asset);
            asset->GetPreviewBitmap();
        }
        finish(table);
    };
    withPreview(GetScrapTable(false), [](CAssetScrap& a) { a.GetObjects(false); });
    withPreview(GetStencilTable(false), [](AssetStencil& a) { a.GetStencil(); });
    withPreview(GetLetterTable(false), [](CAssetLetter& a) { a.GetObjects(false); });
    withPreview(GetFrameTable(false), [](CAssetFrame& a) { a.GetFrame(false); });
    // A graphic style's read tree is its content, written back as it was read: it stays.
    for (const CPtr<AssetGraphicStyle>& style : *GetGraphicStyleTable(false))
        style->GetPreviewBitmap();
    withPreview(GetMaterialTable(false), [](CAssetMaterial& a) { a.GetObject(false); });
    withPreview(GetBackgroundTable(false), [](CAssetBackground& a) { a.GetObjects(false); });
    CAssetBrushTable* brushes = GetBrushTable(false);
    for (const CPtr<CAssetBrush>& brush : *brushes)
        brush->GetBrush();
    finish(brushes);
    CAssetLayoutTable* layouts = GetLayoutTable(false);
    for (const CPtr<CAssetLayout>& layout : *layouts) {
        layout->GetPreviewBitmap();
        layout->GetSpreads();
    }
    finish(layouts);
}

// ---- Pack tags ----

int AssetPack::SetTagsFromString(const QString& text, const QString& separators)
{
    const OCRecursiveLock guard(m_tagsLock);
    // With a limit of 100 and 98 tags stored there is room for 2, so a text with five tags adds
    // two and 2 is returned. New tags are appended; callers that replace the list clear it first.
    const size_t room = m_tags.size() < size_t(kMaxTags) ? size_t(kMaxTags) - m_tags.size() : 0;
    const std::vector<QString> tokens = SplitPackTags(text, separators, room);
    m_tags.insert(m_tags.end(), tokens.begin(), tokens.end());
    return static_cast<int>(tokens.size());
}

QString AssetPack::GetTagsString(const QString& separator) const
{
    const OCRecursiveLock guard(m_tagsLock);
    QStringList tags;
    for (const QString& tag : m_tags)
        tags << tag;
    return tags.join(separator);
}

void AssetPack::ClearTags()
{
    const OCRecursiveLock guard(m_tagsLock);
    m_tags.clear();
}

std::vector<QString> AssetPack::GetTags() const
{
    const OCRecursiveLock guard(m_tagsLock);
    return m_tags;
}

// Takes a tag document as a whole or not at all: if it can't be read, the tags held so far stay.
// True is returned either way, so the result says nothing about success.
bool AssetPack::OnTagsDocument(const QByteArray& bytes)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetPhase(1);
    OCStreamMemory stream;
    OCXmlErrorInfo error;
    const bool read = stream.OpenFile(bytes.constData(), bytes.size()) &&
                      ReadProperties(session->GetRoot(), stream, error) >= 0;
    session->SetPhase(2);
    if (!read)
        return true;
    IClassProperty* root = session->GetRoot();
    std::vector<std::vector<QString>> lists;
    for (int t = 1; t <= 11; ++t) {
        // A list is added even for a type the document lacks, so that list t - 1 keeps belonging
        // to type t.
        std::vector<QString>& list = lists.emplace_back();
        IClassProperty* child = root->GetChild(GetAssetTypeFixedName(static_cast<AssetType>(t)));
        if (!child)
            continue;
        std::vector<IClassProperty*> items;
        child->GetItems(IClassProperty::ITEM_TAG, items);
        for (IClassProperty* item : items) {
            // A missing item gives an empty text and still takes its place, since the position in
            // the list is the asset's position.
            QString text;
            if (item)
                item->ReadClass(text);
            list.push_back(text);
        }
    }
    CVariant packTags;
    // Tested before anything is stored: without packtags the lists read so far are thrown away and
    // the former tags stay.
    if (!root->GetValue("packtags", packTags))
        return true;
    // One lock around both changes, so that readers see asset lists and pack tags from the same
    // document. Assets get the new tags when they are next numbered.
    const OCRecursiveLock guard(m_tagsLock);
    m_assetTags = std::move(lists);
    m_tags.clear();
    SetTagsFromString(packTags.ToString(), QStringLiteral(","));
    return true;
}

// ---- Previews ----

CPtr<OrvexGDI::CLtBitmap> AssetPack::GetPackPreview()
{
    // The sources are tried in order: the picture kept from an earlier call, the image entry, the
    // node retained from the header, the first asset's preview. A null result isn't remembered, so
    // the next call searches again.
    if (m_packPreview)
        return m_packPreview;
    m_packPreview = ReadPreviewImage();
    if (!m_packPreview) {
        if (IClassProperty* stored = FindProperty(QStringLiteral("PackPreview")))
            m_packPreview = CPtr<OrvexGDI::CLtBitmap>(ReadChildObject<OrvexGDI::CLtBitmap>(stored));
    }
    if (!m_packPreview) {
        m_packPreview = GetFirstAssetPreview();
        OC_VERIFY(m_packPreview);
    }
    return m_packPreview;
}

CPtr<OrvexGDI::CLtBitmap> AssetPack::GetOnlineAssetPreview(AssetType type, int number, bool* fromCache,
                                                            const QSize* size) const
{
    OnlinePreviewSource::Preview preview =
        OnlinePreviewSource().Fetch(m_name, static_cast<int>(type), number, size);
    if (fromCache)
        *fromCache = preview.fromCache;
    return preview.bitmap;
}

CPtr<OrvexGDI::CLtBitmap> AssetPack::GetOnlinePackPreview(bool* fromCache, const QSize* size) const
{
    // Here -1 and 0 in place of a type and number ask for the picture of the pack itself.
    OnlinePreviewSource::Preview preview = OnlinePreviewSource().Fetch(m_name, -1, 0, size);
    if (fromCache)
        *fromCache = preview.fromCache;
    return preview.bitmap;
}

CPtr<OrvexGDI::MipMap> AssetPack::GetMipMapPreview(bool useStored)
{
    if (useStored) {
        // Unlike the pack preview this isn't cached here: a call builds a new mip map from the
        // retained node. If that fails, the first asset is tried as if nothing were stored.
        if (IClassProperty* stored = FindProperty(QStringLiteral("MipMapPreview"))) {
            if (CPtr<OrvexGDI::MipMap> mipMap{ReadChildObject<OrvexGDI::MipMap>(stored)})
                return mipMap;
        }
    }
    return m_schema != 0 ? GetFirstAssetMipMap(useStored) : nullptr;
}

namespace {
constexpr AssetType kPackPreviewOrder[] = {AssetType::Layout, AssetType::Background, AssetType::Material,
                                           AssetType::Frame,  AssetType::Scrap,      AssetType::Letter,
                                           AssetType::GraphicStyle, AssetType::Stencil};
}

CPtr<OrvexGDI::CLtBitmap> AssetPack::GetFirstAssetPreview()
{
    CPtr<OrvexGDI::CLtBitmap> preview;
    for (const AssetType type : kPackPreviewOrder) {
        bool found = false;
        DispatchPackType(type, false, [&]<AssetType T>() {
            // Looks just at tables already in memory, so asking for a preview loads no table. The
            // first table with assets decides, even if its first asset has no preview; later types
            // aren't tried then.
            auto* table = PeekTable<T>();
            if (table && table->GetCount() > 0) {
                found = true;
                preview = table->GetAt(0)->GetPreviewBitmap();
            }
        });
        if (found)
            return preview;
    }
    return nullptr;
}

CPtr<OrvexGDI::MipMap> AssetPack::GetFirstAssetMipMap(bool useStored)
{
    for (const AssetType type : kPackPreviewOrder) {
        CPtr<CAsset> first;
        // In contrast to GetFirstAssetPreview this loads the full tables, one after another, until
        // one has an asset.
        DispatchPackType(type, false, [&]<AssetType T>() { first = LoadTable<T>(false)->GetAt(0).get(); });
        if (first)
            return first->GetMipMapPreview(useStored);
    }
    return nullptr;
}
