#pragma once
// The string table: the program's texts by numeric id, as written (OCResString) or with their version macros
// expanded (LoadResString). A missing id gives an empty text and is a failed check, once per id. Any thread.
//
// Table format (UTF-8): one "<id>\t<text>" entry per line; "\n", "\t", "\r" and "\\" in the text stand for a
// line feed, a tab, a carriage return and a backslash. Empty lines and lines starting with "#" are skipped;
// a malformed line or a repeated id is a failed check (a repeated id replaces the earlier text).
#include <QString>

class OCResString : public QString {
public:
    explicit OCResString(unsigned int id);

    // The table built into the program; used until another one is installed.
    static QString DefaultTablePath();
    // Install a table from a file (false, and the installed table stays, when it cannot be read) or from text.
    static bool LoadTable(const QString& path);
    static void SetTableText(const QString& text);
    // Install the built-in table in a language (OCLanguage): English with the language's set over it.
    static void UseLanguage(const QString& code);
    // A table text with its backslash escapes turned into the characters they stand for.
    static QString Unescaped(QStringView text);
    // Whether the installed table has an entry for id (asking is no failed check).
    static bool Exists(unsigned int id);
};

// The string-table text of id with its version macros expanded (OCVersionString).
QString LoadResString(unsigned int id);
