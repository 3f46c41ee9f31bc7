#include "exchange/ClipboardPaste.h"

#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorLinks.h"
#include "connectors/ConnectorMapper.h"
#include "commands/CmdObjectInsert.h"
#include "document/Layer.h"
#include "document/ObjectIds.h"
#include "document/ProjectFile.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "exchange/VantilDataSource.h"
#include "objects/BaseDo.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/geom/O2DLtGeneral.h"
#include "document/Selection.h"

#include <QFile>
#include <QList>
#include <QMimeData>

#include <map>
#include <optional>

namespace {

// The copied selection's place, from the positional form's first line; none when it does not read.
std::optional<CRect> readBaseBox(QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0 || end > 128 || !bytes.startsWith("BaseBox "))
        return std::nullopt;
    const QList<QByteArray> parts = bytes.left(end).split(' ');
    bytes.remove(0, end + 1);
    if (parts.size() != 5)
        return std::nullopt;
    long values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i + 1].toLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return CRect(values[0], values[1], values[2], values[3]);
}

// Ends of the pasted connectors that stood on objects left out of the copy join those objects again, where the
// copies go, when that spread still has them. Identifiers are only unique within one project, so the object must
// also still stand where the end was when it was copied (back offsets the copy's places to the copied ones): an
// object of another project that has the same identifier is not taken for it. An end given to a copy keeps it.
void joinObjectsLeftBehind(const std::vector<CConnectorMapper::UnjoinedEnd>& ends,
                           const std::map<const CBaseDo*, CPtr<CBaseDo>>& copyOf, const CSpread& spread,
                           const CSize& back)
{
    constexpr int kTolerance = 10;
    for (const CConnectorMapper::UnjoinedEnd& end : ends) {
        const auto copy = copyOf.find(end.connector.get());
        CConnectorDo* connector = copy != copyOf.end() ? AsConnectorDo(copy->second.get()) : nullptr;
        if (!connector || end.end >= connector->GetConnectionCount() || connector->GetEndObject(end.end))
            continue;
        const CPtr<CBaseDo> object = FindSpreadObject(&spread, end.destId, true, false);
        if (!object)
            continue;
        CRect near = object->GetBounds();
        near.InflateRect(kTolerance, kTolerance);
        const CPoint copied = connector->GetLocation(end.end);
        if (near.PtInRect(CPoint(copied.x + back.cx, copied.y + back.cy)))
            connector->SetConnection(end.end, object.get(), end.connectionId);
    }
}

} // namespace

namespace ClipboardPaste {

bool CanPasteNative(const QMimeData* data)
{
    return data && (data->hasFormat(QString::fromLatin1(ClipboardFormat::kPositionalSelection)) ||
                    data->hasFormat(QString::fromLatin1(ClipboardFormat::kSelection)));
}

bool PasteNative(const QMimeData* data, CVantilDoc& document, int spreadIndex, const CPoint* topLeft)
{
    if (!CanPasteNative(data))
        return false;
    const CPtr<CSpread> spread = document.GetSpread(spreadIndex);
    if (!spread)
        return false;
    QByteArray bytes = data->data(QString::fromLatin1(ClipboardFormat::kPositionalSelection));
    std::optional<CRect> baseBox;
    if (!bytes.isEmpty())
        baseBox = readBaseBox(bytes);
    if (!baseBox)
        bytes = data->data(QString::fromLatin1(ClipboardFormat::kSelection));
    if (bytes.isEmpty())
        return false;

    // The copies travel as a project; it is read as any project is, with its limits.
    const QString path = OCFileName::GetNewTempFileName(QStringLiteral("mivo"));
    if (path.isEmpty())
        return false;
    bool read = SUCCEEDED(OCReplaceFile::Replace(path, bytes));
    CVantilDoc copied(CVantilDoc::ModeAuxiliary);
    const CConnectorMapper::UnjoinedEndsCollector unjoined;
    read = read && !CProjectFile(copied).Load(path, QString()).Failed();
    QFile::remove(path);
    const CPtr<CSpread> source = read ? copied.GetSpread(0) : nullptr;
    if (!source)
        return false;

    std::vector<CPtr<CBaseDo>> objects;
    std::map<const CBaseDo*, CPtr<CBaseDo>> copyOf;
    CRect bounds;
    // Connectors among the copies stay joined to the copies of their objects.
    std::vector<CPtr<CBaseDo>> originals;
    for (int l = 0; l < source->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = source->GetLayer(l);
        for (int i = 0; layer && i < layer->GetObjectCount(); ++i)
            originals.push_back(layer->GetObject(i));
    }
    NumberConnectorLinks(&originals);
    for (int l = 0; l < source->GetLayerCount(); ++l) {
        const CPtr<CLayer> layer = source->GetLayer(l);
        for (int i = 0; layer && i < layer->GetObjectCount(); ++i) {
            const CPtr<CBaseDo> original = layer->GetObject(i);
            const CPtr<CBaseDo> copy = original ? original->CloneWithResources() : nullptr;
            if (!copy)
                continue;
            const CRect box = original->GetBounds();
            bounds.UnionRect(bounds, box);
            objects.push_back(copy);
            copyOf[original.get()] = copy;
        }
    }
    if (objects.empty())
        return false;
    RelinkConnectors(objects);
    // Only the positional form tells where the copies were taken from.
    if (baseBox)
        joinObjectsLeftBehind(unjoined.GetEnds(), copyOf, *spread,
                              CSize(baseBox->left - bounds.left, baseBox->top - bounds.top));
    // The copies carry the identifiers of what was copied; each is an object of its own, and the layer gives it
    // ids of the project it goes into, so that an "ID" still names one object and an "AnimationID" one animation.
    for (const CPtr<CBaseDo>& object : objects)
        object->ClearIDs();
    if (topLeft)
        baseBox = CRect(topLeft->x, topLeft->y, topLeft->x + bounds.Width(), topLeft->y + bounds.Height());
    if (baseBox) {
        const O2DLtGeneral move = O2DLtGeneral::TransformPlusTranslate(
            O2DLtGeneral(), CSize(baseBox->left - bounds.left, baseBox->top - bounds.top));
        for (const CPtr<CBaseDo>& object : objects)
            object->Transform(move);
    }
    CPtr<CCmdObjectInsert> insert =
        MakePtr<CCmdObjectInsert>(&document, spread.get(), nullptr, nullptr, -1, 1, QStringLiteral("Paste"));
    insert->AddObjects(objects);
    return document.DoCommand(CPtr<OCCmd>(insert.get()));
}

} // namespace ClipboardPaste
