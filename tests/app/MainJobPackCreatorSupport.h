#pragma once
// What the pack creator's main-window tests share: waiting for the pack's own work, answering the program's
// message boxes, and a user pack folder of the test's own.
#include "MainJobGestures.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QString>

#include <functional>

namespace mainjob {

// Runs the event loop until condition holds; false when it never did within a minute.
inline bool PackCreatorWaitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer giveUp(60000);
    while (!condition()) {
        if (giveUp.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A message box of the program answered with its button of that kind.
inline Gestures::DialogAnswer AnswerMessageBox(QMessageBox::StandardButton which)
{
    return {[which](QDialog& dialog) {
                auto* box = qobject_cast<QMessageBox*>(&dialog);
                QAbstractButton* button = box ? box->button(which) : nullptr;
                if (!button)
                    return false;
                ClickWidget(button);
                return true;
            },
            "qt_msgbox_label"};
}

// The user's pack folder points at a folder of the test's own while it lives.
class TestUserPackFolder {
public:
    explicit TestUserPackFolder(const QString& folder)
    {
        m_registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
        if (m_registry) {
            m_registry->LocalGet(QStringLiteral("Directories"), QStringLiteral("Assets"), m_previous);
            m_registry->Set(QStringLiteral("Directories"), QStringLiteral("Assets"), folder);
        }
    }
    ~TestUserPackFolder()
    {
        if (m_registry)
            m_registry->Set(QStringLiteral("Directories"), QStringLiteral("Assets"), m_previous);
    }
    TestUserPackFolder(const TestUserPackFolder&) = delete;
    TestUserPackFolder& operator=(const TestUserPackFolder&) = delete;

private:
    OCRegistry* m_registry = nullptr;
    QString m_previous;
};

} // namespace mainjob
