#pragma once
// CUpdateProduct: asks the update service whether a newer version of the program exists. The service's address
// comes from the settings ("Misc" "AutoUpdate Address", the user's store before the installation's); an empty
// address means no check. Only https is used (plain http to the loopback interface alone, where nothing can sit
// between the two ends). The request runs asynchronously on the thread that made the client; the answer is read
// into at most kMaxAnswerBytes and parsed strictly, and any failure counts as "no update". The client never
// downloads or runs anything: it only reports a newer version and the address of its page.
//
// The answer is one JSON object with exactly two strings: "version" (one to four dot-separated numbers of at
// most five digits) and "page" (an https address).
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class OCRegistry;
class QNetworkAccessManager;
class OCAsyncHttpSocket;

// What a finished check found.
struct CUpdateCheckResult {
    enum class Outcome {
        NewerVersion,   // version and page are set
        UpToDate,
        Failed,         // no answer, a refused answer or one that does not parse
    };
    Outcome outcome = Outcome::Failed;
    QString version;
    QUrl page;
};

// The user's settings for automatic checks.
struct CUpdatePreferences {
    int intervalDays = 7;
    bool enabled = true;
};

class CUpdateProduct {
public:
    static constexpr qint64 kMaxAnswerBytes = 4096;

    // Why a check did or did not start.
    enum class Start {
        Started,
        Disabled,      // automatic checks are off
        NotDue,        // the last automatic check is younger than the interval
        NoAddress,     // no service address is set
        BadAddress,    // the address is not https (or http to the loopback interface)
        Busy,          // a check of this client is still under way
    };

    using Completion = std::function<void(const CUpdateCheckResult&)>;

    // userSettings keeps the time of the last automatic check; installValues may hold the address. Either may
    // be null. product and version are what the service is told.
    CUpdateProduct(OCRegistry* installValues, OCRegistry* userSettings, QString product, QString version,
                   QString productGuid, CUpdatePreferences preferences);
    ~CUpdateProduct();
    CUpdateProduct(const CUpdateProduct&) = delete;
    CUpdateProduct& operator=(const CUpdateProduct&) = delete;

    // Checks when automatic checks are on and due, noting the time of this check first. done is called once,
    // later, on this thread, only when the check started.
    Start AutomaticCheck(Completion done);
    // Checks whatever the interval and the enabled setting say.
    Start ManualCheck(Completion done);
    bool IsBusy() const;

    // Parsing and comparing (public for their callers and tests)
    // The answer's offer, or none when the answer is not exactly the expected object.
    static std::optional<CUpdateCheckResult> ParseAnswer(const QByteArray& answer);
    // The numbers of a version text ("2.1.0.5"); none unless one to four numbers of at most five digits.
    static std::optional<QList<int>> ParseVersion(const QString& text);
    // Whether candidate is newer than current; false when either does not parse.
    static bool IsNewer(const QString& candidate, const QString& current);
    // Whether the client would talk to url.
    static bool IsAllowedAddress(const QUrl& url);

    // Settings names
    static QString SettingsSection();        // "Misc"
    static QString AddressValueName();       // "AutoUpdate Address"
    static QString LastCheckValueName();     // "AutoUpdate Last Check"

private:
    Start begin(Completion done);
    QString address() const;
    void finish(bool ok, const QByteArray& body);

    OCRegistry* m_installValues;
    OCRegistry* m_userSettings;
    QString m_product;
    QString m_version;
    QString m_productGuid;
    CUpdatePreferences m_preferences;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<OCAsyncHttpSocket> m_socket;
    Completion m_done;
};
