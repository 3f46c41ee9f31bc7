#pragma once
// The key by which a project names an asset of a content pack: "<pack id>|<index>", the index being the asset's
// 0-based position in that pack's table of its kind.
#include <QString>

#include <optional>

struct UsedAssetKey {
    QString packId;
    int index = 0;

    // The key's text.
    QString ToString() const;
    // Strict: a non-empty pack id before the first "|", then only decimal digits that fit an int. None for
    // anything else ("pack|", "|3", "pack|-1", "pack|3x", "pack| 3", "pack|3|4").
    static std::optional<UsedAssetKey> Parse(const QString& text);
    // Parse, and the index must lie below count.
    static std::optional<UsedAssetKey> Parse(const QString& text, int count);
    // An index alone, as strictly as Parse reads it: only decimal digits that fit an int.
    static std::optional<int> ParseIndex(QStringView digits);
};
