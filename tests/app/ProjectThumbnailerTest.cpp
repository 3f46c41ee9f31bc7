// What file managers run for a project's picture: the arguments name only files (paths or file: addresses), the
// picture is a PNG no larger than asked, and every bad argument ends with 1 and writes nothing.
#include "app/MivoApplication.h"
#include "app/ProjectThumbnailer.h"
#include "platform/common/OCAppRegistry.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A project the installation holds, with the preview every saved project has.
QString InstalledProject()
{
    // Which project comes first depends on the folder order, so the test may rely on nothing
    // particular to it. With none found the result is empty, and the caller's ASSERT stops there.
    QDirIterator found(OCAppRegistry::Instance()->GetInstallFolder() + QStringLiteral("/pagetypes"),
                       {QStringLiteral("*.mivo")}, QDir::Files, QDirIterator::Subdirectories);
    return found.hasNext() ? found.next() : QString();
}

int RunThumbnailer(const std::vector<QByteArray>& arguments)
{
    // The arguments are copied because argv needs writable text. The list must not grow once
    // pointers into it have been taken.
    std::vector<QByteArray> owned{QByteArrayLiteral("mivora")};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Taken by reference, so that each pointer leads into the owned list and not into a copy that
    // ends with the loop step.
    for (QByteArray& argument : owned)
        argv.push_back(argument.data());
    return RunProjectThumbnailerIfAsked(int(argv.size()), argv.data());
}

} // namespace

TEST(ProjectThumbnailer, TheArgumentsNameOnlyFilesAndTheSizeBoundsThePicture)
{
    // The application is constructed but InitInstance is not called, so the thumbnailer has to
    // manage without a started program.
    MivoApplication app;
    const QString project = InstalledProject();
    ASSERT_FALSE(project.isEmpty());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QByteArray path = project.toLocal8Bit();
    const QByteArray address = QUrl::fromLocalFile(project).toEncoded();
    const QByteArray png = out.filePath(QStringLiteral("thumb.png")).toLocal8Bit();
    struct Case {
        const char* what;
        std::vector<QByteArray> arguments;
        int code;
        // A value of -1 means that a picture must be written but its size is not compared with a
        // bound.
        int largestSide;   // of the picture written; 0: none written
    };
    // The text "64;rm" must be refused as a whole and not read as 64, while 100000 is accepted
    // although it is past the largest size.
    const Case cases[] = {
        {"a path", {"--thumbnail", path, png, "128"}, 0, 128},
        {"a file address", {"--thumbnail", address, png, "64"}, 0, 64},
        {"a file address to write", {"--thumbnail", path, QUrl::fromLocalFile(QString::fromLocal8Bit(png)).toEncoded(), "32"}, 0, 32},
        {"a size past the largest", {"--thumbnail", path, png, "100000"}, 0, -1},
        {"a web address", {"--thumbnail", "https://example.org/card.mivo", png, "64"}, 1, 0},
        {"a web address to write", {"--thumbnail", path, "https://example.org/thumb.png", "64"}, 1, 0},
        {"a project that is not there", {"--thumbnail", out.filePath(QStringLiteral("none.mivo")).toLocal8Bit(), png, "64"}, 1, 0},
        {"a size of no pixels", {"--thumbnail", path, png, "0"}, 1, 0},
        {"a size below none", {"--thumbnail", path, png, "-8"}, 1, 0},
        {"a size that is no number", {"--thumbnail", path, png, "64;rm"}, 1, 0},
        {"a value missing", {"--thumbnail", path, png}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the last case's picture makes sure that a file found afterwards was written by
        // this case.
        QFile::remove(QString::fromLocal8Bit(png));
        EXPECT_EQ(RunThumbnailer(c.arguments), c.code);
        const QImage written(QString::fromLocal8Bit(png));
        if (c.largestSide == 0) {
            EXPECT_FALSE(QFileInfo::exists(QString::fromLocal8Bit(png)));
            continue;
        }
        ASSERT_FALSE(written.isNull());
        // The longer side is what the size bounds: for 128, a picture of 128 by 90 passes and one
        // of 90 by 129 does not.
        const int side = std::max(written.width(), written.height());
        if (c.largestSide > 0)
            EXPECT_LE(side, c.largestSide);
        // Scaling a long, narrow page down must not round its shorter side to nothing.
        EXPECT_GT(std::min(written.width(), written.height()), 0);
    }
    EXPECT_EQ(RunThumbnailer({"--version"}), -1) << "without the switch the program starts as usual";
}
