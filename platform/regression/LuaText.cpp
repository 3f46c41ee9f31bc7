/*
 * Writes strings and doubles as Lua source text and brings whole scripts to one kind of line end,
 * keeping no state between calls.
 */
#include "platform/regression/LuaText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace OrvexRegression {

QByteArray LuaQuote(const QByteArray& utf8)
{
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (const char c : utf8) {
        // char may be signed. Taken as unsigned, the UTF-8 bytes from 0x80 up are not below 0x20
        // and pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char digits[8];
                // Byte 7 followed by the digit 1 becomes \0071, which Lua reads as two characters;
                // \71 would be one.
                std::snprintf(digits, sizeof digits, "\\%03u", unsigned(byte));
                out += digits;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

QByteArray LuaQuote(const QString& text) { return LuaQuote(text.toUtf8()); }

QByteArray LuaNumber(double value)
{
    if (std::isnan(value))
        return "0/0";
    if (std::isinf(value))
        return value > 0 ? "1/0" : "-1/0";
    // A negative zero reads back as zero, which compares equal; keep the plain form.
    if (value == 0.0)
        return "0";
    char buffer[64];
    // to_chars ignores the locale, so the decimal mark is a point. It writes no terminating zero,
    // so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, int(result.ptr - buffer));
}

void NormaliseScriptLineEnds(QByteArray& text)
{
    // The first pass only looks for a lone CR or LF, so text already in order is not rebuilt.
    bool needsRebuild = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            needsRebuild = true;
            break;
        }
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
            needsRebuild = true;
            break;
        }
    }
    if (needsRebuild) {
        QByteArray out;
        out.reserve(text.size() + 16);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r') {
                out += "\r\n";
                // The LF of a CR LF pair was written with its CR, so it is skipped here.
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else if (c == '\n') {
                out += "\r\n";
            } else {
                out += c;
            }
        }
        text = out;
    }
    // An empty text becomes a single CR LF.
    if (text.isEmpty() || (text.back() != '\n' && text.back() != '\r'))
        text += "\r\n";
}

} // namespace OrvexRegression
