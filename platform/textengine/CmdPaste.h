#pragma once
// CCmdPaste: replaces the selection by the text of clipboard data, in the format given or the richest one the
// data offers that the story's root reads. The data's bytes are taken when the command is made, so it may be
// done after the clipboard changed; data that is refused (too large, damaged) leaves the command undone.
#include "platform/textengine/CmdInsertText.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QMimeData;

namespace Lettrix {

class CImportFormat;

class CCmdPaste : public CCmdInsertStory {
public:
    CCmdPaste(const CImportFormat* format, const QMimeData* data);
    // Selects the pasted text instead of placing the caret after it.
    void SetIsSelectNewText(bool select) { m_selectNew = select; }

protected:
    bool Apply(CStory& story, CSelection& sel) override;

private:
    QString m_formatName;   // empty: the richest offered
    std::vector<std::pair<QString, QByteArray>> m_entries;
    bool m_selectNew = false;
};

} // namespace Lettrix
