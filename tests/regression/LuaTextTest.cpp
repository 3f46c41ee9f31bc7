// The texts recorded scripts are made of: escaped string literals and exact numbers read back by Lua as they
// were written, and CR LF line ends.
#include "platform/regression/LuaText.h"
#include "platform/regression/RecordTarget.h"
#include "platform/regression/Resource.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace OrvexRegression;

namespace {

struct LuaStateDeleter {
    void operator()(lua_State* state) const { lua_close(state); }
};

// What Lua makes of "return <expression>": the string's bytes, or the number.
QByteArray LuaStringOf(const QByteArray& expression)
{
    std::unique_ptr<lua_State, LuaStateDeleter> state(luaL_newstate());
    const QByteArray chunk = "return " + expression;
    if (luaL_loadstring(state.get(), chunk.constData()) != 0 || lua_pcall(state.get(), 0, 1, 0) != 0)
        return "<error>";
    size_t length = 0;
    const char* text = lua_tolstring(state.get(), -1, &length);
    return text ? QByteArray(text, qsizetype(length)) : QByteArray("<none>");
}

double LuaNumberOf(const QByteArray& expression)
{
    std::unique_ptr<lua_State, LuaStateDeleter> state(luaL_newstate());
    const QByteArray chunk = "return " + expression;
    if (luaL_loadstring(state.get(), chunk.constData()) != 0 || lua_pcall(state.get(), 0, 1, 0) != 0)
        return -12345.0;
    return lua_tonumber(state.get(), -1);
}

} // namespace

TEST(LuaQuote, WritesEveryByteSoThatLuaReadsItBack)
{
    struct Case {
        QByteArray text;
        QByteArray literal;
    };
    const Case cases[] = {
        {"Layer 1", "\"Layer 1\""},
        {"a\"b", "\"a\\\"b\""},
        {"C:\\dir\\file", "\"C:\\\\dir\\\\file\""},
        {"line\r\nnext", "\"line\\r\\nnext\""},
        {"]]", "\"]]\""},
        {QByteArray("tab\there\x01", 9), "\"tab\\009here\\001\""},
        {QByteArray("a\0b", 3), "\"a\\000b\""},
        // A digit after an escaped byte must not join its number.
        {QByteArray("\x07" "1", 2), "\"\\0071\""},
        {"\x7f", "\"\\127\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal.toStdString());
        EXPECT_EQ(LuaQuote(c.text), c.literal);
        EXPECT_EQ(LuaStringOf(LuaQuote(c.text)), c.text);
    }
    // A name with a quote, a backslash, a long-bracket close and a line break, as a wide string.
    const QString name = QStringLiteral("say \"hi\" \\ ]] \nnext");
    EXPECT_EQ(LuaStringOf(LuaQuote(name)), name.toUtf8());
}

TEST(LuaNumber, IsTheShortestTextThatReadsBackExactly)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {2.0, "2"}, {0.1, "0.1"}, {-1.5, "-1.5"}, {1e-07, "1e-07"}, {72000.0, "72000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LuaNumber(c.value), QByteArray(c.text));
    }
    // Values that six decimals would change come back exactly.
    for (const double value : {1.0 / 3.0, 0.1 + 0.2, 1e300, 5e-324, -123456.789012345, 1.0000001}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(LuaNumberOf(LuaNumber(value)), value);
    }
    EXPECT_TRUE(std::isnan(LuaNumberOf(LuaNumber(std::nan("")))));
    EXPECT_EQ(LuaNumberOf(LuaNumber(INFINITY)), INFINITY);
    EXPECT_EQ(LuaNumberOf(LuaNumber(-INFINITY)), -INFINITY);
}

TEST(NormaliseScriptLineEnds, EndsEveryLineWithCrLf)
{
    struct Case {
        QByteArray text;
        QByteArray normalised;
    };
    const Case cases[] = {
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"a\r\n\nb", "a\r\n\r\nb\r\n"},
        {"", "\r\n"},
        {"x", "x\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QByteArray text = c.text;
        NormaliseScriptLineEnds(text);
        EXPECT_EQ(text, c.normalised);
    }
}

TEST(ScriptResource, TakesOnlyPlainFileNamesFromTheScriptFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    for (const char* name : {"ids.txt", "sub/inner.txt", "object.xml"}) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("12, 15; 20");
    }
    struct Case {
        const char* name;
        bool valid;
        int type;
    };
    const Case cases[] = {
        {"ids.txt", true, Resource::Text},
        {"object.xml", true, Resource::XML},
        {"sub/inner.txt", false, 0},
        {"../ids.txt", false, 0},
        {"..", false, 0},
        {".hidden", false, 0},
        {"sub\\inner.txt", false, 0},
        {"missing.txt", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Resource resource = Resource::Load(dir.path(), QString::fromLatin1(c.name));
        EXPECT_EQ(resource.IsValid(), c.valid);
        EXPECT_EQ(resource.GetType(), c.type);
    }
    // Damaged XML has no root node.
    EXPECT_EQ(Resource::Load(dir.path(), QStringLiteral("object.xml")).GetXMLRootNode(), nullptr);
}

TEST(RecordTarget, WithdrawsTheTextOfAMergedStepAndDrawsNamesOnce)
{
    QTemporaryDir dir;
    RecordTarget target(QDir(dir.path()).filePath(QStringLiteral("record.lua")));
    EXPECT_EQ(RecordTarget::GetActive(), nullptr);
    target.Start();
    EXPECT_EQ(RecordTarget::GetActive(), &target);
    const unsigned first = target.IncrementRecordPos();
    target.RecordScriptText("one\r\n");
    const unsigned second = target.IncrementRecordPos();
    target.RecordScriptText("two\r\n");
    target.UndoRecord(first);
    EXPECT_EQ(target.GetScriptText(), QByteArray("two\r\n"));
    EXPECT_NE(first, second);

    const ScriptVariableName a = target.GenerateVariableName("sel", true);
    const ScriptVariableName b = target.GenerateVariableName("sel", true);
    EXPECT_NE(a.GetRawName(), b.GetRawName());
    EXPECT_TRUE(a.HoldsTicket(target.GetRecordTicket()));
    EXPECT_TRUE(a.GetName(target.GetRecordTicket() + 1).isEmpty());

    QString resource;
    ASSERT_TRUE(target.RecordArchive(QStringLiteral("../Obj/ects"), "bytes", resource));
    EXPECT_TRUE(Resource::IsSafeName(resource)) << resource.toStdString();

    ASSERT_TRUE(target.Stop());
    EXPECT_EQ(RecordTarget::GetActive(), nullptr);
    QFile file(target.GetScriptPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("two\r\n"));
    // A new recording's names never match an older one's ticket.
    RecordTarget later(QDir(dir.path()).filePath(QStringLiteral("later.lua")));
    later.Start();
    EXPECT_FALSE(a.HoldsTicket(later.GetRecordTicket()));
    later.Stop();
}

// Lua holds 200 locals in one function: a recording of many documents, selections and snapshots must still load
// and see every variable it made, while a short one keeps its declarations as they were recorded.
TEST(RecordTarget, ALongRecordingStillRunsAndAShortOneKeepsItsLocals)
{
    QTemporaryDir dir;
    const auto record = [&](int variables) {
        RecordTarget target(QDir(dir.path()).filePath(QStringLiteral("long.lua")));
        target.Start();
        QByteArray sum = "0";
        for (int i = 0; i < variables; ++i) {
            const QByteArray name = target.GenerateVariableName("doc", true).GetRawName();
            target.IncrementRecordPos();
            // A block with a local of its own, as the generators of layers and inserts write.
            target.RecordScriptText("local " + name + " = " + QByteArray::number(i) + ";\r\nif " + name +
                                    " then\r\n\tlocal inner = " + name + ";\r\nend\r\n\r\n");
            sum += " + " + name;
        }
        target.RecordScriptText("total = " + sum + ";\r\n");
        return target.GetScriptText();
    };
    const auto run = [](const QByteArray& script) {
        std::unique_ptr<lua_State, LuaStateDeleter> state(luaL_newstate());
        if (luaL_loadbuffer(state.get(), script.constData(), size_t(script.size()), "=recorded") != 0 ||
            lua_pcall(state.get(), 0, 0, 0) != 0)
            return QByteArray(lua_tostring(state.get(), -1));
        lua_getglobal(state.get(), "total");
        return QByteArray::number(lua_tointeger(state.get(), -1));
    };
    const QByteArray shortScript = record(20);
    EXPECT_TRUE(shortScript.startsWith("local doc1 = 0;\r\nif doc1 then\r\n\tlocal inner = doc1;"));
    EXPECT_EQ(run(shortScript), QByteArray::number(19 * 20 / 2));
    const QByteArray longScript = record(600);
    EXPECT_EQ(run(longScript), QByteArray::number(599 * 600 / 2));
}

// A person's session may end without stopping the recording (the session is killed): the file exists from the
// start and takes what was recorded once the event loop is free, before any stop.
TEST(RecordTarget, TheFileExistsFromTheStartAndFollowsTheRecording)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("session.lua"));
    RecordTarget target(path);
    target.Start();
    QFile file(path);
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 0);

    target.RecordScriptText("doc1:Save();\r\n\r\n");
    const auto written = [&] {
        QFile current(path);
        return current.open(QIODevice::ReadOnly) && current.readAll() == "doc1:Save();\r\n\r\n";
    };
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (written())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);   // a guard: the check below reports the failure
    loop.exec();
    EXPECT_TRUE(written());
    EXPECT_TRUE(target.IsRecording());
}
