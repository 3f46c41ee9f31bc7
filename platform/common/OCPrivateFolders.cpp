/*
 * Gives each running process a folder of its own under a private per-user root, and finds the
 * folders that ended processes left behind. The first call that needs the folder builds one static
 * object, which takes a lock file and then makes the folder beside it; both stay until Release.
 * DeadInstances tells living from dead by trying each folder's lock, and RemoveDeadInstance takes
 * that lock again for the deletion. Everything rests on one order: the lock is there before the
 * folder and goes after it.
 */
#include "platform/common/OCPrivateFolders.h"

#include "platform/kernel/Verify.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kInstancePrefix("instance-");
const QLatin1String kLockSuffix(".lock");

QString NameOr(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("Mivora") : name;
}

QString StateHome()
{
    const QString env = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is passed over, so the root can't change with the working directory.
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return env;
    return QDir::homePath() + QStringLiteral("/.local/state");
}

QString LockPathOf(const QString& root, const QString& name)
{
    return root + name + kLockSuffix;
}

// This instance's folder and the lock that marks it as alive; the folder goes at a normal exit.
struct InstanceFolder {
    QString path;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QTemporaryDir> standIn;

    InstanceFolder()
    {
        // If the temporary folder fails as well, path stays empty and Instance returns an empty
        // string.
        if (!Claim(OCPrivateFolders::Root()))
            UseStandIn();
    }

    ~InstanceFolder() { Release(); }

    // At a normal exit; with the application object when there is one, while its folders are still there.
    void Release()
    {
        // The folder goes before the lock, so that no one takes it for a dead instance's meanwhile.
        if (lock && !path.isEmpty())
            QDir(path).removeRecursively();
        // Clearing all three members lets Release run twice, from the post routine and then from
        // the destructor, with nothing left to do the second time.
        lock.reset();
        standIn.reset();
        path.clear();
    }

    InstanceFolder(const InstanceFolder&) = delete;
    InstanceFolder& operator=(const InstanceFolder&) = delete;

    bool Claim(const QString& root)
    {
        if (root.isEmpty())
            return false;
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QString name = kInstancePrefix + QString::number(QRandomGenerator::system()->generate64(), 36);
            // The lock comes first: a folder without a live lock belongs to a dead instance.
            auto candidate = std::make_unique<QLockFile>(LockPathOf(root, name));
            // With 0 a lock doesn't expire by age, so an instance that has run for days still
            // counts as alive.
            candidate->setStaleLockTime(0);
            if (!candidate->tryLock(0))
                continue;
            // mkdir fails on a name that exists instead of adopting it. The candidate then goes
            // out of scope, which drops its lock, and the next round draws a new name.
            if (::mkdir(QFile::encodeName(root + name).constData(), 0700) != 0)
                continue;
            lock = std::move(candidate);
            path = root + name + QLatin1Char('/');
            return true;
        }
        return false;
    }

    void UseStandIn()
    {
        OCAssertFailed(__FILE__, __LINE__, "the private folder cannot be made; using a temporary one");
        standIn = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mivora-XXXXXX"));
        if (standIn->isValid())
            path = standIn->path() + QLatin1Char('/');
    }
};

InstanceFolder& TheInstance();

void ReleaseInstance()
{
    TheInstance().Release();
}

InstanceFolder& TheInstance()
{
    static InstanceFolder instance;
    // Runs once, on the first call. The post routine fires while the application object is
    // destroyed; without an application at that moment, the static object's destructor does the
    // removal.
    static const bool hooked = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine(ReleaseInstance);
        return true;
    }();
    Q_UNUSED(hooked);
    return instance;
}

} // namespace

QString OCPrivateFolders::Root()
{
    const QString root = StateHome() + QLatin1Char('/') + NameOr(QCoreApplication::organizationName()) + QLatin1Char('/')
                         + NameOr(QCoreApplication::applicationName()) + QLatin1Char('/');
    return OCPrivateFolders::MakePrivate(root) ? root : QString();
}

QString OCPrivateFolders::Instance()
{
    return TheInstance().path;
}

QStringList OCPrivateFolders::DeadInstances()
{
    // Asked first so that this process's own folder is known, and skipped below.
    const QString own = Instance();
    const QString root = Root();
    if (root.isEmpty())
        return {};
    const QStringList names = QDir(root).entryList({kInstancePrefix + QLatin1Char('*')},
                                                   QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    QStringList dead;
    for (const QString& name : names) {
        const QString folder = root + name + QLatin1Char('/');
        if (folder == own || QFileInfo(root + name).isSymLink())
            continue;
        QLockFile probe(LockPathOf(root, name));
        probe.setStaleLockTime(0);
        if (!probe.tryLock(0))
            continue;   // its instance is running
        // The lock is given back at once, so the answer can be out of date when the caller acts on
        // it; RemoveDeadInstance therefore locks again.
        probe.unlock();
        dead.push_back(folder);
    }
    return dead;
}

bool OCPrivateFolders::RemoveDeadInstance(const QString& folder)
{
    // An exact match of strings: the folder must be spelled as DeadInstances gives it, trailing
    // "/" included.
    if (!DeadInstances().contains(folder))
        return false;
    const QString root = Root();
    const QString name = QDir(folder).dirName();
    QLockFile lock(LockPathOf(root, name));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    // The folder goes while its lock is ours, so no one else takes it meanwhile; unlocking removes the lock.
    const bool removed = QDir(folder).removeRecursively();
    lock.unlock();
    return removed;
}

bool OCPrivateFolders::MakePrivate(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // The mask takes in the set-ID and sticky bits, so a folder at 02700 is changed too.
    return (st.st_mode & 07777) == 0700 || ::chmod(encoded.constData(), 0700) == 0;
}
