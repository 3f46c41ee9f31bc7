#include "fuzz/ProjectReaderFuzz.h"

#include "document/VantilDoc.h"
#include "platform/common/OCMessageResponder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Questions a hostile file raises are answered as a user who cancels would, and nothing is kept of them, so
// that a long run does not grow.
class CancellingResponder final : public OCMessageResponder {
public:
    int Respond(const OCModalRequest& request) override
    {
        return request.kind == QLatin1String("message") ? OCDefaultAnswer(request.type) : IDCANCEL;
    }
};

// Installs the cancelling responder while a project opens.
class CancellingScope {
public:
    CancellingScope() : m_previous(OCSetResponder(std::make_unique<CancellingResponder>())) {}
    ~CancellingScope() { OCSetResponder(std::move(m_previous)); }
    CancellingScope(const CancellingScope&) = delete;
    CancellingScope& operator=(const CancellingScope&) = delete;

private:
    std::unique_ptr<OCMessageResponder> m_previous;
};

// The project file each input is written to, in a private folder of the run.
QString ProjectPath()
{
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("fuzz.mivo"));
}

void OpenAsProject(const QByteArray& bytes)
{
    const QString path = ProjectPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return;
    }
    CancellingScope answers;
    CVantilDoc document;
    document.SetQuietLoad(true);
    document.OnOpenDocument(path);
}

} // namespace

ProjectFuzzMode ProjectFuzzModeFromEnvironment()
{
    const char* mode = std::getenv("MIVORA_FUZZ_MODE");
    return mode && std::strcmp(mode, "forks") == 0 ? ProjectFuzzMode::Forks : ProjectFuzzMode::File;
}

FuzzOutcome RunProjectReaderInput(const uint8_t* data, size_t size, ProjectFuzzMode mode)
{
    const FuzzOutcome outcome = RunArchiveForksInput(data, size);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (mode == ProjectFuzzMode::File) {
        OpenAsProject(bytes);
        return outcome;
    }
    QByteArray zip;
    if (PackFuzzEntries(bytes, zip))
        OpenAsProject(zip);
    return outcome;
}
