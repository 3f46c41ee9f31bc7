#pragma once
// The content-shop descriptions of installed packs: one XML catalogue of every pack with its asset counts and
// tags, one XML tag file per pack (the per-asset tag lists and "packtags", as the pack reads them back), and one
// CSV table of every tag of every asset. The writers work on PackExportRecord, what one pack gives, so that only
// one pack's tables need be loaded at a time. Texts are UTF-8.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include <array>
#include <memory>
#include <vector>

class AssetPack;
class QIODevice;
enum class AssetType : int;

namespace PackExport {

constexpr int kKindCount = 10;
// The CSV kind number of a pack's own tags.
constexpr int kPackTagsKind = 1000;

struct KindColumn {
    AssetType type;
    int csvNumber;
    const char* countAttribute;   // the catalogue's count
};
// The exported kinds in their order: scraps, backgrounds, frames, materials, letters, layouts, brushes, palettes,
// graphic styles, stencils (photos and effects are not exported).
const std::array<KindColumn, kKindCount>& Kinds();

struct PackExportRecord {
    QString id;
    QStringList packTags;
    std::array<int, kKindCount> counts{};
    // Per kind, per asset in table order, the asset's tags.
    std::array<std::vector<QStringList>, kKindCount> assetTags;
};

// Loads the pack's tables and takes what the exports need; false when a table could not be read.
bool ReadPack(AssetPack& pack, PackExportRecord& record);

// A pack id made fit to name a file: separators, "..", control characters and leading dots become "_"; an empty
// id becomes "_".
QString SafeFileName(const QString& id);

// The catalogue: a head, one line per pack with a running id from 0, a tail; attribute values escaped.
class CatalogueWriter {
public:
    explicit CatalogueWriter(QString baseUrl);
    ~CatalogueWriter();
    void Add(const PackExportRecord& record);
    // The whole document, lines ended by CR LF.
    QByteArray Finish();

private:
    QString m_baseUrl;
    QByteArray m_bytes;
    std::unique_ptr<QXmlStreamWriter> m_writer;
    int m_next = 0;
};

// The CSV rows of one pack: "id",kind,index,tag per asset tag, then "id",1000,-1,tag per pack tag; fields holding
// a comma, a quote, CR or LF are quoted with their quotes doubled (the id always is); rows end with CR LF.
QByteArray TagRows(const PackExportRecord& record);

// The pack's tag file: per kind a list of one item per asset (its tags joined with ","), present when the list
// is not empty or defaults are written, and "packtags" likewise, or with any list (a pack reads the lists of a
// file with "packtags" only). False when the file could not be written.
bool WriteTagFile(const PackExportRecord& record, const QString& path, bool writeDefaults = false);

} // namespace PackExport
