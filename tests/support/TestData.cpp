#include "support/TestData.h"

#include <QByteArray>
#include <QDir>

// The build compiles with paths relative to the build folder (ccache), so __FILE__ cannot locate the sources:
// ctest names the root in the environment, and the build records it for programs started by hand.
QString SourceRootPath()
{
    const QByteArray fromEnvironment = qgetenv("MIVORA_SOURCE_DIR");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QStringLiteral(MIVORA_SOURCE_DIR);
}

QString TestDataPath(const QString& relative)
{
    return QDir(SourceRootPath()).filePath(QStringLiteral("tests/data/") + relative);
}
