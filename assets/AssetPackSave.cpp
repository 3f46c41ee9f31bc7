// Writing a pack: the header, the summary and every table into a new ".pack" archive.
#include "assets/AssetPack.h"

#include "assets/AssetPackFolders.h"
#include "assets/AssetPackVisitor.h"
#include "objects/FilledDo.h"
#include "objects/StoryVisitors.h"
#include "objects/StrokeBrushVisitors.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCRecursiveLock.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/MipMap.h"
#include "platform/gdi/Stroke.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/MemoryManager.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <iterator>

namespace {

struct PackSaveEntry {
    AssetType type;
    unsigned stringId;
    // When set, Save runs TrimPackMemory before this table is written. In the order below that
    // holds for the six types from Scrap to GraphicStyle.
    bool trimBefore;
};

// The order tables are written in, with the progress text before each. Effects are written too: a pack that
// held them must not lose them by being saved.
constexpr PackSaveEntry kPackSaveOrder[] = {
    {AssetType::Brush, 1231, false},        {AssetType::Letter, 1256, false},
    {AssetType::Scrap, 1564, true},         {AssetType::Stencil, 2230, true},
    {AssetType::Frame, 1249, true},         {AssetType::Material, 1561, true},
    {AssetType::Background, 1230, true},    {AssetType::GraphicStyle, 1248, true},
    {AssetType::Palette, 1562, false},      {AssetType::Effect, 1232, false},
    {AssetType::Layout, 1250, false}};

void TrimPackMemory() { MemoryManager::GetInstance().ManageMemory(); }

} // namespace

// Writes one table twice under the same entry name: first in summary mode as a child of the
// summary fork, then in full into a fork of its own. Summary mode is a state of the session, so it
// has to be off again before the full write, or that fork would get the short form too. A null
// table leaves neither a summary child nor a fork.
template <class Table>
void AssetPack::WriteTable(Table* table, const QString& entryName, OCClassPropertySession& session)
{
    if (!table)
        return;
    IClassProperty* summary = session.GetFork(kSummaryEntry, true);
    CAsset::SetSummaryMode(session, true);
    table->GetProperties(summary->PutChild(entryName));
    CAsset::SetSummaryMode(session, false);
    table->GetProperties(session.GetFork(entryName, true));
}

// Encodes the preview as PNG in memory and adds it straight to the archive, beside the session's
// forks. It therefore needs a session whose marshall has an archive and throws std::bad_cast
// otherwise, even for a pack with no preview. Save must have set m_packPreview before the call.
bool AssetPack::WritePreviewImage(OCClassPropertySession& session)
{
    OCBinaryMarshall* marshall = session.GetMarshall();
    if (!marshall || !marshall->GetArchive())
        throw std::bad_cast();
    if (!m_packPreview)
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !m_packPreview->ToImage().save(&buffer, "PNG"))
        return false;
    return marshall->GetArchive()->AddFile(QString::fromLatin1(kPreviewEntry), bytes, false);
}

// A value equal to its default (schema 0, an empty string, false) is left out unless the node asks
// for defaults, so a reader has to treat a missing header value as that default.
void AssetPack::WriteHeader(IClassProperty* documentNode)
{
    const bool all = documentNode->WritesDefaults();
    QString savedIn = OCVersionString::Expand(QStringLiteral("%=ProductName% %=FileVersion%"));
    savedIn.replace(QLatin1Char(','), QLatin1Char('.'));
    if (m_schema != 0 || all)
        documentNode->PutValue("Schema", CVariant(quint32(m_schema)));
    if (!m_name.isEmpty() || all)
        documentNode->PutValue("Name", CVariant(m_name));
    if (!savedIn.isEmpty() || all)
        documentNode->PutValue("SavedIn", CVariant(savedIn));
    const QString tags = GetTagsString(QStringLiteral(","));
    if (!tags.isEmpty() || all)
        documentNode->PutValue("Tags", CVariant(tags));
    if (m_excludeFirstLayout || all)
        documentNode->PutValue("ExcludeFirstLayout", CVariant(m_excludeFirstLayout));
}

// Hands the whole pack to the node's session in a fixed order: previews, stories and brushes,
// header, then tables. True means that everything was handed over, not that the file is complete:
// WritePackArchive writes the session's forks to the archive afterwards and reports that result
// itself.
bool AssetPack::Save(IClassProperty* documentNode)
{
    if (!OC_VERIFY(documentNode))
        return false;
    // Eleven tables plus two give a range of 13: one step after the previews, one before each
    // table and one after the last trim. A table added to kPackSaveOrder extends the range by
    // itself.
    if (m_saveProgress) {
        // The preview's step, one before each table and the last one.
        m_saveProgress->SetRange(static_cast<int>(std::size(kPackSaveOrder)) + 2);
        m_saveProgress->SetStatus(LoadResString(903));
    }
    // The results are dropped; the calls matter for what they do to the pack before writing
    // starts. The loop further down only peeks at the tables, and WriteTable skips one that is
    // null. A type added to kPackSaveOrder belongs in this list as well.
    for (const AssetType type : {AssetType::Background, AssetType::Brush, AssetType::Frame,
                                 AssetType::GraphicStyle, AssetType::Layout, AssetType::Letter,
                                 AssetType::Material, AssetType::Palette, AssetType::Scrap, AssetType::Stencil,
                                 AssetType::Effect})
        GetAsset(type, 0, false);
    const CPtr<OrvexGDI::MipMap> mipMap = GetMipMapPreview(false);
    m_packPreview = GetFirstAssetPreview();
    if (m_saveProgress) {
        if (m_packPreview)
            m_saveProgress->SetPreview(m_packPreview);
        m_saveProgress->SetStatus(LoadResString(1198));
        m_saveProgress->Step();
    }
    // A node that writes defaults gets the child even without a mip map, and it then stays empty.
    if (mipMap || documentNode->WritesDefaults()) {
        IClassProperty* child = documentNode->PutChild("MipMapPreview");
        if (mipMap)
            child->PutObject(mipMap.get(), mipMap->GetOutputRuntimeClassName());
    }
    OCClassPropertySession* session = documentNode->GetSession();
    if (!OC_VERIFY(session))
        return false;
    // The result is not looked at: a pack that has no preview, or whose preview cannot be encoded,
    // is still saved, just without the image.
    WritePreviewImage(*session);
    RegisterStories();
    // Must come before the table loop: it can add brushes to the brush table, which is the first
    // one written, and it changes the brush objects that strokes in the other tables refer to.
    AdoptStrokeBrushes();
    CAsset::SetSummaryMode(*session, false);
    // Replaces the context WritePackArchive gave the session, which is null when the save comes
    // through SavePackFile.
    session->SetContext(GetTextRoot());
    WriteHeader(documentNode);
    for (const PackSaveEntry& entry : kPackSaveOrder) {
        if (m_saveProgress) {
            m_saveProgress->SetStatus(LoadResString(entry.stringId));
            m_saveProgress->Step();
        }
        if (entry.trimBefore)
            TrimPackMemory();
        const QString name = GetAssetTypePackEntry(entry.type);
        // PeekTable takes the type as a template argument, which must be known at compile time, so
        // the run-time value needs one case for each type. A type in kPackSaveOrder without a case
        // here would advance the progress but write nothing.
        switch (entry.type) {
        case AssetType::Brush: WriteTable(PeekTable<AssetType::Brush>(), name, *session); break;
        case AssetType::Letter: WriteTable(PeekTable<AssetType::Letter>(), name, *session); break;
        case AssetType::Scrap: WriteTable(PeekTable<AssetType::Scrap>(), name, *session); break;
        case AssetType::Stencil: WriteTable(PeekTable<AssetType::Stencil>(), name, *session); break;
        case AssetType::Frame: WriteTable(PeekTable<AssetType::Frame>(), name, *session); break;
        case AssetType::Material: WriteTable(PeekTable<AssetType::Material>(), name, *session); break;
        case AssetType::Background: WriteTable(PeekTable<AssetType::Background>(), name, *session); break;
        case AssetType::GraphicStyle: WriteTable(PeekTable<AssetType::GraphicStyle>(), name, *session); break;
        case AssetType::Palette: WriteTable(PeekTable<AssetType::Palette>(), name, *session); break;
        case AssetType::Effect: WriteTable(PeekTable<AssetType::Effect>(), name, *session); break;
        case AssetType::Layout: WriteTable(PeekTable<AssetType::Layout>(), name, *session); break;
        default: break;
        }
    }
    TrimPackMemory();
    if (m_saveProgress)
        m_saveProgress->Step();
    return true;
}

void AssetPack::RegisterStories()
{
    AssetPackVisitor<CRegisterStoriesVisitor> visitor(GetTextRoot());
    visitor.VisitPack(this);
}

// Every brush the pack's strokes paint with travels in the pack's brush table, and each stroke then uses the
// table's brush object, so that a pack opened elsewhere draws its strokes with the brushes it carries.
void AssetPack::AdoptStrokeBrushes()
{
    AssetPackVisitor<CObjectStrokeBrushIDVisitor> visitor;
    visitor.VisitPack(this);
    if (visitor.GetObjects().empty())
        return;
    CAssetBrushTable* const table = GetBrushTable(false);
    if (!OC_VERIFY(table))
        return;
    // First pass: fill the table. The lookup goes by id, so of two brush objects that share an id
    // the table lacks, say 7, the first is added and the second is then found and skipped.
    for (CStroke_Brush* const brush : visitor.GetBrushes()) {
        // Brushes carry no texture of their own yet; each one a stroke names is the one it needs.
        if (table->FindBrushById(brush->GetID()) < 0)
            table->Add(MakePtr<CAssetBrush>(CPtr<CStroke_Brush>(brush)));
    }
    // Second pass, run once the table holds every brush: each stroke is pointed at the table's
    // object for its id. The two strokes with id 7 now share one brush. Objects whose line style
    // is not a stroke, or whose stroke has no brush, are left as they are.
    for (CFilledDo* const object : visitor.GetObjects()) {
        auto* style = dynamic_cast<OrvexGDI::CLineStyleStroke*>(object->GetLineStyle());
        CStroke_Brush* const brush = style ? style->GetStroke().GetBrush() : nullptr;
        if (!brush)
            continue;
        const int index = table->FindBrushById(brush->GetID());
        if (index < 0)
            continue;
        if (const auto asset = table->GetAt(static_cast<size_t>(index)))
            style->GetStroke().SetBrush(asset->GetBrush());
    }
}

// Builds a session over the archive, puts the object on the document node (or on a child of it
// when childName is given), then writes the class list and the session's forks. The class list is
// asked for only after the object has been put.
bool WritePackArchive(OCCompressionArchive& archive, IPropHandler* object, const QString& childName, void* context)
{
    const CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(marshall.get());
    session->SetPhase(1);
    session->SetContext(context);
    IClassProperty* node = session->GetFork(AssetPack::kDocumentEntry, true);
    if (object) {
        if (!childName.isEmpty())
            node = node->PutChild(childName);
        node->PutObject(object, object->GetOutputRuntimeClassName());
    }
    const QString classList = session->GetClassList();
    if (!classList.isEmpty())
        archive.AddFile(QStringLiteral("Class.List"), classList.toUtf8(), true);
    const int written = XMLSaveAllUsedForksToArchive(session.get(), &archive, true, false);
    // The archive is closed after a failed write too, and is told of the failure. Success needs
    // both the write and the close to succeed.
    const bool closed = archive.CloseArchive(written < 0);
    return written >= 0 && closed;
}

bool SavePackFile(const QString& path, IPropHandler* object, const QString& childName, bool reportErrors)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    OCCompressionArchive archive;
    if (!archive.CreateArchive(path, true, true))
        return false;
    if (WritePackArchive(archive, object, childName, nullptr))
        return true;
    // The archive writes through a temporary file: the file it would have replaced is still whole.
    if (reportErrors) {
        QString text;
        const HRESULT hr = archive.GetError(&text);
        OCCompressionArchive::ReportError(hr, text);
    }
    return false;
}

// An empty path means the user's pack folder and the pack's own name, so "Autumn" is saved as
// "Autumn.pack" there; only then must the name be usable. A given path is taken as it is.
bool AssetPack::SaveAs(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        const QString folder = GetUserPackFolder();
        if (folder.isEmpty() || !HasUsableName())
            return false;
        target = QDir(folder).filePath(m_name + QStringLiteral(".pack"));
    }
    const AssetPackLock guard(this);
    // Cleared first, so that a result left by an earlier save cannot count for this one. The
    // archive may be written well while the pack's own save failed, hence both are checked at the
    // end.
    m_lastSaveResult = false;
    const bool written = SavePackFile(target, this, QString(), false);
    return written && m_lastSaveResult;
}
