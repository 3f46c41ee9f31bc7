/*
 * Checks a name, reads the file it stands for whole into memory and hands out handles to it.
 * Copies of a handle share one block of data, so the bytes are held once and an XML tree built
 * through one copy serves the others. Parsing waits until the root or its name is asked for. A
 * handle without data answers with Unknown, empty values or null.
 */
#include "platform/regression/Resource.h"

#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace OrvexRegression {

struct Resource::Data {
    QString name;
    int type = Unknown;
    QByteArray bytes;
    mutable bool parsed = false;
    // Declared before root so that it is released after it: the root node is built on a raw
    // pointer to this session.
    mutable CPtr<OCClassPropertySession> session;
    mutable std::unique_ptr<OCClassPropertyNode> root;
    mutable QString rootName;
};

namespace {

int ResourceTypeFromName(const QString& name)
{
    // The last extension counts, in lower case: "a.txt.XML" gives "xml".
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("xml"))
        return Resource::XML;
    if (suffix == QLatin1String("archive") || suffix == QLatin1String("mivo") || suffix == QLatin1String("zip"))
        return Resource::Archive;
    if (suffix == QLatin1String("txt"))
        return Resource::Text;
    return Resource::Unknown;
}

// Get returns a reference, so a handle without data needs bytes that outlive the call.
const QByteArray kNoResourceBytes;

} // namespace

bool Resource::IsSafeName(const QString& name)
{
    // The ".." test covers the whole name, so "a..b.txt" is refused too.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

Resource Resource::Load(const QString& folder, const QString& name)
{
    Resource resource;
    if (!IsSafeName(name) || folder.isEmpty())
        return resource;
    const QFileInfo info(QDir(folder).filePath(name));
    if (!info.isFile() || info.size() > kMaxBytes)
        return resource;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return resource;
    auto data = std::make_shared<Data>();
    data->name = name;
    data->type = ResourceTypeFromName(name);
    data->bytes = file.readAll();
    resource.m_data = std::move(data);
    return resource;
}

int Resource::GetType() const { return m_data ? m_data->type : Unknown; }

QByteArray Resource::GetName() const { return m_data ? m_data->name.toUtf8() : QByteArray(); }

const QByteArray& Resource::Get() const { return m_data ? m_data->bytes : kNoResourceBytes; }

IClassProperty* Resource::GetXMLRootNode() const
{
    if (!m_data || m_data->type != XML)
        return nullptr;
    if (!m_data->parsed) {
        // Set before parsing, so text that fails to parse is tried once and then keeps giving
        // null.
        m_data->parsed = true;
        m_data->session = OCClassPropertySession::Create();
        auto root = std::make_unique<OCClassPropertyNode>(m_data->session.get(), nullptr, nullptr);
        OCXmlErrorInfo error;
        QString rootName;
        if (OCPropertyXml::Read(m_data->bytes.constData(), m_data->bytes.size(), *root, &rootName, error) >= 0) {
            m_data->root = std::move(root);
            m_data->rootName = rootName;
        }
    }
    return m_data->root.get();
}

QString Resource::GetXMLRootName() const
{
    // Called for its side effect: the parse fills in rootName.
    GetXMLRootNode();
    return m_data ? m_data->rootName : QString();
}

} // namespace OrvexRegression
