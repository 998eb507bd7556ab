#include "Unit1.h"

#include "BrowserSettings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedLayout>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("TELVORA"));
    setFont(QFont(QStringLiteral("Segoe UI"), 9));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    resize(622, 433);

    EdgeBrowser1 = new QWebEngineView(this);
    EdgeBrowser1->setObjectName(QStringLiteral("EdgeBrowser1"));

    labelHata = new QLabel(this);
    labelHata->setObjectName(QStringLiteral("labelHata"));
    // The address comes from outside: never read it as markup.
    labelHata->setTextFormat(Qt::PlainText);
    labelHata->setAlignment(Qt::AlignCenter);
    labelHata->setWordWrap(true);
    labelHata->setMargin(24);
    // Read at arm's length on a touch screen.
    QFont messageFont = labelHata->font();
    messageFont.setPointSize(20);
    labelHata->setFont(messageFont);
    labelHata->setTextInteractionFlags(Qt::TextSelectableByMouse);

    pages = new QStackedLayout(this);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(EdgeBrowser1);
    pages->addWidget(labelHata);

    connect(EdgeBrowser1->page(), &QWebEnginePage::loadingChanged, this, &TForm1::loadingChanged);
    connect(EdgeBrowser1->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status == QWebEnginePage::NormalTerminationStatus)
                    return;
                pageProcessGone = true;
                showMessage(tr("Sayfayı gösteren tarayıcı işlemi beklenmedik biçimde sona erdi.\n"
                               "Pencereyi kapatıp programı yeniden başlatın."));
            });

    // Without a window manager the maximized state means nothing, so the window also covers the
    // work area itself.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    FormCreate();
}

void TForm1::FormCreate()
{
    const QString stored = BrowserSettings::storedAddress();
    open(stored.isEmpty() ? BrowserSettings::homePage() : stored);
}

void TForm1::FormClose()
{
    if (!BrowserSettings::clearStoredAddress())
        qWarning("TarayiciUrl could not be emptied: the settings file is not writable");
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TForm1::open(const QString& address)
{
    // The address is taken as written. One the engine cannot navigate to would leave a blank
    // page, so it is refused here with a message.
    // Only web pages and local files are opened: a script address or one of megabytes leaves the
    // engine with nothing to show, as blank as a wrong address.
    constexpr qsizetype LongestAddress = 8192;
    // A refused address is named by its beginning: one unbroken word wider than the screen
    // would be cut off anyway.
    const QString shown = address.size() > 50 ? address.left(50) + QStringLiteral("…") : address;
    if (address.size() > LongestAddress) {
        showMessage(pageMissing(shown, tr("Geçersiz adres")));
        return;
    }
    const QUrl url(address);
    if (!url.isValid() || url.isRelative()) {
        showMessage(pageMissing(address, tr("Adres geçerli değil.")));
        return;
    }
    const QString scheme = url.scheme();
    const bool builtInHome = url == QUrl(QStringLiteral("about:blank"));
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("file") &&
        !builtInHome) {
        showMessage(pageMissing(shown, tr("Geçersiz adres")));
        return;
    }
    showBrowser();
    EdgeBrowser1->load(url);
}

void TForm1::loadingChanged(const QWebEngineLoadingInfo& info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus: pageProcessGone = false; break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // The end of a load can be reported after its page process has died; that page is gone.
        if (!pageProcessGone)
            showBrowser();
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // A server's own error page (an HTTP 404 with a body) is still a page and stays in view;
        // only where the engine has nothing of the site to show does the message take its place.
        if (info.isErrorPage())
            showMessage(
                pageMissing(info.url().toString(), info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                                       ? QStringLiteral("HTTP %1").arg(info.errorCode())
                                                       : info.errorString()));
        break;
    default: break;
    }
}

QString TForm1::pageMissing(const QString& address, const QString& reason)
{
    return tr("Sayfa açılamadı:\n%1\n\n%2").arg(address, reason);
}

void TForm1::showMessage(const QString& text)
{
    labelHata->setText(text);
    pages->setCurrentWidget(labelHata);
}

void TForm1::showBrowser() { pages->setCurrentWidget(EdgeBrowser1); }
