// A stand-in for the clip-art browser: connects to the socket its owner names on the command line, writes each
// command it gets to the file MIVORA_FAKE_BROWSER_LOG names ("owner <name>" first, then "<code> <data in hex>"
// per command) and answers each with one byte.
#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QtEndian>

namespace {

void record(const QByteArray& line)
{
    QFile log(QString::fromLocal8Bit(qgetenv("MIVORA_FAKE_BROWSER_LOG")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line + '\n');
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString prefix = QStringLiteral("/OvxOwner=");
    QString owner;
    for (const QString& argument : app.arguments())
        if (argument.startsWith(prefix))
            owner = argument.mid(prefix.size());
    record("owner " + owner.toUtf8());
    QLocalSocket socket;
    socket.connectToServer(owner);
    if (!socket.waitForConnected(5000))
        return 1;
    QByteArray pending;
    for (;;) {
        if (!socket.waitForReadyRead(-1) && socket.state() != QLocalSocket::ConnectedState)
            return 0;
        pending += socket.readAll();
        while (pending.size() >= 8) {
            const qint32 code = qFromLittleEndian<qint32>(pending.constData());
            const qint32 size = qFromLittleEndian<qint32>(pending.constData() + 4);
            if (size < 0 || pending.size() < 8 + size)
                break;
            record(QByteArray::number(code) + ' ' + pending.mid(8, size).toHex());
            pending.remove(0, 8 + size);
            socket.write("1", 1);
            socket.waitForBytesWritten(5000);
        }
    }
}
