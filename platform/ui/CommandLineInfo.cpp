/*
 * Turns the argument list into a command, a file name and printer details. ParseCommandLine sorts
 * each argument into switch or plain text and passes it to the virtual ParseParam, which fills the
 * fields through ParseSwitch or ParseFile. ParseLast settles the command once the final argument
 * is in. Order matters: a further plain argument is taken as printer, driver or port only if "pt"
 * came before it.
 */
#include "platform/ui/CommandLineInfo.h"

#include <QFileInfo>

namespace {

// "/p" passes unless something of that name exists at the root; "/home/a.txt" fails at its second
// slash.
bool IsSlashSwitch(const QString& argument)
{
    if (argument.size() < 2 || !argument.startsWith(QLatin1Char('/')))
        return false;
    for (qsizetype i = 1; i < argument.size(); ++i) {
        if (!argument[i].isLetter())
            return false;
    }
    return !QFileInfo::exists(argument);
}

// The switch's name without its marks, or a null string when the argument is no switch.
QString SwitchName(const QString& argument)
{
    // The double mark is tested first, or "--nologo" would come out as "-nologo". A lone "-" is no
    // switch and goes on as a plain argument.
    if (argument.startsWith(QLatin1String("--")) && argument.size() > 2)
        return argument.mid(2);
    if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1)
        return argument.mid(1);
    if (IsSlashSwitch(argument))
        return argument.mid(1);
    return QString();
}

} // namespace

void CCommandLineInfo::ParseParam(const QString& param, BOOL isSwitch, BOOL isLast)
{
    if (isSwitch)
        ParseSwitch(param.toLower());
    else
        ParseFile(param);
    if (isLast)
        ParseLast();
}

// Expects the name in lower case, as ParseParam passes it. When several switches set a command,
// the last one stands.
void CCommandLineInfo::ParseSwitch(const QString& name)
{
    if (name == QLatin1String("p"))
        m_nShellCommand = FilePrint;
    else if (name == QLatin1String("pt"))
        m_nShellCommand = FilePrintTo;
    else if (name == QLatin1String("dde"))
        m_nShellCommand = FileDDE;
    else if (name == QLatin1String("register") || name == QLatin1String("regserver"))
        m_nShellCommand = AppRegister;
    else if (name == QLatin1String("unregister") || name == QLatin1String("unregserver"))
        m_nShellCommand = AppUnregister;
    else if (name == QLatin1String("nologo"))
        m_bShowSplash = FALSE;
    else
        qWarning("Ignoring the unknown switch \"%s\"", qUtf8Printable(name));
}

void CCommandLineInfo::ParseFile(const QString& param)
{
    if (param.isEmpty())
        return;
    // The slots fill in order: after "pt", the arguments "a.txt", "P", "D" and "L" become file,
    // printer, driver and port.
    if (m_strFileName.isEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty())
        m_strPortName = param;
    else
        qWarning("Ignoring the extra argument \"%s\"", qUtf8Printable(param));
}

void CCommandLineInfo::ParseLast()
{
    // Only the default command turns into FileOpen; a print or other command given by a switch
    // keeps its meaning with a file.
    if (m_nShellCommand == FileNew && !m_strFileName.isEmpty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = m_bShowSplash && !m_bRunEmbedded && !m_bRunAutomated;
}

void ParseCommandLine(const QStringList& arguments, CCommandLineInfo& info)
{
    // With nothing after the program's name the loop does not run, ParseLast is not reached and
    // info keeps its defaults.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const QString name = SwitchName(argument);
        const bool last = i + 1 == arguments.size();
        if (name.isNull())
            info.ParseParam(argument, FALSE, last);
        else
            info.ParseParam(name, TRUE, last);
    }
}
