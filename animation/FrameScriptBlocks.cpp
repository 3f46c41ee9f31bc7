/*
 * Splits a script text at its markers and joins the pieces again. Write ends each piece with blank
 * lines that Parse trims off, so reading written text back does not pile up empty lines.
 */
#include "animation/FrameScriptBlocks.h"

namespace FrameScriptBlocks {

void Parse(const QString& text, QString& preamble, std::vector<Block>& blocks)
{
    blocks.clear();
    const QString marker = QString::fromLatin1(kMarker);
    qsizetype at = text.indexOf(marker);
    preamble = (at < 0 ? text : text.left(at)).trimmed();
    while (at >= 0) {
        const qsizetype nameStart = at + marker.size();
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), nameStart);
        // A marker on the last line has no newline after it: the name runs to the end and the code
        // is empty.
        if (lineEnd < 0)
            lineEnd = text.size();
        Block block;
        block.name = text.mid(nameStart, lineEnd - nameStart);
        if (block.name.endsWith(QLatin1Char('\r')))
            block.name.chop(1);
        const qsizetype next = text.indexOf(marker, lineEnd);
        block.code = text.mid(lineEnd, next < 0 ? -1 : next - lineEnd).trimmed();
        blocks.push_back(std::move(block));
        at = next;
    }
}

QString Write(const QString& preamble, const std::vector<Block>& blocks)
{
    QString text;
    if (!preamble.isEmpty())
        text = preamble + QStringLiteral("\r\n\r\n");
    for (const Block& block : blocks) {
        QString name = block.name;
        // A newline here would end the marker line early, and Parse would read the rest of the
        // name as code.
        name.remove(QLatin1Char('\r'));
        name.remove(QLatin1Char('\n'));
        text += QString::fromLatin1(kMarker) + name + QStringLiteral("\r\n") + block.code + QStringLiteral("\r\n\r\n");
    }
    return text;
}

} // namespace FrameScriptBlocks
