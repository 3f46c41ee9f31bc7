#include "document/LegacyConverter.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCFFSummaryInfo.h"
#include "platform/common/OCFileName.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

// The legacy product-family project; nothing else goes to the converter.
const QStringList kLegacyExtensions = {QStringLiteral("tvp")};

// Shows the wait cursor while it lives, when there is a screen to show it on.
class WaitCursor {
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

constexpr unsigned kConvertingNotice = 50036;

LegacyConverter::Notice& notice()
{
    static LegacyConverter::Notice hooks;
    return hooks;
}

// Waits for the converter within the limit; with a notice up, on an event loop, so that the notice paints while
// the person waits (input stays blocked).
bool waitForConverter(QProcess& process, int timeLimitMs)
{
    if (!notice().show)
        return process.waitForFinished(timeLimitMs);
    if (process.state() == QProcess::NotRunning)
        return true;
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeLimitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

// Runs the converter; true when it ended by itself within the limit.
bool RunConverter(const QString& program, const QString& source, const QString& target, int timeLimitMs)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({source, target, QStringLiteral("/dy")});
    process.setWorkingDirectory(QFileInfo(program).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted())
        return false;
    if (!waitForConverter(process, timeLimitMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit;
}

} // namespace

LegacyConverter::LegacyConverter(OCRegistry* installRegistry)
    : m_installRegistry(installRegistry ? installRegistry
                                        : OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues))
{
}

bool LegacyConverter::IsLegacyFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && kLegacyExtensions.contains(file.suffix(), Qt::CaseInsensitive);
}

QString LegacyConverter::GetConverterPath() const
{
    QString path;
    if (m_installRegistry)
        m_installRegistry->Get(QStringLiteral("Directories"), QStringLiteral("SerializeConversionApp"), path);
    return path;
}

bool LegacyConverter::Convert(const QString& path, const Loader& load) const
{
    const QString converter = GetConverterPath();
    if (converter.isEmpty() || !IsLegacyFile(path))
        return false;
    // Only a program file given by its full path: never a name looked up on the search path.
    const QFileInfo program(converter);
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable())
        return false;
    const QString target = OCFileName::GetNewTempFileName(OCFileName(path).GetExt());
    if (target.isEmpty())
        return false;

    const WaitCursor wait;
    if (notice().show)
        notice().show(GetNoticeTitle());
    bool result = false;
    // A full path, so that no name of the user's can be taken for one of the converter's options.
    const bool converted =
        RunConverter(program.absoluteFilePath(), QFileInfo(path).absoluteFilePath(), target, m_timeLimitMs);
    if (notice().waitOver)
        notice().waitOver();
    if (converted)
        result = load && load(target, path);
    OCFileName::DeleteFileW(target);
    return result;
}

void LegacyConverter::SetNotice(Notice hooks)
{
    notice() = std::move(hooks);
}

void LegacyConverter::CloseNotice()
{
    if (notice().close)
        notice().close();
}

QString LegacyConverter::GetNoticeTitle()
{
    return OCVersionString::Expand(LoadResString(kConvertingNotice));
}

bool LegacyConverter::IsWrittenByConverter(const OCFFSummaryInfo* summary)
{
    return summary && summary->GetAppName().startsWith(QLatin1String("Orvex VNConvert"));
}

CRect LegacyConverter::GetConversionBubbleRect(const CRect& area)
{
    const LONG cx = LONG((qint64(area.left) + area.right) / 2);
    const LONG cy = LONG((qint64(area.top) + area.bottom) / 2);
    return CRect(cx - 62, cy + 82, cx + 62, cy + 123);
}
