#pragma once
// The HTML5 page of a sliced picture export, written from a generated CHTMLGenerator: a table of cell pictures
// held to their sizes by spacer pictures ("shim.gif"), with links, tooltips, image maps and rollovers driven
// by the program's own navigation-bar script. Every text from the document is escaped for where it stands;
// only http, https and mailto links are written, any other becomes "#".
#include <QByteArray>
#include <QString>

class CHTMLGenerator;

namespace WebPage {

// The spacer picture's file name beside the page.
inline constexpr const char* kShimName = "shim.gif";

// The href written for a link: the link itself when its scheme is http, https or mailto, "#" for an empty
// one, and "#" with leftOut set for any other.
QString SafeHref(const QString& url, bool* leftOut = nullptr);
// A picture's file name as it stands in a src attribute or a script string: percent-encoded.
QString EncodedFileName(const QString& name);

// The page's text; linksLeftOut (when given) gets the number of links written as "#" for their scheme.
QString Build(const CHTMLGenerator& generator, int* linksLeftOut = nullptr);
// Writes the page to path (UTF-8); false when the file could not be written.
bool Write(const CHTMLGenerator& generator, const QString& path, int* linksLeftOut = nullptr);
// The 43-byte transparent spacer picture, and writing it into folder; false when it could not be written.
QByteArray ShimPicture();
bool WriteShim(const QString& folder);

} // namespace WebPage
