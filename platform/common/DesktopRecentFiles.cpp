/*
 * Add packs the file, type, program and time into one Entry of ready-to-write strings, builds the
 * whole new list in memory and hands it to OCReplaceFile in a single call. An existing list goes
 * through MergedList, which copies it token by token and edits it on the way; a missing one comes
 * from NewList. Both write through WriteBookmark and WriteApplication, so added and refreshed
 * records have the same shape. Empty bytes are how MergedList reports failure, and Add then
 * returns before the replacing step.
 */
#include "platform/common/DesktopRecentFiles.h"

#include "platform/common/OCReplaceFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace DesktopRecentFiles {

namespace {

constexpr auto kBookmarkNamespace = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr auto kMimeNamespace = "http://www.freedesktop.org/standards/shared-mime-info";

// UTC with milliseconds, so stamps from different time zones compare: 14:30:00.250 at two hours
// ahead of UTC becomes 12:30:00.250Z.
QString Stamp(const QDateTime& when)
{
    return when.toUTC().toString(Qt::ISODateWithMs);
}

QString NamespaceOf(const char* uri)
{
    return QString::fromLatin1(uri);
}

// Strings in their final written form. The time is stamped once, so the bookmark and its
// application carry the same one.
struct Entry {
    QString href;
    QString mimeType;
    Application application;
    QString when;
};

void WriteApplication(QXmlStreamWriter& out, const Entry& entry, int count)
{
    out.writeStartElement(NamespaceOf(kBookmarkNamespace), QStringLiteral("application"));
    out.writeAttribute(QStringLiteral("name"), entry.application.name);
    out.writeAttribute(QStringLiteral("exec"), entry.application.exec);
    out.writeAttribute(QStringLiteral("modified"), entry.when);
    out.writeAttribute(QStringLiteral("count"), QString::number(count));
    out.writeEndElement();
}

void WriteBookmark(QXmlStreamWriter& out, const Entry& entry)
{
    out.writeStartElement(QStringLiteral("bookmark"));
    out.writeAttribute(QStringLiteral("href"), entry.href);
    out.writeAttribute(QStringLiteral("added"), entry.when);
    out.writeAttribute(QStringLiteral("modified"), entry.when);
    out.writeAttribute(QStringLiteral("visited"), entry.when);
    out.writeStartElement(QStringLiteral("info"));
    out.writeStartElement(QStringLiteral("metadata"));
    out.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
    // An empty element takes attributes until the next write closes it, so the type below belongs
    // to it and no writeEndElement follows.
    out.writeEmptyElement(NamespaceOf(kMimeNamespace), QStringLiteral("mime-type"));
    out.writeAttribute(QStringLiteral("type"), entry.mimeType);
    out.writeStartElement(NamespaceOf(kBookmarkNamespace), QStringLiteral("applications"));
    WriteApplication(out, entry, 1);
    out.writeEndElement();   // applications
    out.writeEndElement();   // metadata
    out.writeEndElement();   // info
    out.writeEndElement();   // bookmark
}

void StartDocument(QXmlStreamWriter& out)
{
    out.setAutoFormatting(true);
    // Declared while no element is open, both prefixes land on the next one started, the root, and
    // the elements below it share them.
    out.writeNamespace(NamespaceOf(kBookmarkNamespace), QStringLiteral("bookmark"));
    out.writeNamespace(NamespaceOf(kMimeNamespace), QStringLiteral("mime"));
}

QByteArray NewList(const Entry& entry)
{
    QByteArray bytes;
    QXmlStreamWriter out(&bytes);
    StartDocument(out);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("xbel"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    WriteBookmark(out, entry);
    out.writeEndElement();
    out.writeEndDocument();
    return bytes;
}

// The list again, token for token, with the entry's bookmark refreshed or added; empty when the list does not
// read whole as XBEL.
QByteArray MergedList(const QByteArray& list, const Entry& entry)
{
    QXmlStreamReader in(list);
    QByteArray bytes;
    // The list's own layout and namespace declarations come across with its tokens.
    QXmlStreamWriter out(&bytes);
    bool sawRoot = false;
    // Open elements, the current one included: 1 at the root, 2 at a bookmark directly under it.
    // An end tag still counts its own element until the decrement at the bottom of the loop.
    int depth = 0;
    bool found = false;       // the entry's bookmark was met
    bool inOurs = false;      // inside it
    bool ourApplication = false;
    while (!in.atEnd()) {
        const QXmlStreamReader::TokenType token = in.readNext();
        if (in.hasError())
            return {};
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                if (sawRoot || in.name() != QLatin1String("xbel"))
                    return {};
                sawRoot = true;
            }
            const QXmlStreamAttributes attributes = in.attributes();
            // Bookmarks deeper than the root's own children, as inside a folder, are copied
            // unchanged and do not count as found. Of several with the same address the first is
            // refreshed.
            if (depth == 2 && in.name() == QLatin1String("bookmark") &&
                attributes.value(QLatin1String("href")) == entry.href && !found) {
                found = true;
                inOurs = true;
                out.writeStartElement(in.namespaceUri().toString(), in.name().toString());
                for (const QXmlStreamAttribute& attribute : attributes) {
                    const QStringView name = attribute.qualifiedName();
                    const bool refreshed = name == QLatin1String("modified") || name == QLatin1String("visited");
                    out.writeAttribute(attribute.qualifiedName().toString(),
                                       refreshed ? entry.when : attribute.value().toString());
                }
                if (!attributes.hasAttribute(QLatin1String("visited")))
                    out.writeAttribute(QStringLiteral("visited"), entry.when);
                // The start tag has been written by hand; falling through to writeCurrentToken
                // would write it twice.
                continue;
            }
            if (inOurs && in.name() == QLatin1String("application") &&
                in.namespaceUri() == QLatin1String(kBookmarkNamespace) &&
                attributes.value(QLatin1String("name")) == entry.application.name) {
                ourApplication = true;
                // A missing or unreadable count converts to 0 and so becomes 1; a stored 4 becomes
                // 5.
                WriteApplication(out, entry, attributes.value(QLatin1String("count")).toInt() + 1);
                // The old element is read up to its end tag, which the loop therefore does not
                // see, so depth has to be lowered here.
                in.skipCurrentElement();
                if (in.hasError())
                    return {};
                --depth;
                continue;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The program is new to this bookmark. Its record goes out before the closing tag,
            // which is copied further down, and so lands inside the element.
            if (inOurs && in.name() == QLatin1String("applications") && !ourApplication) {
                WriteApplication(out, entry, 1);
                ourApplication = true;
            }
            if (depth == 2 && inOurs)
                inOurs = false;
            // The root is closing without a match: the new bookmark becomes its last child.
            if (depth == 1 && !found)
                WriteBookmark(out, entry);
            --depth;
        }
        out.writeCurrentToken(in);
    }
    if (in.hasError() || !sawRoot || depth != 0)
        return {};
    return bytes;
}

} // namespace

QString DefaultListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/recently-used.xbel");
}

bool Add(const QString& listPath, const QString& file, const QString& mimeType, const Application& application,
         const QDateTime& when)
{
    if (listPath.isEmpty() || file.isEmpty() || !QDir::isAbsolutePath(file))
        return false;
    // MergedList compares addresses as plain text, so one file must give one spelling:
    // "/data/a/../My Plan" is first cleaned to "/data/My Plan", then its space is encoded as %20.
    const Entry entry{QString::fromUtf8(QUrl::fromLocalFile(QDir::cleanPath(file)).toEncoded()), mimeType,
                      application, Stamp(when)};
    QByteArray list;
    if (QFileInfo::exists(listPath)) {
        QFile current(listPath);
        // A list that exists but cannot be opened is a failure, not a missing list; starting a new
        // one here would drop the other programs' entries.
        if (!current.open(QIODevice::ReadOnly))
            return false;
        list = MergedList(current.readAll(), entry);
        if (list.isEmpty())
            return false;
    } else {
        if (!QDir().mkpath(QFileInfo(listPath).absolutePath()))
            return false;
        list = NewList(entry);
    }
    return SUCCEEDED(OCReplaceFile::Replace(listPath, list));
}

} // namespace DesktopRecentFiles
