/*
 * Starts the clip-art program named in the registry settings, unless it already runs, and passes
 * it coded commands through the base class's Send.
 */
#include "controls/ClipartBrowser.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <QFileInfo>

CClipartBrowser& CClipartBrowser::GetInstance()
{
    static CClipartBrowser browser;
    return browser;
}

QString CClipartBrowser::ProgramPath(const OCRegistry* settings)
{
    QString path;
    if (!settings || !settings->Get(QLatin1String(kProgramKey), QLatin1String(kProgramValue), path))
        return {};
    const QFileInfo program(path);
    if (!program.isAbsolute() || !program.isFile() || !program.isExecutable())
        return {};
    return program.absoluteFilePath();
}

bool CClipartBrowser::Launch()
{
    if (IsRunning())
        return true;
    return Launch(ProgramPath(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues)));
}

bool CClipartBrowser::Launch(const QString& program)
{
    // Tested again for callers that name a program themselves; while the browser runs, even an
    // empty path succeeds.
    if (IsRunning())
        return true;
    if (program.isEmpty() || !Start(program, {}))
        return false;
    Send(kStarted);
    return true;
}

bool CClipartBrowser::ShowDefault()
{
    return Send(kShowDefault);
}

bool CClipartBrowser::ShowGallery(const QString& name)
{
    // size() counts UTF-16 units of two bytes, so "AB" sends 4 bytes and then the 2 zero bytes.
    QByteArray data(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    data.append(2, '\0');
    return Send(kShowGallery, data);
}
