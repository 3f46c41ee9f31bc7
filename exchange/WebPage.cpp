/*
 * Turns the cells, maps and rollover states of a generated CHTMLGenerator into the text of one
 * HTML page, and writes that page and its spacer picture to disk. Write calls Build, which hands
 * the work to a PageText; that object assembles the head, the optional scripts, the picture table
 * and the image maps in document order, asking the generator for geometry and names as it goes.
 * Links pass through SafeHref and picture names through EncodedFileName before they are escaped
 * for the attribute or script they land in. PageText counts refused links while it writes them, so
 * the count is complete only after its Build has returned.
 */
#include "exchange/WebPage.h"

#include "document/HtmlGenerator.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCVersionString.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

// Gives an empty array when the resource can't be opened; WriteShim relies on that to report
// failure.
QByteArray ReadResource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the characters <, >, & and the double quote, but leaves single quotes alone. Values
// escaped this way must therefore stand in double-quoted attributes or in plain text.
QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A script string in single quotes, fit to stand inside a double-quoted attribute once the attribute is escaped.
QString ScriptString(const QString& text)
{
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('<')
            || c == QLatin1Char('>') || c == QLatin1Char('&') || u < 0x20 || u > 0x7e)
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('\'');
}

QString GeneratorText()
{
    return OCVersionString::Expand(QStringLiteral("%=ProductName% %=VersionName%"));
}

QString PageTitle()
{
    return OCVersionString::Expand(QStringLiteral("%=ProductName% Export"));
}

// Builds one page. It keeps a reference to the generator, which must outlive it, and Build adds to
// m_leftOut without resetting it, so use a new object for each page.
class PageText {
public:
    PageText(const CHTMLGenerator& generator) : m_gen(generator) {}

    QString Build();
    int LinksLeftOut() const { return m_leftOut; }

private:
    QString href(const QString& url);
    QString altAttributes(const QString& alt) const;
    QString navBarEvents(const QStringList& over, const QStringList& down) const;
    QString cellPicture(int index);
    QString headScript() const;
    QString tableScript() const;
    QString table();
    QString maps();
    int spannedColumns(const CHTMLGenerator::Cell& cell) const;
    int spannedRows(const CHTMLGenerator::Cell& cell) const;
    QString rowEnd(int row) const;

    const CHTMLGenerator& m_gen;
    int m_leftOut = 0;
};

// Counts each refused link every time it is written, so the same link on two map areas counts
// twice. An empty link becomes "#" without being counted.
QString PageText::href(const QString& url)
{
    bool leftOut = false;
    const QString safe = WebPage::SafeHref(url, &leftOut);
    if (leftOut)
        ++m_leftOut;
    return Escaped(safe);
}

QString PageText::altAttributes(const QString& alt) const
{
    // Without a text the title is left out too, so no tooltip appears, while the empty alt still
    // marks the picture as having nothing to read out.
    if (alt.isEmpty())
        return QStringLiteral(" alt=\"\"");
    const QString text = Escaped(alt);
    return QStringLiteral(" title=\"%1\" alt=\"%1\"").arg(text);
}

// Script calls listing cell names and picture files; the names and files go in as escaped script strings.
QString PageText::navBarEvents(const QStringList& over, const QStringList& down) const
{
    // The lists are flat groups of width entries, a cell name followed by its files: one name and
    // two files for over, one name and one file for down. With width 3, the entries a, "b c.png"
    // and an empty one give , 'a', 'b%20c.png', ''. An empty file stays in place as '' so that
    // later arguments keep their positions.
    const auto arguments = [](const QStringList& list, int width) {
        QString out;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const bool file = i % width != 0;
            out += QStringLiteral(", ") + ScriptString(file && !list.at(i).isEmpty() ? WebPage::EncodedFileName(list.at(i)) : list.at(i));
        }
        return out;
    };
    QString out;
    // The mouse-out call is written only together with the mouse-over call, and it names no cells.
    // In the event values the script escaping is done first and the attribute escaping last,
    // because a browser undoes them in the opposite order.
    if (!over.isEmpty()) {
        out += QStringLiteral(" onmouseout=\"Orvex_navBar('out', 1);\"");
        out += QStringLiteral(" onmouseover=\"") + Escaped(QStringLiteral("Orvex_navBar('over'") + arguments(over, 3) + QStringLiteral(", 1);")) + QLatin1Char('"');
    }
    if (!down.isEmpty())
        out += QStringLiteral(" onclick=\"") + Escaped(QStringLiteral("Orvex_navBar('down', 'navbar1'") + arguments(down, 2) + QStringLiteral(", 1);")) + QLatin1Char('"');
    return out;
}

QString PageText::cellPicture(int index)
{
    const CHTMLGenerator::Cell& cell = m_gen.GetCell(index);
    // A cell with a map gets no anchor, since its areas carry the links and events. A cell that
    // has only rollovers still gets one to hold its events, with "#" as its href.
    const bool anchor = !cell.hasMap && (!cell.url.isEmpty() || !cell.overList.isEmpty() || !cell.downList.isEmpty());
    QString out;
    if (anchor)
        out += QStringLiteral("<a href=\"%1\"%2>").arg(href(cell.url), navBarEvents(cell.overList, cell.downList));
    // Put together piece by piece: a percent-encoded name must never meet a later placeholder.
    out += QStringLiteral("<img id=\"") + Escaped(cell.name) + QStringLiteral("\" src=\"")
        + Escaped(WebPage::EncodedFileName(m_gen.GetImageFileName(index, 1))) + QStringLiteral("\" width=\"")
        + QString::number(cell.rect.Width()) + QStringLiteral("\" height=\"") + QString::number(cell.rect.Height())
        + QLatin1Char('"');
    // A cell with a map leaves its tooltips to its areas.
    out += cell.hasMap ? QStringLiteral(" alt=\"\" usemap=\"#m_%1\"").arg(Escaped(cell.name)) : altAttributes(cell.alt);
    out += QLatin1Char('>');
    if (anchor)
        out += QStringLiteral("</a>");
    return out;
}

QString PageText::headScript() const
{
    QString out = QStringLiteral("<!-- Begin copying the script below into the head of your page. -->\n<script>\n");
    out += QString::fromUtf8(ReadResource(QStringLiteral(":/mivora/web/navbar.js")));
    // This is the same condition under which tableScript writes the code that calls
    // Orvex_HookLoad, so the two must change together.
    if (m_gen.HasInitDown())
        out += QLatin1Char('\n') + QString::fromUtf8(ReadResource(QStringLiteral(":/mivora/web/loadhook.js")));
    out += QStringLiteral("</script>\n<!-- Stop copying the script above this line. -->\n");
    return out;
}

// Preloads the rollover pictures and presses the cells that are down when the page has loaded.
QString PageText::tableScript() const
{
    QString out = QStringLiteral("<script>\n");
    if (m_gen.HasInitDown()) {
        out += QStringLiteral("function Orvex_LoadInit() {\n");
        for (int i = 0; i < m_gen.GetCellCount(); ++i) {
            const CHTMLGenerator::Cell& cell = m_gen.GetCell(i);
            // A cell that starts down but lists nothing to press would give a call without
            // targets.
            if (!cell.initDown || cell.downList.isEmpty())
                continue;
            out += QStringLiteral("\tOrvex_navBar('down', 'navbar1'");
            // Pairs again, as in the click event: even entries are cell names and odd ones are
            // files, and only the files are percent-encoded.
            for (qsizetype k = 0; k < cell.downList.size(); ++k)
                out += QStringLiteral(", ") + ScriptString(k % 2 ? WebPage::EncodedFileName(cell.downList.at(k)) : cell.downList.at(k));
            out += QStringLiteral(", 1);\n");
        }
        // The hook is cleared after its call, so it can't run a second time from here.
        // Orvex_LoadInit, written just above, exists by then.
        out += QStringLiteral("}\nvar Orvex_PrevHook = false;\nif (Orvex_HookLoad) {Orvex_HookLoad(); Orvex_HookLoad = false;}\n");
    }
    out += QStringLiteral("if (document.images) {\n");
    for (int i = 0; i < m_gen.GetCellCount(); ++i) {
        const CHTMLGenerator::Cell& cell = m_gen.GetCell(i);
        // A cell with a single state already shows its only picture in its img tag.
        if (cell.states <= 1)
            continue;
        // Each state is one bit with a picture of its own, and these are the same bits the export
        // renders.
        for (const quint32 state : {1u, 2u, 4u, 8u}) {
            if (!m_gen.CellHasState(i, state))
                continue;
            const QString variable = m_gen.GetStateImageName(i, state);
            out += QStringLiteral("\tvar ") + variable + QStringLiteral(" = new Image(") + QString::number(cell.rect.Width())
                + QStringLiteral(", ") + QString::number(cell.rect.Height()) + QStringLiteral("); ") + variable
                + QStringLiteral(".src = ") + ScriptString(WebPage::EncodedFileName(m_gen.GetImageFileName(i, state)))
                + QStringLiteral(";\n");
        }
    }
    out += QStringLiteral("}\n</script>\n");
    return out;
}

// Counts only columns with a width, because table() writes no cell for the others in its first
// row. For columns 40, 0 and 60 pixels wide, a cell over all three spans 2; a colspan of 3 would
// reach into the spacer column. The end column is not part of the cell.
int PageText::spannedColumns(const CHTMLGenerator::Cell& cell) const
{
    int count = 0;
    for (int c = cell.firstColumn; c < cell.endColumn; ++c)
        count += m_gen.GetColumnWidth(c) > 0 ? 1 : 0;
    return count;
}

// The same count for rows: those without height are not written when they are skipped, so a
// rowspan must not include them.
int PageText::spannedRows(const CHTMLGenerator::Cell& cell) const
{
    int count = 0;
    for (int r = cell.firstRow; r < cell.endRow; ++r)
        count += m_gen.GetRowHeight(r) > 0 ? 1 : 0;
    return count;
}

// Every row ends with a spacer one pixel wide and as high as the row.
QString PageText::rowEnd(int row) const
{
    return QStringLiteral("\t\t<td><img src=\"%1\" width=\"1\" height=\"%2\" alt=\"\"></td>\n\t</tr>\n")
        .arg(QLatin1String(WebPage::kShimName))
        .arg(m_gen.GetRowHeight(row));
}

QString PageText::table()
{
    QString out = QStringLiteral("<table class=\"slices\">\n\t<!-- %1 -->\n").arg(Escaped(GeneratorText()));
    // The first row holds the columns to their widths.
    out += QStringLiteral("\t<tr>\n");
    for (int c = 0; c < m_gen.GetColumnCount(); ++c) {
        if (m_gen.GetColumnWidth(c) > 0)
            out += QStringLiteral("\t\t<td><img src=\"%1\" width=\"%2\" height=\"1\" alt=\"\"></td>\n")
                       .arg(QLatin1String(WebPage::kShimName))
                       .arg(m_gen.GetColumnWidth(c));
    }
    // One more column, past the real ones, for the spacers with which rowEnd closes each row.
    out += QStringLiteral("\t\t<td><img src=\"%1\" width=\"1\" height=\"1\" alt=\"\"></td>\n\t</tr>\n")
               .arg(QLatin1String(WebPage::kShimName));
    // The row now open, or -1 before the first. Cells must come in order of their first row, since
    // a closed row is never opened again.
    int row = -1;
    for (int i = 0; i < m_gen.GetCellCount(); ++i) {
        const CHTMLGenerator::Cell& cell = m_gen.GetCell(i);
        // A cell that covers no visible column or row would still take up a table cell and push
        // its neighbours aside.
        if (spannedColumns(cell) == 0 || spannedRows(cell) == 0)
            continue;
        if (cell.firstRow > row) {
            if (row >= 0)
                out += rowEnd(row);
            // Rows in which no cell starts still take their place, or the row spans below would be off.
            for (int skipped = row + 1; row >= 0 && skipped < cell.firstRow; ++skipped) {
                // If row 0 is open and the next cell starts in row 3, row 0 is closed, rows 1 and
                // 2 are written with only their spacer, and then row 3 opens. If row 2 has no
                // height it is left out, in step with spannedRows.
                if (m_gen.GetRowHeight(skipped) > 0)
                    out += QStringLiteral("\t<tr>\n") + rowEnd(skipped);
            }
            row = cell.firstRow;
            out += QStringLiteral("\t<tr>\n");
        }
        out += QStringLiteral("\t\t<td");
        if (spannedRows(cell) > 1)
            out += QStringLiteral(" rowspan=\"%1\"").arg(spannedRows(cell));
        if (spannedColumns(cell) > 1)
            out += QStringLiteral(" colspan=\"%1\"").arg(spannedColumns(cell));
        out += QLatin1Char('>') + cellPicture(i) + QStringLiteral("</td>\n");
    }
    if (row >= 0)
        out += rowEnd(row);
    out += QStringLiteral("\t<!-- %1 -->\n</table>\n\n").arg(Escaped(GeneratorText()));
    return out;
}

QString PageText::maps()
{
    QString out;
    // The name is written as it stands, so it must already hold the "m_" that cellPicture puts
    // before the cell's name in usemap.
    for (const CHTMLGenerator::Map& map : m_gen.GetMaps()) {
        out += QStringLiteral("<map name=\"%1\">\n").arg(Escaped(map.name));
        for (const CHTMLGenerator::MapArea& area : map.areas) {
            // All five values go into one arg call, which fills the placeholders in a single pass.
            // With chained calls, the %20 in a link would be taken for a placeholder by the next
            // one.
            out += QStringLiteral("<area shape=\"%1\" coords=\"%2\" href=\"%3\"%4%5>\n")
                       .arg(area.shape, area.coords, href(area.href), altAttributes(area.alt),
                            navBarEvents(area.overList, area.downList));
        }
        out += QStringLiteral("</map>\n\n");
    }
    return out;
}

QString PageText::Build()
{
    const QString generator = Escaped(GeneratorText());
    QString page = QStringLiteral("<!DOCTYPE html>\n<!-- This HTML file was automatically generated by %1 -->\n").arg(generator);
    page += QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\"%1\">\n").arg(generator);
    page += QStringLiteral("<title>%1</title>\n").arg(Escaped(PageTitle()));
    // Pictures are blocks because an inline picture leaves room for text below it, which would
    // make rows higher than their spacers and open gaps between the slices.
    page += QStringLiteral("<style>\nbody { margin: 0; }\ntable.slices { border-collapse: collapse; border-spacing: 0; width: %1px; }\n"
                           "table.slices td { padding: 0; vertical-align: top; }\nimg { border: 0; display: block; }\n</style>\n")
                .arg(m_gen.GetSize().cx);
    if (m_gen.HasRollovers())
        page += headScript();
    page += QStringLiteral("</head>\n<body>\n\n<!-- Begin copying the HTML below into the body of your page. -->\n");
    // A single picture needs neither table nor spacers, and the export then leaves out the spacer
    // file by the same test on the cell count.
    if (m_gen.GetCellCount() == 1) {
        page += cellPicture(0) + QStringLiteral("\n\n");
    } else if (m_gen.GetCellCount() > 1) {
        if (m_gen.HasRollovers())
            page += tableScript();
        page += table();
    }
    page += maps();
    page += QStringLiteral("<!-- Stop copying the HTML above this line. -->\n\n</body>\n</html>\n");
    return page;
}

} // namespace

namespace WebPage {

// Sets leftOut to false before anything else, so an old value of the caller's can't survive. The
// link comes back trimmed but otherwise as it was given, not in the form QUrl would write.
QString SafeHref(const QString& url, bool* leftOut)
{
    if (leftOut)
        *leftOut = false;
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("#");
    // A relative link such as pages/a.html has no scheme, so it too becomes "#" and counts as left
    // out.
    const QString scheme = QUrl(trimmed).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return trimmed;
    if (leftOut)
        *leftOut = true;
    return QStringLiteral("#");
}

// Takes a bare file name, not a path: a slash would be encoded as well. The name is encoded as
// UTF-8, so "über 1.png" gives "%C3%BCber%201.png", which is plain ASCII and loses nothing in
// fromLatin1.
QString EncodedFileName(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString Build(const CHTMLGenerator& generator, int* linksLeftOut)
{
    PageText text(generator);
    QString page = text.Build();
    if (linksLeftOut)
        *linksLeftOut = text.LinksLeftOut();
    return page;
}

// The page is built before it is written, so linksLeftOut is set even when the write fails. UTF-8
// must match the charset named in the page's head.
bool Write(const CHTMLGenerator& generator, const QString& path, int* linksLeftOut)
{
    return SUCCEEDED(OCReplaceFile::Replace(path, Build(generator, linksLeftOut).toUtf8()));
}

QByteArray ShimPicture()
{
    return ReadResource(QStringLiteral(":/mivora/web/shim.gif"));
}

bool WriteShim(const QString& folder)
{
    const QByteArray shim = ShimPicture();
    // An empty picture means the resource could not be read; no file is written then.
    return !shim.isEmpty() && SUCCEEDED(OCReplaceFile::Replace(QDir(folder).filePath(QLatin1String(kShimName)), shim));
}

} // namespace WebPage
