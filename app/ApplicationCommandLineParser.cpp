#include "app/ApplicationCommandLineParser.h"

void ApplicationCommandLineParser::ParseParam(const QString& param, BOOL isSwitch, BOOL isLast)
{
    if (isSwitch) {
        const QString name = param.toLower();
        bool* own = name == QLatin1String("regression") ? &m_bRegression
                    : name == QLatin1String("wizard")   ? &m_bWizard
                    : name == QLatin1String("ipc")      ? &m_bIpc
                                                        : nullptr;
        if (own) {
            *own = true;
            // The last argument still ends the platform's reading.
            if (isLast)
                CCommandLineInfo::ParseParam(QString(), FALSE, TRUE);
            return;
        }
    }
    CCommandLineInfo::ParseParam(param, isSwitch, isLast);
}
