/*
 * Turns spreads, layers and property trees into recorded regression results, and resources back
 * into draw objects. The two picture savers work out a rectangle and metadata, then hand a drawing
 * callback to one shared routine that renders, encodes and records. The XML path runs a caller's
 * write callback inside a property session and records the text with its payload files. Results go
 * through the document handle, whose core supplies the clock and must exist before anything is
 * drawn or dumped. Failures are reported on that handle and come back as an empty item, a null
 * object or an unchanged output list.
 */
#include "regression/ScriptOutput.h"

#include "document/Layer.h"
#include "document/ProjectPreview.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCHashedBlobMarshall.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlForks.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/win/Rect.h"
#include "regression/ScriptDocHandle.h"
#include "document/Selection.h"

#include <QBuffer>
#include <QImage>

#include <exception>
#include <new>

using OrvexRegression::OutputItem;
using OrvexRegression::Resource;

namespace {

// 96 pixels per inch of 72000 units, and the margin around the drawn objects.
constexpr LONG kUnitsPerRegressionPixel = 750;
// At 750 units a pixel this is 10 pixels on each side, so an inflated picture is 20 pixels wider
// and higher than its objects.
constexpr LONG kRegressionImageMargin = 7500;

// The rectangle passed in is the starting value and comes back enlarged, so a caller can chain
// calls over several layers. Null objects are skipped, and an empty list returns the start value
// unchanged.
CRect UnionOfObjectBounds(const std::vector<CPtr<CBaseDo>>& objects, CRect bounds)
{
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        bounds.UnionRect(bounds, object->GetRenderBounds());
    }
    return bounds;
}

// PNG has no CMYK colour type, so CMYK pictures take the TIFF route through Qt. An empty array
// means that encoding failed; the caller tests for that and makes the report.
QByteArray EncodeRegressionPicture(const OrvexGDI::CLtBitmap& bitmap, bool cmyk)
{
    if (!cmyk)
        return EncodePreviewPng(bitmap);
    const QImage image = bitmap.ToImage();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "TIFF"))
        return {};
    return bytes;
}

// Draws with draw() into a picture of the bounds and records it.
OutputItem RecordRegressionPicture(CScriptDocHandle& handle, const CRect& bounds, int pixelFormat,
                                   const OrvexRegression::MetaData& meta, const char* label,
                                   const std::function<void(OrvexGDI::RenderTargetContext*)>& draw)
{
    // Without a core there is no clock and nothing to record into, so the call ends with an empty
    // item and no report.
    OrvexRegression::ScriptCore* core = handle.Core();
    if (!core)
        return {};
    const clock_t start = core->Now();
    // The division drops the remainder: objects 72000 units wide plus two margins of 7500 give
    // 87000 units, which is 116 pixels. Less than 750 units gives 0 and is refused below.
    const LONG width = bounds.Width() / kUnitsPerRegressionPixel;
    const LONG height = bounds.Height() / kUnitsPerRegressionPixel;
    // The size is tested before a bitmap is requested, so an object placed far away cannot ask for
    // a huge one. The limit of 16384 pixels equals 12288000 units, about 170 inches a side.
    if (width < 1 || height < 1 || width > kMaxRegressionImageSide || height > kMaxRegressionImageSide) {
        ReportFailure(&handle, "Failed to save regression image");
        return {};
    }
    try {
        CPtr<OrvexGDI::BitmapRenderTarget> target =
            OrvexGDI::BitmapRenderTarget::Create(CSize(width, height), pixelFormat, true, true);
        if (!target) {
            ReportFailure(&handle, "Failed to save regression image");
            return {};
        }
        // The transform is built from the two rectangles themselves, so the whole of the bounds is
        // matched to the whole bitmap even when the bounds are not a multiple of 750 units.
        target->SetViewTransform(O2DLtGeneral(CRect(0, 0, width, height), bounds));
        CPtr<OrvexGDI::RenderTargetContext> context = MakePtr<OrvexGDI::RenderTargetContext>(
            CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
        // The callback runs inside the try block, so an exception from document rendering becomes
        // a report on the handle and does not reach the calling script.
        draw(context.get());
        const CPtr<OrvexGDI::CLtBitmap> bitmap = target->GetBitmap();
        if (!bitmap) {
            ReportFailure(&handle, "Failed to save regression image");
            return {};
        }
        const bool cmyk = pixelFormat == OrvexGDI::BitmapRenderTarget::FormatCMYK;
        OrvexRegression::ImageData data{EncodeRegressionPicture(*bitmap, cmyk), cmyk ? "tiff" : "png"};
        if (data.bytes.isEmpty()) {
            ReportFailure(&handle, "Failed to serialise regression image");
            return {};
        }
        // The clock is read before recording, so the duration covers target creation, drawing and
        // encoding but not the time spent storing the result.
        const clock_t end = core->Now();
        const OutputItem item = handle.RecordResult(data, start, end - start, &meta, QByteArray(label ? label : ""));
        if (item.IsEmpty())
            ReportFailure(&handle, "Failed to save regression image");
        return item;
    } catch (const std::exception& error) {
        ReportException(&handle, QByteArray("Exception raised while creating regression image: ") + error.what());
    } catch (...) {
        ReportException(&handle, "Exception raised while creating regression image");
    }
    return {};
}

} // namespace

// The bounds grow over the objects of all layers and then by the margin, without regard to the
// pages. An all-zero rectangle still becomes 15000 by 15000 units, so it gives a picture of 20 by
// 20 pixels and no failure.
OutputItem SaveSpreadImage(CScriptDocHandle& handle, CSpread& spread, int index, const char* label)
{
    CRect bounds;
    for (const CPtr<CLayer>& layer : spread.GetLayers()) {
        if (layer)
            bounds = UnionOfObjectBounds(layer->GetObjects(), bounds);
    }
    bounds.InflateRect(kRegressionImageMargin, kRegressionImageMargin);
    OrvexRegression::MetaData meta;
    meta.Set("Spread", OrvexRegression::MetaValue(index));
    const int format = spread.GetDocument() ? spread.GetDocument()->GetRenderPixelFormat() : 0;
    return RecordRegressionPicture(handle, bounds, format, meta, label,
                                   [&spread](OrvexGDI::RenderTargetContext* context) { spread.Render(context); });
}

// Clipping needs a spread to supply the page area. When clip is set but the layer has no spread,
// the picture is enlarged by the margin as if clip were off.
OutputItem SaveLayerImage(CScriptDocHandle& handle, CLayer& layer, bool clip, const char* label)
{
    CSpread* spread = layer.GetSpread();
    CRect bounds = UnionOfObjectBounds(layer.GetObjects(), CRect());
    if (clip && spread) {
        const CRect pages = spread->GetPagesRect();
        // This intersects the two rectangles edge by edge: objects from 3000 to 9000 and pages
        // from 6000 to 20000 leave 6000 to 9000, which is 4 pixels. Without an overlap the edges
        // cross, and the rectangle is set to zero, so the size test in RecordRegressionPicture
        // refuses it.
        bounds.SetRect(std::max(bounds.left, pages.left), std::max(bounds.top, pages.top),
                       std::min(bounds.right, pages.right), std::min(bounds.bottom, pages.bottom));
        if (bounds.IsRectEmpty())
            bounds.SetRect(0, 0, 0, 0);
    } else {
        bounds.InflateRect(kRegressionImageMargin, kRegressionImageMargin);
    }
    // This value stays in the metadata when the layer has no spread or is not in its spread's
    // list. Otherwise the position is 0-based and found by comparing addresses.
    quint32 position = 0xFFFFFFFFu;
    if (spread) {
        for (int i = 0; i < spread->GetLayerCount(); ++i) {
            if (spread->GetLayer(i).get() == &layer)
                position = quint32(i);
        }
    }
    OrvexRegression::MetaData meta;
    meta.Set("Spread", OrvexRegression::MetaValue(spread ? spread->GetIndex() : -1));
    meta.Set("Layer", position);
    const int format = spread && spread->GetDocument() ? spread->GetDocument()->GetRenderPixelFormat() : 0;
    return RecordRegressionPicture(handle, bounds, format, meta, label,
                                   [&layer](OrvexGDI::RenderTargetContext* context) { layer.Draw(context); });
}

// The order matters: phase 1 and the marshall are set before write runs, and phase 2 comes before
// the tree is named and turned into text. Any step that fails returns a wholly empty dump, so
// callers need only test the text.
OrvexRegression::XMLData PropertiesDump(const char* rootName, const std::function<bool(IClassProperty*)>& write)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    if (!session)
        return {};
    session->SetPhase(1);
    // Pictures and other payloads go beside the XML as files named by their content, never into the text.
    const CPtr<OCHashedBlobMarshall> marshall = MakePtr<OCHashedBlobMarshall>();
    // The marshall must be in place before write runs so that it can collect the payloads. The
    // local pointer is kept because the blobs are read from it after the XML has been written.
    session->SetMarshall(marshall.get());
    // The thing writes into the session's "document" fork; what it keeps in forks of their own (a document's
    // spreads) lands beside it, so the whole root is the dump, under the root name.
    IClassProperty* node = session->GetFork("document", true);
    if (!node || !write(node))
        return {};
    session->SetPhase(2);
    auto* root = dynamic_cast<OCClassPropertyNode*>(session->GetRoot());
    if (!root)
        return {};
    root->SetName(QString::fromLatin1(rootName));
    OrvexRegression::XMLData dump;
    OCXmlErrorInfo error;
    if (!OCPropertyXml::Write(*root, dump.text, error))
        return {};
    // Payloads are added only once the text has been written, so a failed dump never carries files
    // without the XML that names them.
    for (const auto& [name, bytes] : marshall->GetBlobs())
        dump.files.emplace_back(name, bytes);
    return dump;
}

// The payload files are dropped here, so the text can name files that the caller does not receive.
QByteArray PropertiesXml(const char* rootName, const std::function<bool(IClassProperty*)>& write)
{
    return PropertiesDump(rootName, write).text;
}

OutputItem SavePropertiesXml(CScriptDocHandle& handle, const char* rootName, const char* label,
                             const std::function<bool(IClassProperty*)>& write)
{
    OrvexRegression::ScriptCore* core = handle.Core();
    if (!core)
        return {};
    const clock_t start = core->Now();
    OrvexRegression::XMLData xml;
    try {
        bool written = true;
        // PropertiesDump returns the same empty dump for a refused write and for a failed
        // serialisation, so the callback's answer is kept aside. If the session or fork is
        // missing, write never runs, the flag stays true and the serialisation message is used.
        xml = PropertiesDump(rootName, [&](IClassProperty* node) { return written = write(node); });
        if (!written) {
            ReportFailure(&handle, "Failed to generate XML");
            return {};
        }
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler has to stand before the
        // general one or its message would never be chosen.
        ReportException(&handle, "Failed to generate XML: Allocation failure");
        return {};
    } catch (const std::exception& error) {
        ReportException(&handle, QByteArray("Failed to generate XML: ") + error.what());
        return {};
    } catch (...) {   // nothing of ours throws anything but standard exceptions
        ReportException(&handle, "Failed to generate XML: Unspecified error");
        return {};
    }
    if (xml.text.isEmpty()) {
        ReportFailure(&handle, "Failed to serialise regression data");
        return {};
    }
    const clock_t end = core->Now();
    const OutputItem item = handle.RecordResult(xml, start, end - start, nullptr,
                                                QByteArray(label ? label : ""));
    if (item.IsEmpty())
        ReportFailure(&handle, "Failed to save regression data");
    return item;
}

OutputItem CompareScriptOutput(CScriptDocHandle* handle, bool earlierValid, const OutputItem& earlier,
                               const OutputItem& item)
{
    // An empty item or a handle without a core skips the comparison. In the other cases the new
    // item is returned too, whatever the comparison says, so the caller keeps its result.
    if (item.IsEmpty() || !handle || !handle->Core())
        return item;
    if (!earlierValid)
        ReportError(handle, "Comparison regression output item is not valid - no comparison made");
    else if (!handle->Core()->CompareOutputItemsDirect(earlier, item))
        ReportFailure(handle, "Failed to compare results");
    return item;
}

// ---- Objects from resources ----

bool IsScriptDrawObjectClass(const QString& className)
{
    // The draw-object classes the program registers for creation by name; any other class named in a
    // resource is refused before anything is made of it.
    static const char* const kDrawObjectClasses[] = {
        "CArtTextDo", "CCombineDo", "CContainerDo", "CCurveTextDo", "CFrameTextDo", "CGroupDo", "CPolyCurveDo",
        "CQShapeDo", "CQsGroup1Do", "CQsGroup2Do", "CQsGroup3Do", "CStateDo",
    };
    // The match is exact and case-sensitive, unlike the one for node names. A new draw-object
    // class must be added to the table before a resource can create it.
    for (const char* name : kDrawObjectClasses) {
        if (className == QLatin1String(name))
            return true;
    }
    return false;
}

namespace {

QByteArray QuotedResourceName(const Resource& resource) { return '"' + resource.GetName() + '"'; }

// Returns null without telling the script why; the callers add the warning that names the
// resource. The class name is checked before CreateObject, so a refused class is never
// constructed.
CPtr<CBaseDo> MakeObjectFromNode(IClassProperty& node)
{
    auto* tree = dynamic_cast<OCClassPropertyNode*>(&node);
    if (!tree || !IsScriptDrawObjectClass(tree->GetClassName()))
        return nullptr;
    IPropHandler* handler = nullptr;
    int error = 0;
    const bool made = node.CreateObject(handler, error);
    auto* object = dynamic_cast<CBaseDo*>(handler);
    if (!made || !object) {
        // Creation can fail and still leave a handler, or yield something that is not a draw
        // object. Both are noted on the node, with 1 in place of an error code of 0.
        if (handler)
            node.ReportLoadError(error ? error : 1, handler);
        return nullptr;
    }
    return CPtr<CBaseDo>(object);
}

bool IsNodeNamed(const QString& name, const char* wanted) { return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0; }

} // namespace

// A resource of the wrong type is an error, while unusable content in an XML resource is only a
// warning. In each case the result is null.
CPtr<CBaseDo> ReadScriptObject(CScriptDocHandle& handle, const Resource& resource)
{
    if (resource.GetType() != Resource::XML) {
        ReportError(&handle, "Resource not XML type: " + QuotedResourceName(resource));
        return nullptr;
    }
    IClassProperty* root = resource.GetXMLRootNode();
    if (!root) {
        ReportWarning(&handle, "Failed to get XML root node from resource: " + QuotedResourceName(resource));
        return nullptr;
    }
    if (!IsNodeNamed(resource.GetXMLRootName(), "Object")) {
        ReportWarning(&handle, "Resource does not appear to be object XML: " + QuotedResourceName(resource));
        return nullptr;
    }
    CPtr<CBaseDo> object = MakeObjectFromNode(*root);
    if (!object)
        ReportWarning(&handle, "Failed to create document object from XML: " + QuotedResourceName(resource));
    return object;
}

// Objects are appended to what the list already holds. In XML a bad child is skipped and the
// others are still read.
void ReadScriptObjects(CScriptDocHandle& handle, const Resource& resource, std::vector<CPtr<CBaseDo>>& out)
{
    if (!resource.IsValid()) {
        ReportError(&handle, "Resource not valid");
        return;
    }
    if (resource.GetType() == Resource::XML) {
        IClassProperty* root = resource.GetXMLRootNode();
        if (!root) {
            ReportWarning(&handle, "Failed to get XML root node from resource: " + QuotedResourceName(resource));
            return;
        }
        if (!IsNodeNamed(resource.GetXMLRootName(), "Objects")) {
            ReportWarning(&handle, "Resource does not appear to be object array XML: " + QuotedResourceName(resource));
            return;
        }
        auto* tree = dynamic_cast<OCClassPropertyNode*>(root);
        for (size_t i = 0; tree && i < tree->GetChildCount(); ++i) {
            OCClassPropertyNode* child = tree->GetChildAt(i);
            const QString name = child->GetName();
            if (!IsNodeNamed(name, "Object")) {
                ReportWarning(&handle, "Found unexpected node in resource XML: " + QuotedResourceName(resource) +
                                           ": " + name.toUtf8());
                continue;
            }
            // The reported number is the child's 1-based position among all children, including
            // unexpected nodes: if the second of three is skipped and the third fails, the warning
            // says #3.
            if (CPtr<CBaseDo> object = MakeObjectFromNode(*child))
                out.push_back(object);
            else
                ReportWarning(&handle, "Failed to create object from XML node: " + QuotedResourceName(resource) +
                                           ": " + name.toUtf8() + " #" + QByteArray::number(qulonglong(i + 1)));
        }
        return;
    }
    if (resource.GetType() == Resource::Archive) {
        CVantilDoc* document = handle.GetDocument();
        OCCompressionArchive archive;
        bool read = false;
        QByteArray why;
        // Unlike the XML form, an archive can only be read with a document, because both the
        // session and the temporary selection are bound to it.
        if (document && archive.OpenArchive(resource.Get())) {
            try {
                CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
                CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
                SetSessionDocument(*session, document);
                session->SetMarshall(marshall.get());
                session->SetResetsMissing(true);
                XMLLoadAllForksFromArchive(session.get(), &archive);
                session->SetPhase(2);
                IClassProperty* fork = session->GetFork("document", false);
                IClassProperty* objects = fork ? fork->GetChild("Objects") : nullptr;
                // The selection serves only as a reader: it loads the "Objects" node, and its
                // objects are then copied to the list, whose own pointers keep them after the
                // selection is gone.
                CSelection selection(document);
                if (objects && selection.SetProperties(objects)) {
                    for (const CPtr<CBaseDo>& object : selection.GetObjects())
                        out.push_back(object);
                    read = true;
                }
            } catch (const std::exception& error) {
                read = false;
                why = QByteArray(": ") + error.what();
            } catch (...) {
                read = false;
                why = ": an exception of unknown kind";   // nothing of ours throws one
            }
            // Both handlers swallow the exception, so the archive is closed on those paths too.
            // The session and marshall are local to the try block and have been released by now.
            archive.CloseArchive(true);
        }
        // One warning covers a missing document, an archive that does not open, a missing node and
        // an exception; only the last adds a reason.
        if (!read)
            ReportWarning(&handle,
                          "Failed to load objects from archive resource: " + QuotedResourceName(resource) + why);
        return;
    }
    ReportError(&handle, "Resource not XML or archive type: " + QuotedResourceName(resource));
}

