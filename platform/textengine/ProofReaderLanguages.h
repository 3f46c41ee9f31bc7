#pragma once
// The proofing languages: the languages of the built-in table that have a Hunspell dictionary installed (in
// $XDG_DATA_DIRS/hunspell, /usr/share/hunspell or the user's data folder/hunspell). A language whose own
// dictionary is missing is proofed with another dictionary of the same language when one is installed (English
// (UK) with the American one), since a near dictionary marks far fewer false errors than none marks true ones.
// Whenever the instance is fetched with the user's settings open, each language's key gets "Spelling 1" (its .dic path) when it has
// none, so the spell sessions find their lexicons there.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace Lettrix {

class ProofReaderLanguage {
public:
    ProofReaderLanguage(std::int32_t code, QString key, QString dictionary);

    std::int32_t GetCode() const { return m_code; }
    // The table's key, such as "English (UK)", which is also the display name.
    QString GetName() const { return m_key; }
    // "ProofReader\Languages\<key>".
    QString GetRegKey() const;
    // The .dic file found for it.
    QString GetDictionaryPath() const { return m_dictionary; }
    // An English name for any language code (ICU), or an empty one.
    static QString GetName(std::int32_t code);

private:
    std::int32_t m_code;
    QString m_key;
    QString m_dictionary;
};

class ProofReaderLanguages {
public:
    // Built on first use; never null. Any thread.
    static ProofReaderLanguages* GetInstance();

    int GetCount() const { return static_cast<int>(m_languages.size()); }
    std::int32_t GetCodeAt(int index) const;
    // Installed languages in table order.
    QStringList GetNames() const;
    QString GetName(std::int32_t code) const;
    // The record of an installed language, or null.
    const ProofReaderLanguage* Get(const QString& name) const;
    const ProofReaderLanguage* Get(std::int32_t code) const;
    // 1024 (no proofing) when not installed.
    std::int32_t GetCode(const QString& name) const;
    // The code of any key of the table, installed or not; 1024 for an unknown key.
    static std::int32_t GetCodeByKey(const QString& key);
    static QString GetKey(std::int32_t code);
    static QString GetBaseKey() { return QStringLiteral("ProofReader\\Languages"); }

    // Writes the missing "Spelling 1" values into the user's settings (when they are open).
    void WriteLexiconValues();
    // For tests: the table again from these folders (none: the standard ones).
    explicit ProofReaderLanguages(const QStringList& folders = {});

private:
    std::vector<ProofReaderLanguage> m_languages;
};

} // namespace Lettrix
