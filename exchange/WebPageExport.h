#pragma once
// The web page export of a spread: its picture cut into the cells of its image slices, one picture per cell and
// rollover state (each state rendered with its rollover layer shown), the spacer picture and the HTML page with
// links, image maps and rollovers. Only the exported spread's web objects (or the exported selection's) are
// taken. The caller restores the spread's current layer afterwards.
#include "exchange/ExportOptions.h"
#include "platform/win/WinTypes.h"

#include <QString>
#include <QStringList>

class CHTMLGenerator;
namespace OrvexGDI {
class CLtBitmap;
}
class CVantilDoc;

class CWebPageExport {
public:
    enum class Result {
        Written,
        Failed,          // a picture could not be made
        NoArea,          // the area to export has no size
        WriteFailed,     // a file could not be written (the reason in GetWriteError)
    };

    CWebPageExport(CVantilDoc& document, int spreadIndex, const ExportOptions& settings);

    // Writes the pictures beside picturePath, named after it, and the page (same name, ".html").
    Result Export(const QString& picturePath);

    // Links written as "#" because of their scheme.
    int GetLinksLeftOut() const { return m_linksLeftOut; }
    HRESULT GetWriteError() const { return m_writeError; }
    // Every file written, in order.
    const QStringList& GetWrittenFiles() const { return m_written; }

private:
    class CCellFiles;
    // The crops of every cell that has the state, cut from the picture of that state and handed to files to
    // write; false when one could not be encoded.
    bool savePictures(const CHTMLGenerator& generator, quint32 state, const QString& folder,
                      const OrvexGDI::CLtBitmap& picture, CCellFiles& files);
    Result writeFile(const QString& path, HRESULT written);

    CVantilDoc& m_document;
    int m_spreadIndex;
    ExportOptions m_settings;
    int m_linksLeftOut = 0;
    HRESULT m_writeError = S_OK;
    QStringList m_written;
};
