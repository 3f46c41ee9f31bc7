// CVantilDoc: opening a picture or an SVG drawing as the document.
#include "document/VantilDoc.h"

#include "document/DrawingScale.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDocFileState.h"
#include "document/VantilFilterSink.h"
#include "document/VnDocModel.h"
#include "objects/BaseDo.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCUnit.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FilterManager.h"
#include "platform/svg/SvgImport.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// A single page of the given size, without margins.
CVnDocModel foreignPageModel(const CSize& size)
{
    // The default model is copied, so the changes below stay out of the stored one; without a
    // stored default, a fresh model is reset to its defaults instead.
    const CVnDocModel* stored = CVnDocModel::GetDefaultModel(CVantilDoc::TypeNormal);
    CVnDocModel model = stored ? CVnDocModel(*stored) : CVnDocModel(CVantilDoc::TypeNormal);
    if (!stored)
        model.ResetToDefaults();
    model.SetDocumentType(CVantilDoc::TypeNormal);
    // Each side is at least 1 unit: a size of 0 x 500 gives a 1 x 500 sheet.
    model.SetSheetSize(CSize(std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)));
    model.SetMargins(CRect());
    model.SetFacingPages(false);
    model.SetPageCount(1);
    return model;
}

} // namespace

// The picture is imported first and the page is then built around its size. An import that yields
// no placement, no object or an empty size returns false before InitFromDocModel runs, so the
// document is not set up for a picture that cannot be shown.
bool CVantilDoc::OpenPicture(const QString& path)
{
    // Corrupt, truncated and oversized pictures give no placement (the filter manager reports the oversized).
    PictureImportList pictures(this, nullptr);
    pictures.ImportFile(path);
    if (pictures.Placements().empty())
        return false;
    PictureImportList::Placement& placement = pictures.Placements().front();
    const std::vector<CPtr<CBaseDo>>& objects = placement.placeable->GetObjects();
    if (objects.empty() || placement.size.cx <= 0 || placement.size.cy <= 0)
        return false;
    InitFromDocModel(foreignPageModel(placement.size), true);
    if (GetSpreadCount() == 0)
        return false;
    const CPtr<CBaseDo>& picture = objects.front();
    // The rectangle has the sheet's own size and starts at its origin, so with no margins the
    // picture fills the single page.
    picture->FitToRect(CRect(0, 0, placement.size.cx, placement.size.cy));
    AddObject(picture, 0);
    // A photo is measured in pixels; a scaled drawing keeps its page unit and ratio.
    if (CDrawingScale* scale = GetDrawingScale()) {
        if (scale->IsScaled())
            scale->SetWorldUnit(OCUnit::kPixels);
        else
            scale->SetUnit(OCUnit::kPixels);
    }
    SaveSettingsNow(false);
    m_nOrigin = OpenedAsPicture;
    rememberSourcePicture(path, *picture);
    return true;
}

void CVantilDoc::rememberSourcePicture(const QString& path, const CBaseDo& picture)
{
    const OrvexGDI::Filter* filter = OrvexGDI::BitmapResource::Manager().ImportFilterFromExtn(path);
    // A null id records that no import filter matches the path's extension.
    m_sourcePictureFormat = filter ? filter->GetGuid() : QUuid();
    // 24 stands unless a bitmap reports a positive depth: an 8-bit bitmap gives 8, while an object
    // that is no CNewBitmapDo, or one without a bitmap, leaves 24.
    m_bitsPerPixel = 24;
    const auto* bitmapObject = dynamic_cast<const CNewBitmapDo*>(&picture);
    const CPtr<OrvexGDI::BitmapResource> resource = bitmapObject ? bitmapObject->GetBitmapResource() : nullptr;
    if (const OrvexGDI::CBitmap* bitmap = resource ? resource->GetBitmap(false) : nullptr) {
        if (bitmap->GetBitsPerPixel() > 0)
            m_bitsPerPixel = bitmap->GetBitsPerPixel();
    }
}

bool CVantilDoc::ImportThroughFilters(const QString& path)
{
    // The test reads the file's content, so an SVG under another extension still passes; anything
    // else is refused without a message.
    if (!IsSvgFile(path))
        return false;
    VantilFilterSink sink;
    sink.SetTarget(this, nullptr);
    sink.SetMode(VantilFilterSink::ModeNewDocument);
    OrvexSVG::CSvgImporter importer;
    const OrvexSVG::SvgImportError error = importer.ImportFile(path, sink);
    // An import without an error still fails if the sink never finished or no spread came out of
    // it.
    if (error != OrvexSVG::SvgImportError::None || !sink.IsFinished() || GetSpreadCount() == 0) {
        // Only an importer error has a text to show; the other failures, and those of auxiliary or
        // quiet loads, return false silently and leave openFailureShown as it was.
        if (error != OrvexSVG::SvgImportError::None && !IsAuxiliary() && !IsQuietLoad()) {
            OCMessageBox(path + QStringLiteral(":\n") +
                             OrvexSVG::CSvgImporter::GetErrorMessage(error),
                         MB_OK | MB_ICONWARNING);
            fileState().openFailureShown = true;
        }
        return false;
    }
    // Reached only on success, so a failed import leaves the origin unchanged here.
    m_nOrigin = OpenedAsMetafile;
    return true;
}
