#include "exchange/ClipboardPaste.h"

#include "connectors/ConnectorLinks.h"
#include "commands/CmdObjectInsert.h"
#include "document/Layer.h"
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
    read = read && !CProjectFile(copied).Load(path, QString()).Failed();
    QFile::remove(path);
    const CPtr<CSpread> source = read ? copied.GetSpread(0) : nullptr;
    if (!source)
        return false;

    std::vector<CPtr<CBaseDo>> objects;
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
        }
    }
    if (objects.empty())
        return false;
    RelinkConnectors(objects);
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
