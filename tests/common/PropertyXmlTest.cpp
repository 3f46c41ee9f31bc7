#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCStreamMemory.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "platform/common/OCXmlFile.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Our own output, with escapes in values and names, an empty key, nesting and repeated names.
const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<page _class=\"CPageType\" Name=\"A4 &amp; &lt;Letter&gt; &quot;x&quot;&#9;&#10;\" Size=\"210000,297000\">\n"
    "\t<order>\n"
    "\t\t<_item _value=\"Ünïcödé 😀\"/>\n"
    "\t\t<_item/>\n"
    "\t\t<_item _value=\"\"/>\n"
    "\t</order>\n"
    "\t<_ a_x0020_b=\"space\" _x0031_st=\"digit\" _x005F_=\"underscore\" _x00FC_=\"u\"/>\n"
    "\t<Grid _x005F_x0041_=\"escape-like\"/>\n"
    "</page>\n";

QByteArray RoundTrip(const QByteArray& xml, int* read = nullptr)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    OCStreamMemory stream;
    EXPECT_TRUE(stream.OpenFile(xml.constData(), xml.size()));
    OCXmlErrorInfo error;
    const int count = ReadProperties(session->GetRoot(), stream, error, true);
    if (read)
        *read = count;
    auto* root = static_cast<OCClassPropertyNode*>(session->GetRoot());
    root->SetName(QStringLiteral("page"));
    QByteArray out;
    EXPECT_TRUE(WriteProperties(root, out, error, false, true));
    return out;
}

TEST(PropertyXmlTest, XmlToTreeToXmlIsByteIdentical)
{
    int read = 0;
    EXPECT_EQ(RoundTrip(kDocument, &read), QByteArray(kDocument));
    EXPECT_EQ(read, 7);
}

TEST(PropertyXmlTest, EscapedNamesAndValuesReadAsTheirKeys)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    OCStreamMemory stream;
    stream.OpenFile(kDocument, qint64(sizeof kDocument - 1));
    OCXmlErrorInfo error;
    ASSERT_GE(ReadProperties(session->GetRoot(), stream, error, true), 0);
    IClassProperty* root = session->GetRoot();
    CVariant v;
    ASSERT_TRUE(root->GetValue("Name", v));
    EXPECT_EQ(v.ToString(), QStringLiteral("A4 & <Letter> \"x\"\t\n"));
    IClassProperty* keys = root->GetChild(u"");
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->GetValue("a b", v));
    EXPECT_TRUE(keys->GetValue("1st", v));
    EXPECT_TRUE(keys->GetValue("_", v));
    EXPECT_TRUE(keys->GetValue(u"ü", v));
    EXPECT_TRUE(root->GetChild("Grid")->GetValue("_x0041_", v));
    std::vector<IClassProperty*> items;
    root->GetChild("order")->GetItems(IClassProperty::ITEM_TAG, items);
    ASSERT_EQ(items.size(), 3u);
    QString text;
    EXPECT_TRUE(items[0]->ReadClass(text));
    EXPECT_EQ(text, QStringLiteral("Ünïcödé 😀"));
    EXPECT_FALSE(items[1]->ReadClass(text));
}

TEST(PropertyXmlTest, ValuesReadOutliveTheirTree)
{
    CVariant name;
    {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        OCStreamMemory stream;
        stream.OpenFile(kDocument, qint64(sizeof kDocument - 1));
        OCXmlErrorInfo error;
        ASSERT_GE(ReadProperties(session->GetRoot(), stream, error, true), 0);
        ASSERT_TRUE(session->GetRoot()->GetValue("Name", name));
    }
    EXPECT_EQ(name.GetKind(), CVariant::Kind::String);
    EXPECT_EQ(name.ToString(), QStringLiteral("A4 & <Letter> \"x\"\t\n"));
    EXPECT_EQ(name, CVariant(QStringLiteral("A4 & <Letter> \"x\"\t\n")));
}

TEST(PropertyXmlTest, KeysSurviveNameEncoding)
{
    const QString keys[] = {QString(), QStringLiteral("_"), QStringLiteral("__"), QStringLiteral("_item"),
                            QStringLiteral("a b"), QStringLiteral("9lives"), QStringLiteral("x:y"),
                            QStringLiteral("_x0041_"), QStringLiteral("_x004"), QStringLiteral("日本"),
                            QStringLiteral("Spreads/1"), QStringLiteral("😀"), QStringLiteral("<&>")};
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QByteArray name = OCPropertyXml::EncodeName(key);
        EXPECT_EQ(OCPropertyXml::DecodeName(name.constData(), name.size()), key);
        for (char c : name)
            EXPECT_TRUE(QChar::isLetterOrNumber(c) || c == '_' || c == '-' || c == '.') << name.constData();
    }
}

// Names a file may hold or a program may write, as element and as attribute names, after one and after two rounds
// of writing and reading: kept forks are written back on every save, so a name must not drift.
TEST(PropertyXmlTest, AwkwardNamesReadBackExactlyAfterEveryRound)
{
    const QString names[] = {
        QStringLiteral("_x0041 b"), QStringLiteral("_x"), QStringLiteral("__x0041_"), QStringLiteral("_x0041_"),
        QStringLiteral("_x0041__"), QStringLiteral("_x0041_x0042_"), QStringLiteral("_x0041"),
        QStringLiteral("_x0041-"), QStringLiteral("_x0041."), QStringLiteral("_x0041\t"), QStringLiteral("_x0041ü"),
        QStringLiteral("_x00411"), QStringLiteral("a_x0041:b"), QStringLiteral("_x005F_"), QStringLiteral("_x_x0041 "),
        QStringLiteral("a b"), QStringLiteral(" "), QStringLiteral("9lives"), QStringLiteral("-dash"),
        QStringLiteral(".dot"), QStringLiteral("ü"), QStringLiteral("日本 語"), QStringLiteral("😀_x0041 "),
        QStringLiteral("_"), QStringLiteral("__"), QStringLiteral("_item"), QString()};
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetRoot();
    for (int i = 0; i < int(std::size(names)); ++i) {
        root->PutValue(names[i], CVariant(i));
        root->PutChild(names[i])->PutValue(names[i], CVariant(i));
    }
    QByteArray written;
    OCXmlErrorInfo error;
    ASSERT_TRUE(WriteProperties(root, written, error));
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        CPtr<OCClassPropertySession> read = OCClassPropertySession::Create();
        OCStreamMemory stream;
        ASSERT_TRUE(stream.OpenFile(written.constData(), written.size()));
        ASSERT_GE(ReadProperties(read->GetRoot(), stream, error, true), 0) << written.constData();
        auto* readRoot = static_cast<OCClassPropertyNode*>(read->GetRoot());
        ASSERT_EQ(readRoot->GetValues().size(), std::size(names));
        ASSERT_EQ(readRoot->GetChildCount(), std::size(names));
        for (int i = 0; i < int(std::size(names)); ++i) {
            SCOPED_TRACE(names[i].toStdString());
            EXPECT_EQ(*readRoot->GetValues()[size_t(i)].name, names[i]);
            const OCClassPropertyNode* child = readRoot->GetChildAt(size_t(i));
            EXPECT_EQ(child->GetName(), names[i]);
            ASSERT_EQ(child->GetValues().size(), 1u);
            EXPECT_EQ(*child->GetValues()[0].name, names[i]);
        }
        QByteArray again;
        ASSERT_TRUE(WriteProperties(readRoot, again, error));
        EXPECT_EQ(again, written);
        written = again;
    }
}

TEST(PropertyXmlTest, MalformedXmlFailsCleanly)
{
    struct Case {
        const char* what;
        const char* xml;
        int line;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"text only", "just text", 0},
        {"unclosed", "<a>\n<b>\n</a>", 3},
        {"bad attribute", "<a x=1/>", 1},
        {"mismatched close", "<a></b>", 1},
        {"stray close", "<a/>\n\n</b>", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->GetRoot()->PutValue("Kept", CVariant(qint32(1)));
        OCStreamMemory stream;
        stream.OpenFile(c.xml, qint64(strlen(c.xml)));
        OCXmlErrorInfo error;
        EXPECT_LT(ReadProperties(session->GetRoot(), stream, error, true), 0);
        EXPECT_FALSE(error.message.isEmpty());
        if (c.line) {
            EXPECT_EQ(error.line, c.line);
        }
        CVariant v;
        EXPECT_TRUE(session->GetRoot()->GetValue("Kept", v)) << "a failed read leaves the node as it was";
        EXPECT_EQ(static_cast<OCClassPropertyNode*>(session->GetRoot())->GetChildCount(), 0u);
    }
}

TEST(PropertyXmlTest, NestingAndSizeLimits)
{
    const auto nested = [](int depth) {
        QByteArray xml;
        for (int k = 0; k < depth; ++k)
            xml += "<a>";
        for (int k = 0; k < depth; ++k)
            xml += "</a>";
        return xml;
    };
    using Kind = OCXmlErrorInfo::Kind;
    struct Case {
        const char* what;
        QByteArray xml;
        bool ok;
        Kind kind;   // of the fault, when it fails
    };
    const Case cases[] = {
        {"64 levels", nested(64), true, Kind::Malformed},
        {"65 levels", nested(65), false, Kind::TooDeep},
        {"100000 levels", nested(100000), false, Kind::TooDeep},
        {"more than 10^7 elements", "<r>" + QByteArray("<a/>").repeated(10'000'000) + "</r>", false, Kind::TooManyElements},
        // Property documents declare no document type; entities are never expanded, and their declaration refuses
        // the document.
        {"entities", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]><r v=\"&b;\"/>",
         false, Kind::DeclaresEntities},
        {"a document type", "<!DOCTYPE r SYSTEM \"r.dtd\"><r/>", false, Kind::DocumentType},
        {"not well-formed", "<r><a></r>", false, Kind::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        OCStreamMemory stream;
        stream.OpenFile(c.xml.constData(), c.xml.size());
        OCXmlErrorInfo error;
        EXPECT_EQ(ReadProperties(session->GetRoot(), stream, error, true) >= 0, c.ok) << error.message.toStdString();
        if (!c.ok)
            EXPECT_EQ(error.kind, c.kind) << error.message.toStdString();
    }
}

TEST(PropertyXmlTest, XmlFilesSaveAndLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gs_dirorder.xml"));
    {
        OCXmlFile file;
        file.SetMode(1);
        EXPECT_FALSE(file.GetRoot()->ResetsMissing());
        IClassProperty* order = file.GetRoot()->PutChild("order");
        order->PutChild(IClassProperty::ITEM_TAG)->WriteClass(QStringLiteral("Borders"));
        ASSERT_TRUE(file.Save(path));
    }
    OCXmlFile file;
    ASSERT_TRUE(file.Load(path));
    file.SetMode(2);
    EXPECT_TRUE(file.GetRoot()->ResetsMissing());
    QString text;
    ASSERT_NE(file.GetRoot()->GetChild("order"), nullptr);
    EXPECT_TRUE(file.GetRoot()->GetChild("order")->GetChild(IClassProperty::ITEM_TAG)->ReadClass(text));
    EXPECT_EQ(text, QStringLiteral("Borders"));

    QFile broken(dir.filePath(QStringLiteral("broken.xml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<order>\n<_item>");
    broken.close();
    EXPECT_FALSE(file.Load(broken.fileName()));
    EXPECT_EQ(file.GetErrorInfo().line, 2);
    EXPECT_EQ(file.GetRoot()->GetChild("order"), nullptr);
    EXPECT_FALSE(file.Load(dir.filePath(QStringLiteral("missing.xml"))));
}

TEST(PropertyXmlTest, SessionsSaveAsOneXmlFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.xml"));
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->GetFork("document", true)->PutValue("Pages", CVariant(qint32(3)));
    session->GetFork("Spreads", true)->PutChild(IClassProperty::ITEM_TAG);
    ASSERT_TRUE(SaveAsXMLFile(session, path, true, false));

    CPtr<OCClassPropertySession> read = OCClassPropertySession::Create();
    ASSERT_TRUE(GetFromXMLFile(read, path, true));
    CVariant v;
    EXPECT_TRUE(read->GetFork("document", false)->GetValue("Pages", v));
    EXPECT_NE(read->GetFork("Spreads", false)->GetChild(IClassProperty::ITEM_TAG), nullptr);
    QByteArray first;
    QByteArray second;
    OCXmlErrorInfo error;
    WriteProperties(session->GetRoot(), first, error);
    WriteProperties(read->GetRoot(), second, error);
    EXPECT_EQ(first, second);
}

} // namespace
