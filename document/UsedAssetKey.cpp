/*
 * Converts asset keys to text and back, refusing whatever does not match the exact form. Both
 * Parse overloads share one path, the second merely adding the range check.
 */
#include "document/UsedAssetKey.h"

QString UsedAssetKey::ToString() const
{
    return packId + QLatin1Char('|') + QString::number(index);
}

std::optional<UsedAssetKey> UsedAssetKey::Parse(const QString& text)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    // One test covers a missing bar (-1) and an empty pack id (0).
    if (bar <= 0)
        return std::nullopt;
    const std::optional<int> index = ParseIndex(QStringView(text).mid(bar + 1));
    if (!index)
        return std::nullopt;
    return UsedAssetKey{text.left(bar), *index};
}

std::optional<int> UsedAssetKey::ParseIndex(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    // Checked by hand because toInt alone would also accept a sign or surrounding spaces.
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    // Ten digits can still be too large: 2147483647 converts, 2147483648 fails here.
    bool ok = false;
    const int index = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return index;
}

std::optional<UsedAssetKey> UsedAssetKey::Parse(const QString& text, int count)
{
    std::optional<UsedAssetKey> key = Parse(text);
    if (key && key->index >= count)
        return std::nullopt;
    return key;
}
