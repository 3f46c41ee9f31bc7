#pragma once
// PictureImportList: turns files into objects ready to be placed. Each picture file becomes a picture object
// at its natural size (its pixels at its resolution, 96 dpi when it has none), reduced in proportion to fit
// three quarters of the current spread's pages; the placements are handed to whoever places them. An SVG
// drawing becomes one group of its objects at the drawing's size. Files that are neither add nothing; the
// picture files that gave nothing are kept so that the caller can say why (ReportRefusedPictures).
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CBaseDo;
class CPlaceableBaseDo;
class CSpread;
class CVantilDoc;

namespace OrvexGDI {
class DocResource;
}

class PictureImportList {
public:
    struct Placement {
        std::unique_ptr<CPlaceableBaseDo> placeable;
        CSize size;    // units
        int flag = 0;
    };

    // spread: the spread the view shows, whose pages bound the sizes (null: no bound).
    PictureImportList(CVantilDoc* document, const CSpread* spread);
    ~PictureImportList();

    QStringList& Files() { return m_files; }
    std::vector<Placement>& Placements() { return m_placements; }

    // Imports every file in order; the number of placements.
    int ImportAll();
    // The files of the imports so far that gave no picture, in order.
    const QStringList& GetRefusedFiles() const { return m_refused; }
    // Tells the user in one message which of the files give no picture and why (empty, cut short, damaged, no
    // picture the program reads, unreadable). A picture too large was told of when it was refused and is left
    // out; nothing is shown when no file is left.
    static void ReportRefusedPictures(const QStringList& files);
    void ImportFile(const QString& path);
    void AddPlacement(const CPtr<CBaseDo>& object, const CSize& size);
    void AddPictureResource(const CPtr<OrvexGDI::DocResource>& resource);

    // The natural size of pixels at dpi (96 when 0), limited to three quarters of pages (none when empty).
    static CSize NaturalSize(const CSize& pixels, int dpi, const CRect& pages);

private:
    CVantilDoc* m_document;
    const CSpread* m_spread;
    QStringList m_files;
    QStringList m_refused;
    std::vector<Placement> m_placements;
};
