#pragma once
// CRemoteWinProcess: an outside program that this one starts and sends commands to. The program is started with
// its arguments as a list and "/OvxOwner=<name>" last, naming a local socket in the private per-user folder; the
// first connection that comes from that very process (its peer's process id) is kept, any other is refused.
// Commands travel as frames: the code and the data's size (32-bit, little-endian), then the data; the program
// answers each with one byte. When the program ends, the next Start starts it again. Used on the
// user-interface thread.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QProcess;

class CRemoteWinProcess {
public:
    // How long Send waits for the program's connection and for its answer.
    static constexpr int kAnswerWaitMs = 5000;

    CRemoteWinProcess();
    // Closes the program.
    virtual ~CRemoteWinProcess();
    CRemoteWinProcess(const CRemoteWinProcess&) = delete;
    CRemoteWinProcess& operator=(const CRemoteWinProcess&) = delete;

    // True when the program runs (also when it ran already); false when it could not be started.
    bool Start(const QString& program, const QStringList& arguments);
    bool IsRunning() const;
    // The running program's process id; 0 without one.
    qint64 GetProcessId() const;
    // Sends one command and waits for its answer; false without a program, a connection or an answer in time.
    bool Send(int code, const QByteArray& data = QByteArray());
    // Ends the program: asked first, then made to end. Always true.
    bool Close();
    // How many connections from other processes were refused (tests).
    int GetRefusedCount() const { return m_refused; }

private:
    void takeConnections();
    bool waitForConnection();
    void forget();

    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QLocalServer> m_server;
    QLocalSocket* m_connection = nullptr;   // owned by m_server
    int m_refused = 0;
};
