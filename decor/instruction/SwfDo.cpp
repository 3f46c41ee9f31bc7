/*
 * A movie object is a polycurve frame with a placeholder picture drawn over it, tied to a movie
 * file through a small XML file beside that movie. ReadReference resolves the XML to a Reference,
 * and Load reads the movie's pixel size and builds the frame from it. A click is mapped from the
 * view to movie pixels and passed, with the movie's path, to the one player shared by all objects.
 * An empty m_size marks an object that cannot be played.
 */
#include "decor/instruction/SwfDo.h"

#include "decor/PropertyValues.h"
#include "document/ImageManager.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LtBitmapDisposable.h"
#include "platform/gdi/RenderContextStack.h"
#include "platform/gdi/RenderTarget.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/gdi/SWFReader.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "view/ViewSpaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <mutex>

#include <pugixml.hpp>

#include <sstream>

OC_IMPLEMENT_DYNCREATE(CSwfDo, "CSwfDo")

namespace {

constexpr unsigned kSwfTypeText = 50121;
constexpr int kSwfUnitsPerPixel = 750;
constexpr int kSwfPlaceholderQuality = 16;

// The picture every movie object shows, asked of the skin once it is open. A skin without it is not asked again: a
// missing picture is a failed check on every request.
const OrvexGDI::CLtBitmap* swfPlaceholder()
{
    static std::mutex lock;
    static CPtr<OrvexGDI::CLtBitmapDisposable> picture;
    static bool asked = false;
    const std::lock_guard guard(lock);
    // Requests made before the skin opens do not use up the single attempt.
    if (!asked && ImageManager::Instance()->IsSkinOpen()) {
        asked = true;
        picture = ImageManager::Instance()->GetBitmap(QStringLiteral("MakeDoSWFClickHere.png"));
    }
    // The static pointer keeps its reference and is assigned at most once, so the raw pointer
    // stays usable after the lock is released.
    return picture.get();
}

CSwfDo::Player& swfPlayer()
{
    static CSwfDo::Player player;
    return player;
}

// The movie file the XML names, when it lies in the XML file's own folder.
QString movieInFolderOf(const QString& xmlPath, const QString& named)
{
    if (named.isEmpty() || QDir::isAbsolutePath(named))
        return QString();
    const QDir folder = QFileInfo(xmlPath).absoluteDir();
    // Canonical paths have links and ".." resolved and are empty for something that does not
    // exist, so the comparison below works on real locations.
    const QString folderPath = QFileInfo(folder.absolutePath()).canonicalFilePath();
    const QFileInfo movie(folder.absoluteFilePath(named));
    const QString moviePath = movie.canonicalFilePath();
    // The movie's direct parent must equal the XML's folder. For an XML file in /a, "m.swf"
    // passes, while "sub/m.swf", "../b/m.swf" and a link leading out of /a are refused.
    if (folderPath.isEmpty() || moviePath.isEmpty() || QFileInfo(moviePath).absolutePath() != folderPath)
        return QString();
    return moviePath;
}

} // namespace

CSwfDo::CSwfDo() = default;

// Handing back the former player lets a caller put it back later. An empty player makes clicks do
// nothing.
CSwfDo::Player CSwfDo::SetPlayer(Player player)
{
    Player previous = std::move(swfPlayer());
    swfPlayer() = std::move(player);
    return previous;
}

bool CSwfDo::ReadReference(const QString& xmlPath, Reference& reference)
{
    QFile file(xmlPath);
    // The size limit of 1048576 bytes is checked before the whole file is read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return false;
    const QByteArray bytes = file.readAll();
    pugi::xml_document xml;
    if (!xml.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
        return false;
    const pugi::xml_node element = xml.child("SwfFile");
    // A missing element or attribute reads as an empty string in pugixml, which movieInFolderOf
    // turns into an empty path and so into a failure.
    const QString movie = movieInFolderOf(xmlPath, QString::fromUtf8(element.attribute("swfFilename").value()));
    if (movie.isEmpty())
        return false;
    // The output is filled only after every check has passed, so a failed read leaves the caller's
    // reference unchanged.
    reference.xmlPath = QFileInfo(xmlPath).absoluteFilePath();
    reference.moviePath = movie;
    reference.name = QString::fromUtf8(element.attribute("name").value());
    return true;
}

bool CSwfDo::WriteReference(const QString& moviePath, const QString& name, QString& xmlPath)
{
    const QFileInfo movie(moviePath);
    // Only the last suffix is replaced: "a.b.swf" gives "a.b.xml". The path is set even when the
    // function then fails because that file exists.
    xmlPath = movie.absoluteDir().filePath(movie.completeBaseName() + QStringLiteral(".xml"));
    if (QFileInfo::exists(xmlPath))
        return false;
    pugi::xml_document xml;
    pugi::xml_node element = xml.append_child("SwfFile");
    // The bare file name is stored, which is the form ReadReference accepts, since it refuses
    // absolute paths.
    element.append_attribute("swfFilename") = movie.fileName().toUtf8().constData();
    element.append_attribute("guid") = QUuid::createUuid().toString().toUtf8().constData();
    element.append_attribute("name") = name.toUtf8().constData();
    std::ostringstream out;
    // pugixml's own declaration is turned off because the next line puts one in front.
    xml.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const QByteArray text = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + QByteArray::fromStdString(out.str());
    QFile file(xmlPath);
    // NewOnly makes the open fail if the file has appeared since the check above, so an existing
    // file is not overwritten.
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        return false;
    return file.write(text) == text.size();
}

bool CSwfDo::Load(const Reference& reference)
{
    // The reference is kept even if reading fails; the size then stays empty and the former curves
    // remain.
    m_reference = reference;
    m_size = QSize();
    SWFMovie movie;
    if (CSWFReader::ReadFile(reference.moviePath, movie) != CSWFReader::Error::None || movie.Width() <= 0 ||
        movie.Height() <= 0)
        return false;
    m_size = QSize(movie.Width(), movie.Height());
    O2DPolyCurve frame;
    // The frame uses 750 units per movie pixel: a 100 by 80 movie gives a frame of 75000 by 60000.
    frame.AddRect(CRect(0, 0, m_size.width() * kSwfUnitsPerPixel, m_size.height() * kSwfUnitsPerPixel));
    SetCurvesFrom(CPolyCurveDo(frame));
    return true;
}

CPoint CSwfDo::MapPoint(const CPoint& clientPoint, const CViewSpaces& view) const
{
    CPoint point = clientPoint;
    view.GetScreenToSpreadTransform(view.GetCurrentSpread(), true).ApplyTo(point);
    const CRect frame = const_cast<CSwfDo*>(this)->GetBounds();
    // There is nothing to scale by here, and (-1, -1) is a point that OnClick rejects.
    if (frame.Width() <= 0 || frame.Height() <= 0 || m_size.isEmpty())
        return CPoint(-1, -1);
    // The offset in the frame is scaled to movie pixels: 37500 into a frame 75000 wide, for a
    // movie 100 wide, gives 50. The product is taken in 64 bits because it can exceed 32 before
    // the division.
    return CPoint(static_cast<LONG>(qint64(point.x - frame.left) * m_size.width() / frame.Width()),
                  static_cast<LONG>(qint64(point.y - frame.top) * m_size.height() / frame.Height()));
}

void CSwfDo::OnClick(const CPoint& point)
{
    // The point must come from MapPoint. The upper limits are exclusive, so a width of 100 accepts
    // x from 0 to 99.
    if (m_size.isEmpty() || point.x < 0 || point.y < 0 || point.x >= m_size.width() || point.y >= m_size.height())
        return;
    if (const Player& player = swfPlayer())
        player(m_reference.moviePath, m_size);
}

QString CSwfDo::GetTypeName() const
{
    return LoadResString(kSwfTypeText);
}

void CSwfDo::CopyFrom(CBaseDo* other)
{
    CPolyCurveDo::CopyFrom(other);
    // A source of another kind supplies only its curve part; this object's reference and size
    // stay.
    if (const auto* movie = dynamic_cast<CSwfDo*>(other)) {
        m_reference = movie->m_reference;
        m_size = movie->m_size;
    }
}

void CSwfDo::RenderContent(RenderTargetContext* context)
{
    CPolyCurveDo::RenderContent(context);
    // The frame is already drawn at this point, so the picture lies on top of it.
    if (!context || context->IsAborting() || !context->GetRenderTarget() || !Render(context))
        return;
    if (const OrvexGDI::CLtBitmap* picture = swfPlaceholder())
        context->GetRenderTarget()->DrawBitmap(picture, GetBounds(), nullptr, nullptr, kSwfPlaceholderQuality);
}

void CSwfDo::DrawContent(CRenderContextStack* stack)
{
    CPolyCurveDo::DrawContent(stack);
    if (!stack || stack->AbortDraw() || !IsVisibleIn(stack))
        return;
    if (const OrvexGDI::CLtBitmap* picture = swfPlaceholder())
        stack->DrawBitmap(picture, GetBounds());
}

bool CSwfDo::GetProperties(IClassProperty* node)
{
    if (!node || !CPolyCurveDo::GetProperties(node))
        return false;
    // The movie's own path is not written; SetProperties finds it again from the XML path.
    SetPropertyString(node, "SwfFile", m_reference.xmlPath);
    node->PutValue("SwfWidth", CVariant(qint32(m_size.width())));
    node->PutValue("SwfHeight", CVariant(qint32(m_size.height())));
    return true;
}

bool CSwfDo::SetProperties(IClassProperty* node)
{
    if (!node || !CPolyCurveDo::SetProperties(node))
        return false;
    QString xml;
    GetPropertyString(node, "SwfFile", xml);
    qint32 width = 0, height = 0;
    GetPropertyInt(node, "SwfWidth", width);
    GetPropertyInt(node, "SwfHeight", height);
    // The frame stays as stored; the movie is found again through its XML file, in that file's folder only.
    Reference reference;
    // The size comes from the node, without opening the movie. If the XML cannot be resolved, its
    // path is still kept so that saving writes it again, while the empty size disables clicks.
    if (!xml.isEmpty() && ReadReference(xml, reference)) {
        m_reference = reference;
        m_size = QSize(width, height);
    } else {
        m_reference = Reference();
        m_reference.xmlPath = xml;
        m_size = QSize();
    }
    return true;
}
