#pragma once
// Resource: a file a script brings with it, taken by name from the script's folder. A name is a plain file name
// (no folder part, no "..", not hidden); anything else gives a resource that is not valid. The kind follows the
// extension: ".txt" text, ".xml" XML, ".archive" (and ".mivo", ".zip") a compressed archive of property forks.
#include <QByteArray>
#include <QString>

#include <memory>

class IClassProperty;

namespace OrvexRegression {

class Resource {
public:
    enum Type { Unknown = 0, Text = 1, XML = 2, Archive = 7 };
    // Resources larger than this are refused.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

    Resource() = default;
    // Reads the file named name in folder; not valid when the name is not a plain file name or the file cannot
    // be read.
    static Resource Load(const QString& folder, const QString& name);
    static bool IsSafeName(const QString& name);

    bool IsValid() const { return m_data != nullptr; }
    int GetType() const;
    QByteArray GetName() const;
    const QByteArray& Get() const;
    // The XML document's root (parsed on first use, owned by the resource); null for other kinds and for XML
    // that does not parse.
    IClassProperty* GetXMLRootNode() const;
    // The root element's name, empty when there is none.
    QString GetXMLRootName() const;

private:
    struct Data;
    std::shared_ptr<Data> m_data;
};

} // namespace OrvexRegression
