#pragma once
// CScriptSnippet: a ready-made piece of frame script, read from a UTF-8 ".vas" file of the installation's Actions
// folder. Lines of the file:
//   //@name "text"                                      the snippet's name (else the file's base name)
//   //@param KIND "label" "value" "min" "max"           one parameter each, in order: $1, $2, ...
//   //@resource ...                                     a linkage line kept in the code made ($n replaced)
// Every other line is the code, where $1..$n stand for the parameters' values. Kinds: PIXEL, INT, FLOAT,
// STRING, VARIABLE, OBJECT, SUBMOVIE, MARKER, SOUND (the minimum holds the stored sound's name) and COLOUR
// (0xRRGGBB).
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace OrvexGDI {

class CScriptSnippet {
public:
    struct Parameter {
        QString label;
        QString kind;
        QString value;
        QString minimum;
        QString maximum;
        bool operator==(const Parameter&) const = default;
    };

    // Files larger than this are never read.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // The snippet of the file text; null when the text holds no code.
    static std::unique_ptr<CScriptSnippet> Parse(const QString& text, const QString& fallbackName);
    // The snippet of a file; null when it is larger than kMaxFileBytes, not UTF-8 or holds no code.
    static std::unique_ptr<CScriptSnippet> Load(const QString& path);
    // The ".vas" snippets of a folder by file name; files that cannot be read are skipped.
    static std::vector<std::unique_ptr<CScriptSnippet>> LoadFolder(const QString& folder);

    std::unique_ptr<CScriptSnippet> Clone() const { return std::make_unique<CScriptSnippet>(*this); }

    const QString& GetName() const { return m_name; }
    int GetParameterCount() const { return static_cast<int>(m_parameters.size()); }
    const Parameter& GetParameter(int index) const { return m_parameters[static_cast<size_t>(index)]; }
    Parameter& GetParameter(int index) { return m_parameters[static_cast<size_t>(index)]; }
    const QStringList& GetResources() const { return m_resources; }

    // The code as written, with its $n markers; SetCode replaces it (an edited snippet makes that code).
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& code);
    // The code with every $n replaced by parameter n's value, the linkage lines first as comments.
    QString GenerateCode() const;
    // Whether a kind is one the snippet knows, and whether its value may stay empty.
    static bool IsKnownKind(const QString& kind);
    static bool MayBeEmpty(const QString& kind);

private:
    QString m_name;
    std::vector<Parameter> m_parameters;
    QStringList m_resources;
    QString m_code;
};

} // namespace OrvexGDI

using OrvexGDI::CScriptSnippet;
