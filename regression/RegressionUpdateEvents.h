#pragma once
// The harness's way back onto the user-interface thread: its notifications become events posted to the
// application's event loop, under the two private numbers of the regression update window. 32875 asks the
// application to refresh its connection display; 32876 lets the harness handle its queued messages. Closing drops
// what is still queued. Nothing listens outside the process.
#include <QObject>

#include <functional>

class RegressionUpdateEvents : public QObject {
public:
    static constexpr int kUpdateConnectionEvent = 32875;
    static constexpr int kQueuedMessagesEvent = 32876;

    RegressionUpdateEvents(std::function<void()> updateConnection, std::function<void()> handleQueuedMessages);
    ~RegressionUpdateEvents() override;
    RegressionUpdateEvents(const RegressionUpdateEvents&) = delete;
    RegressionUpdateEvents& operator=(const RegressionUpdateEvents&) = delete;

    // Post one event; false once closed.
    bool PostUpdateConnection();
    bool PostQueuedMessages();
    // Drops the events still queued and refuses further posts.
    void Close();
    bool IsOpen() const { return m_open; }

protected:
    bool event(QEvent* event) override;

private:
    bool post(int type);

    std::function<void()> m_updateConnection;
    std::function<void()> m_handleQueuedMessages;
    bool m_open = true;
};
