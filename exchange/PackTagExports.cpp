/*
 * Turns an installed pack into a plain record and writes that record out as catalogue XML, CSV
 * rows or a tag file. ReadPack fills the record from the pack, and the writers then use the record
 * alone. What ties them together is the position of a kind in the table Kinds returns: the same
 * slot number indexes the counts, the asset tags and the column lookups.
 */
#include "exchange/PackTagExports.h"

#include "assets/AssetPack.h"
#include "assets/Asset.h"
#include "assets/AssetType.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

namespace {

const QString kTagSeparator = QStringLiteral(",");

QByteArray csvField(const QString& text, bool alwaysQuote)
{
    // A quote inside the text forces quoting as well as doubling: the tag a"b comes out as "a""b".
    const bool quote = alwaysQuote || text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"'))
                       || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quote)
        return text.toUtf8();
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + doubled.toUtf8() + '"';
}

void appendRow(QByteArray& out, const QByteArray& id, int kind, int index, const QString& tag)
{
    // The id goes in as it stands, so the caller must pass it already made into a CSV field; only
    // the tag is quoted here.
    out += id + ',' + QByteArray::number(kind) + ',' + QByteArray::number(index) + ',' + csvField(tag, false) + "\r\n";
}

// A table that cannot be read gives no assets for its count.
bool readKind(AssetPack& pack, AssetType type, PackExport::PackExportRecord& record, size_t slot)
{
    const unsigned count = pack.GetAssetCount(type);
    std::vector<QStringList>& tags = record.assetTags[slot];
    tags.clear();
    bool read = true;
    for (unsigned i = 0; i < count; ++i) {
        const CPtr<CAsset> asset = pack.GetAsset(type, i, false);
        // Reading stops at the first asset that cannot be had, which keeps list positions equal to
        // table indexes. With five assets and the third one null, the record keeps two, the count
        // is 2 and the result is false.
        if (!asset) {
            read = false;
            break;
        }
        QStringList list;
        for (const QString& tag : asset->GetTags())
            list << tag;
        // An asset without tags still adds its empty list, or the assets after it would move down
        // one index.
        tags.push_back(list);
    }
    record.counts[slot] = int(tags.size());
    return read;
}

} // namespace

namespace PackExport {

const std::array<KindColumn, kKindCount>& Kinds()
{
    // The order matters beyond this table: CatalogueWriter::Add picks counts by literal slot, so
    // moving a row here means changing the numbers there. The CSV numbers are not slot plus one
    // throughout; brushes sit in slot 6 but have number 8.
    static const std::array<KindColumn, kKindCount> kKinds = {{
        {AssetType::Scrap, 1, "scrapCount"},
        {AssetType::Background, 2, "backgroundCount"},
        {AssetType::Frame, 3, "frameCount"},
        {AssetType::Material, 4, "materialCount"},
        {AssetType::Letter, 5, "letterCount"},
        {AssetType::Layout, 6, "layoutCount"},
        {AssetType::Brush, 8, "brushCount"},
        {AssetType::Palette, 9, "swatchCount"},
        {AssetType::GraphicStyle, 10, "graphicStyleCount"},
        {AssetType::Stencil, 11, "stencilCount"},
    }};
    return kKinds;
}

bool ReadPack(AssetPack& pack, PackExportRecord& record)
{
    record.id = pack.GetName();
    // Cleared first so that a record can be used again for the next pack; readKind does the same
    // for each kind's lists.
    record.packTags.clear();
    for (const QString& tag : pack.GetTags())
        record.packTags << tag;
    bool read = true;
    // The call stands left of the && so that the remaining kinds are still read after one has
    // failed.
    for (size_t slot = 0; slot < Kinds().size(); ++slot)
        read = readKind(pack, Kinds()[slot].type, record, slot) && read;
    return read;
}

QString SafeFileName(const QString& id)
{
    QString name;
    for (const QChar c : id)
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) ? QLatin1Char('_') : c;
    // Pairs of dots go before the leading-dot pass, which then has at most one dot left to change.
    // "../a" becomes ".._a" in the loop above and "___a" here, while ".a" is left to the pass
    // below.
    name.replace(QStringLiteral(".."), QStringLiteral("__"));
    for (int i = 0; i < name.size() && name[i] == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("_") : name;
}

// The writer keeps a pointer to m_bytes, so m_bytes has to stay declared before m_writer: it is
// then built first and destroyed last.
CatalogueWriter::CatalogueWriter(QString baseUrl)
    : m_baseUrl(std::move(baseUrl)), m_writer(std::make_unique<QXmlStreamWriter>(&m_bytes))
{
    m_writer->setAutoFormatting(true);
    // A negative indent makes Qt indent with tabs, here one per level.
    m_writer->setAutoFormattingIndent(-1);
    m_writer->writeStartDocument(QStringLiteral("1.0"));
    m_writer->writeStartElement(QStringLiteral("AssetPacks"));
}

CatalogueWriter::~CatalogueWriter() = default;

void CatalogueWriter::Add(const PackExportRecord& record)
{
    // The slot is a position in Kinds(), not a CSV number: count(6) gives the brushes.
    const auto count = [&record](int slot) { return QString::number(record.counts[size_t(slot)]); };
    QXmlStreamWriter& w = *m_writer;
    w.writeEmptyElement(QStringLiteral("AssetPack"));
    w.writeAttribute(QStringLiteral("id"), QString::number(m_next++));
    w.writeAttribute(QStringLiteral("name"), record.id);
    w.writeAttribute(QStringLiteral("baseUrl"), m_baseUrl);
    w.writeAttribute(QStringLiteral("timestamp"), QStringLiteral("January 20, 2009 12:30:00"));
    // The catalogue's own order of the counts.
    w.writeAttribute(QStringLiteral("backgroundCount"), count(1));
    w.writeAttribute(QStringLiteral("brushCount"), count(6));
    w.writeAttribute(QStringLiteral("frameCount"), count(2));
    w.writeAttribute(QStringLiteral("layoutCount"), count(5));
    w.writeAttribute(QStringLiteral("letterCount"), count(4));
    w.writeAttribute(QStringLiteral("materialCount"), count(3));
    w.writeAttribute(QStringLiteral("scrapCount"), count(0));
    w.writeAttribute(QStringLiteral("swatchCount"), count(7));
    w.writeAttribute(QStringLiteral("graphicStyleCount"), count(8));
    w.writeAttribute(QStringLiteral("stencilCount"), count(9));
    w.writeAttribute(QStringLiteral("tags"), record.packTags.join(kTagSeparator));
    w.writeAttribute(QStringLiteral("cost"), QStringLiteral("0"));
}

QByteArray CatalogueWriter::Finish()
{
    // The last AssetPack element is closed only by this next write, so the bytes are complete only
    // after both end calls. Call Finish once, after the last Add.
    m_writer->writeEndElement();
    m_writer->writeEndDocument();
    // Line breaks inside values are escaped by the writer, so every raw one ends a line.
    QByteArray out = m_bytes;
    out.replace("\n", "\r\n");
    return out;
}

QByteArray TagRows(const PackExportRecord& record)
{
    QByteArray out;
    // Quoted once here and shared by every row of the pack. For a pack named A whose first frame
    // has the tag "x,y", the row reads "A",3,0,"x,y".
    const QByteArray id = csvField(record.id, true);
    for (size_t kind = 0; kind < Kinds().size(); ++kind) {
        const std::vector<QStringList>& assets = record.assetTags[kind];
        // An untagged asset gives no row but still uses up its index, so the numbers can have
        // gaps.
        for (size_t index = 0; index < assets.size(); ++index) {
            for (const QString& tag : assets[index])
                appendRow(out, id, Kinds()[kind].csvNumber, int(index), tag);
        }
    }
    for (const QString& tag : record.packTags)
        appendRow(out, id, kPackTagsKind, -1, tag);
    return out;
}

bool WriteTagFile(const PackExportRecord& record, const QString& path, bool writeDefaults)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetWritesDefaults(writeDefaults);
    session->SetPhase(1);
    IClassProperty* root = session->GetRoot();
    bool lists = false;
    for (size_t kind = 0; kind < Kinds().size(); ++kind) {
        const std::vector<QStringList>& assets = record.assetTags[kind];
        if (assets.empty() && !writeDefaults)
            continue;
        lists = true;
        // The lists go by the fixed type names a pack's tags document is read with ("Graphic Style",
        // "Stencil/Punch"), so that a written file reads back into the pack.
        IClassProperty* list = root->PutChild(GetAssetTypeFixedName(Kinds()[kind].type));
        // Each asset gets an item, with empty text when it has no tags, so that the nth item
        // belongs to the nth asset.
        for (const QStringList& tags : assets)
            list->PutChild(IClassProperty::ITEM_TAG)->WriteClass(tags.join(kTagSeparator));
    }
    // A pack reads a tags document's lists only when it has "packtags": a file with lists carries the value even
    // when the pack has no tags of its own, or its assets' tags would not read back.
    const QString packTags = record.packTags.join(kTagSeparator);
    if (writeDefaults || lists || !packTags.isEmpty())
        root->PutValue("packtags", CVariant(packTags));
    session->SetPhase(2);
    return SaveAsXMLFile(session.get(), path, true, false);
}

} // namespace PackExport
