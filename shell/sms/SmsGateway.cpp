#include "SmsGateway.h"

#include "DataModel.h"
#include "Messages.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace {

const QString NoInternetText =
    QStringLiteral("İnternet Bağlantınız olmadığı için SMS gönderme işleminizi gerçekleştiremiyoruz.");

std::optional<bool> internetAnswer;
std::chrono::milliseconds transferTimeout = SmsGateway::DefaultTimeout;
std::chrono::milliseconds transferDeadline = SmsGateway::DefaultDeadline;
std::optional<QString> addressToldAbout;

Dataset& smsAyari(const DataModel& model) { return model.dataset(QStringLiteral("tableSMSAYARI")); }

bool switchOn(Dataset& row, const char* column) { return row.integer(QString::fromLatin1(column)) == 1; }

// Character data: only these three are written as entities, as the gateway expects.
QString xmlText(const QString& value)
{
    QString s = value;
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return s;
}

struct Account
{
    QString kno, kulad, sifre, gonderen;
};

Account account(const DataModel& model)
{
    Dataset& row = smsAyari(model);
    return {xmlText(row.text(QStringLiteral("API_KUL_NO"))), xmlText(row.text(QStringLiteral("API_KUL_ADI"))),
            xmlText(row.text(QStringLiteral("API_SIFRE"))), xmlText(row.text(QStringLiteral("ORGINATOR")))};
}

QByteArray formA(const Account& a, const QString& telefon, const QString& mesaj)
{
    return (QLatin1String("<sms><kno>") + a.kno + QLatin1String("</kno><kulad>") + a.kulad +
            QLatin1String("</kulad><sifre>") + a.sifre + QLatin1String("</sifre><gonderen>") + a.gonderen +
            QLatin1String("</gonderen><telmesajlar><telmesaj><tel>") + xmlText(telefon) +
            QLatin1String("</tel><mesaj>") + xmlText(mesaj) +
            QLatin1String("</mesaj></telmesaj></telmesajlar><tur>Turkce</tur></sms>"))
        .toUtf8();
}

// The blanks after the closing tags are part of the form.
QByteArray formB(const Account& a, const QString& mesaj, const QString& numaralar)
{
    return (QLatin1String("<sms><kno>") + a.kno + QLatin1String("</kno> <kulad>") + a.kulad +
            QLatin1String("</kulad> <sifre>") + a.sifre + QLatin1String("</sifre> <tur>Turkce</tur> <gonderen>") +
            a.gonderen + QLatin1String("</gonderen> <mesaj>") + xmlText(mesaj) +
            QLatin1String("</mesaj>  <numaralar>") + xmlText(numaralar) + QLatin1String("</numaralar>  </sms> "))
        .toUtf8();
}

// The request address, or the operator is told which setting to fill: once per run for the same
// unusable value, and again after an address has worked.
std::optional<QUrl> gatewayUrl(const char* path)
{
    const QString address = Settings::read(Ayar::SmsAdresi).trimmed();
    const QUrl url = SmsGateway::endpoint(address, path);
    if (url.isValid()) {
        addressToldAbout.reset();
        return url;
    }
    if (addressToldAbout != address) {
        addressToldAbout = address;
        const QString file = Settings::filePath(Ayar::SmsAdresi.key);
        Messages::show(address.isEmpty()
                           ? QStringLiteral("SMS gönderilemedi: SMS sağlayıcısının adresi girilmemiş. Adresi %1 "
                                            "dosyasına SmsAdresi değeri olarak yazınız.")
                                 .arg(file)
                           : QStringLiteral("SMS gönderilemedi: %1 dosyasındaki SmsAdresi değeri geçerli bir http "
                                            "ya da https adresi değil.")
                                 .arg(file));
    }
    return std::nullopt;
}

// Qt hands the reason phrase over read as Latin-1; a Turkish gateway may well write it in UTF-8,
// which is then shown as such.
QString reasonPhrase(const QVariant& attribute)
{
    const QByteArray raw =
        attribute.typeId() == QMetaType::QString ? attribute.toString().toLatin1() : attribute.toByteArray();
    const QString utf8 = QString::fromUtf8(raw);
    return utf8.toUtf8() == raw ? utf8 : QString::fromLatin1(raw);
}

// One client for this one request, released with it. The local loop holds user input back until
// the reply or the time-out, as a blocked thread would: the window that asked is not re-entered.
SmsResult post(const QUrl& url, const QByteArray& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/xml"));
    // A redirect would carry the account to a host nobody configured: its status is the answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt has one inactivity time-out for connecting, sending and receiving.
    request.setTransferTimeout(int(std::max<qint64>(1, transferTimeout.count())));

    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    if (!reply->isFinished()) {
        // The loop keeps painting and timers going; the deadline ends a transfer that trickles.
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
        deadline.start(std::max<qint64>(1, transferDeadline.count()));
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    SmsResult result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        // Any status is an answer; an error status is for the notice, not a failure.
        result.outcome = SmsResult::Outcome::Replied;
        result.status = status.toInt();
        result.reason = reasonPhrase(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute));
        return result;
    }
    result.outcome = SmsResult::Outcome::Failed;
    // The texts name the failure only; the request body (with the password) never goes into them.
    const auto code = reply->error();
    result.error = (code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError)
                       ? QStringLiteral("SMS gönderilemedi: SMS sağlayıcısından zamanında yanıt gelmedi.")
                       : QStringLiteral("SMS gönderilemedi: ") + reply->errorString();
    return result;
}

SmsResult notSent() { return SmsResult{}; }

} // namespace

bool InternetBaglantisiVarMi()
{
    if (internetAnswer)
        return *internetAnswer;
    static const bool loaded = QNetworkInformation::loadDefaultBackend();
    const QNetworkInformation* info = loaded ? QNetworkInformation::instance() : nullptr;
    if (!info)
        return true;
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local: return false;
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online: break;
    }
    return true;
}

bool isSmsOn(const DataModel& model) { return switchOn(smsAyari(model), "AKTIFLIK"); }

SmsResult SmsGonder(const DataModel& model, const QString& telefon, const QString& mesaj, SmsNotice notice,
                    bool checkInternet)
{
    if (checkInternet && !InternetBaglantisiVarMi()) {
        Messages::show(NoInternetText);
        return notSent();
    }
    const std::optional<QUrl> url = gatewayUrl(SmsGateway::PathFormA);
    if (!url)
        return notSent();

    SmsResult result = post(*url, formA(account(model), telefon, mesaj));
    if (result.failed()) {
        Messages::show(result.error, Messages::DefaultCaption, Messages::Icon::Critical);
        return result;
    }
    const char* column = notice == SmsNotice::SMS_OK_UYARI    ? "SMS_OK_UYARI"
                         : notice == SmsNotice::SMS_OK2_UYARI ? "SMS_OK2_UYARI"
                                                              : nullptr;
    if (column && switchOn(smsAyari(model), column))
        Messages::show(QStringLiteral("SMS : ") + result.reason + QLatin1Char(' ') + QString::number(result.status));
    return result;
}

SmsResult TopluSmsGonder(const DataModel& model, const QString& mesaj, const QString& numaralar, const SmsWait& wait)
{
    if (!InternetBaglantisiVarMi()) {
        Messages::show(NoInternetText);
        return notSent();
    }
    const std::optional<QUrl> url = gatewayUrl(SmsGateway::PathFormB);
    if (!url)
        return notSent();

    if (wait.show)
        wait.show();
    SmsResult result = post(*url, formB(account(model), mesaj, numaralar));
    if (wait.close)
        wait.close();
    if (result.failed())
        Messages::show(result.error, Messages::DefaultCaption, Messages::Icon::Critical);
    return result;
}

namespace SmsGateway {

QUrl endpoint(const QString& address, const char* path)
{
    QString text = address.trimmed();
    if (text.isEmpty())
        return {};
    // The gateway speaks plain http; an address that names its scheme keeps it.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QLatin1String(path));
    url.setFragment(QString());
    return url;
}

void setInternetAnswer(std::optional<bool> answer) { internetAnswer = answer; }
void setTransferTimeout(std::chrono::milliseconds timeout) { transferTimeout = timeout; }
void setTransferDeadline(std::chrono::milliseconds deadline) { transferDeadline = deadline; }
void forgetNotices() { addressToldAbout.reset(); }

} // namespace SmsGateway
