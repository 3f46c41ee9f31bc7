#include "app/ApplicationCommandLineParser.h"

#include <QUrl>

void ApplicationCommandLineParser::ParseParam(const QString& param, BOOL isSwitch, BOOL isLast)
{
    // The value a regression switch waits for is taken whole, whatever it looks like.
    if (!isSwitch && m_expecting != Expecting::Nothing) {
        QString* value = m_expecting == Expecting::Script   ? &m_regressionScript
                         : m_expecting == Expecting::Output ? &m_regressionOutput
                                                            : &m_regressionRecord;
        *value = param;
        m_expecting = Expecting::Nothing;
        if (isLast)
            CCommandLineInfo::ParseParam(QString(), FALSE, TRUE);
        return;
    }
    m_expecting = Expecting::Nothing;
    if (isSwitch) {
        const QString name = param.toLower();
        if (name == QLatin1String("output") || name == QLatin1String("record")) {
            m_expecting = name == QLatin1String("output") ? Expecting::Output : Expecting::Record;
            // Recording is done by the regression harness: asking for it starts regression mode.
            if (m_expecting == Expecting::Record)
                m_bRegression = true;
            if (isLast)
                CCommandLineInfo::ParseParam(QString(), FALSE, TRUE);
            return;
        }
        bool* own = name == QLatin1String("regression") ? &m_bRegression
                    : name == QLatin1String("wizard")   ? &m_bWizard
                    : name == QLatin1String("ipc")      ? &m_bIpc
                                                        : nullptr;
        if (own) {
            *own = true;
            if (own == &m_bRegression)
                m_expecting = Expecting::Script;
            // The last argument still ends the platform's reading.
            if (isLast)
                CCommandLineInfo::ParseParam(QString(), FALSE, TRUE);
            return;
        }
    }
    // A file manager may hand over a file as its address; the file itself is what opens.
    const QUrl address(param);
    if (!isSwitch && address.isLocalFile()) {
        CCommandLineInfo::ParseParam(address.toLocalFile(), isSwitch, isLast);
        return;
    }
    CCommandLineInfo::ParseParam(param, isSwitch, isLast);
}
