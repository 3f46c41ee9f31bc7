/*
 * Takes the clipboard bytes when constructed and imports them when applied: Apply rebuilds a
 * QMimeData, imports a story from it, stores that with SetStory and lets the base class insert it.
 * SetStory has to come first, as the base Apply inserts whatever was stored last.
 */
#include "platform/textengine/CmdPaste.h"

#include "platform/textengine/Factory.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"

#include <QMimeData>

namespace Lettrix {

CCmdPaste::CCmdPaste(const CImportFormat* format, const QMimeData* data) : CCmdInsertStory(QStringLiteral("Paste"))
{
    if (format)
        m_formatName = format->GetMimeType();
    if (!data)
        return;
    for (const QString& mime : data->formats()) {
        if (!format || mime == m_formatName)
            m_entries.emplace_back(mime, data->data(mime));
    }
}

bool CCmdPaste::Apply(CStory& story, CSelection& sel)
{
    QMimeData data;
    for (const auto& [mime, bytes] : m_entries)
        data.setData(mime, bytes);
    CRoot* root = story.GetRoot();
    CPtr<CImporter> own;
    // A story without a root gets an importer of its own, which must live as long as the reference
    // below.
    if (!root)
        own = CFactory().NewImporter(nullptr);
    const CImporter& importer = root ? root->GetImporter() : *own;
    const CImportFormat* format = m_formatName.isEmpty() ? nullptr : importer.FindFormat(m_formatName);
    // Stops here because a null format would leave the choice to Import.
    if (!m_formatName.isEmpty() && !format)
        return false;
    const CPtr<CStory> pasted = importer.Import(&data, format);
    if (!pasted)
        return false;
    SetStory(*pasted);
    const int begin = sel.gbegin().GetIndex();
    if (!CCmdInsertStory::Apply(story, sel))
        return false;
    if (m_selectNew)
        sel.SetRange(story.gpos(begin), sel.GetCaret());
    return true;
}

} // namespace Lettrix
