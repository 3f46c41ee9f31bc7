#pragma once
// Text that goes into recorded Lua scripts: string literals that read back as the very bytes they hold, numbers
// that read back as the very double they hold, and the CR LF line ends every recorded text uses.
#include <QByteArray>
#include <QString>

namespace OrvexRegression {

// A double-quoted Lua literal of the UTF-8 bytes: backslash, quote, CR and LF escaped as \\ \" \r \n, every
// other control byte (and DEL) as \ddd with three digits, so that no following digit can extend it.
QByteArray LuaQuote(const QByteArray& utf8);
QByteArray LuaQuote(const QString& text);

// The shortest decimal text that reads back as exactly this double ("0.1", "2", "-1e-07"); "0/0", "1/0" and
// "-1/0" for the values Lua has no literal for.
QByteArray LuaNumber(double value);

// Every line end (CR LF, a lone CR, a lone LF) becomes CR LF; a text whose last byte is not a line end gets one.
void NormaliseScriptLineEnds(QByteArray& text);

} // namespace OrvexRegression
