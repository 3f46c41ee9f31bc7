#pragma once
// OCConfiguration: the program's version information, a table of names and values ("ProductName" -> "Mivora")
// from which the "%=Name%" macros of texts expand (OCVersionString).
//
// File format: "Name=Value" lines; lines starting with ";" or "#" and "[Section]" lines are skipped. Names and
// values are trimmed; a value in double quotes keeps its outer blanks. Names are case-sensitive.
#include <QHash>
#include <QString>

#include <optional>

class OCConfiguration {
public:
    // The version information built into the program.
    static QString DefaultPath();

    // Create: from a file (a file that cannot be read is a failed check and leaves the table empty; an empty
    // path gives an empty table), or from text in the file's format.
    explicit OCConfiguration(const QString& path = DefaultPath());
    static OCConfiguration FromText(const QString& text);
    OCConfiguration(const OCConfiguration&) = default;
    OCConfiguration(OCConfiguration&&) = default;
    OCConfiguration& operator=(const OCConfiguration&) = default;
    OCConfiguration& operator=(OCConfiguration&&) = default;
    virtual ~OCConfiguration() = default;

    // Inspect
    bool IsEmpty() const { return m_values.isEmpty(); }
    std::optional<QString> GetValue(const QString& name) const;

    // Change
    void SetValue(const QString& name, const QString& value) { m_values.insert(name, value); }

private:
    void parse(const QString& text);

    QHash<QString, QString> m_values;
};
