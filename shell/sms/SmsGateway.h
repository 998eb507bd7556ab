#pragma once

#include "Settings.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class DataModel;

// Which SMS_AYARI switch decides whether the gateway's reply is shown after a single send.
enum class SmsNotice { None, SMS_OK_UYARI, SMS_OK2_UYARI };

struct SmsResult
{
    enum class Outcome {
        NotSent, // no internet connection or no usable gateway address; the operator was told
        Replied, // the gateway answered with some HTTP status, success or not
        Failed,  // the transport failed (refused, host not found, time-out); the operator was told
    };
    Outcome outcome = Outcome::NotSent;
    int status = 0; // the reply's HTTP status code
    QString reason; // the reply's reason phrase
    QString error;  // the failure as shown to the operator

    // A failed send ends the handler that asked for it: its remaining steps do not run.
    bool failed() const { return outcome == Outcome::Failed; }
};

// What the bulk send shows while its request runs: the wait popup over the SMS settings window.
// `close` runs also when the post fails, before the failure is shown.
struct SmsWait
{
    std::function<void()> show;
    std::function<void()> close;
};

// Whether the computer has a connection, from the system's network information. Where the
// system cannot tell, it counts as connected. Sends nothing.
bool InternetBaglantisiVarMi();

// The SMS_AYARI switch `AKTIFLIK` of the current settings row: on only when it holds exactly 1.
// The senders about one order test it before they send; the client itself does not.
bool isSmsOn(const DataModel& model);

// One message to one number (request form A), with the account values of the current row of the
// main window's SMS settings dataset. Blocks until the reply or the time-out. The bulk-by-receipt
// list checks the connection once before its loop and passes checkInternet false.
SmsResult SmsGonder(const DataModel& model, const QString& telefon, const QString& mesaj, SmsNotice notice,
                    bool checkInternet = true);

// One text to many numbers joined with "," (request form B). Shows nothing about the reply.
SmsResult TopluSmsGonder(const DataModel& model, const QString& mesaj, const QString& numaralar,
                         const SmsWait& wait = {});

namespace SmsGateway {

inline constexpr const char* PathFormA = "/panel/smsgonderNNpost.php";
inline constexpr const char* PathFormB = "/panel/smsgonder1Npost.php";
inline constexpr std::chrono::milliseconds DefaultTimeout{60000};
// The whole transfer, however the bytes trickle in: a gateway sending one byte every few seconds
// never trips the no-activity time-out.
inline constexpr std::chrono::milliseconds DefaultDeadline{60000};

// The request address for a form's path under the configured base address; an invalid QUrl when
// the address is empty or not an http/https address.
QUrl endpoint(const QString& address, const char* path);

// Test seams.
void setInternetAnswer(std::optional<bool> answer); // std::nullopt: ask the system
void setTransferTimeout(std::chrono::milliseconds timeout);
void setTransferDeadline(std::chrono::milliseconds deadline);
void forgetNotices(); // the once-per-run address notice may show again

} // namespace SmsGateway
