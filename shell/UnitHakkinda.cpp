/*
 * Shows a thank-you frame, three link tiles and a close key, and turns a touch on them into a
 * started program or an opened web address. The constructor opens a one-row dataset of links when
 * a data model is at hand. A button's click and the event filter on panels and pictures both end
 * in the same click methods, which fetch their target through link(); the frame's address comes
 * from the settings instead. Closing emits `closed` and hides the window, so the same object can
 * be shown again with its dataset still open.
 */
#include "UnitHakkinda.h"

#include "DataModel.h"
#include "Desktop.h"
#include "ModelOwner.h"
#include "Screen.h"
#include "Settings.h"
#include "Touch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

TFormHakkinda::TFormHakkinda(ModelOwner* opener) : QWidget(nullptr), m_model(opener ? &opener->model() : nullptr)
{
    setUpToolWindow(this, QStringLiteral("FormHakkinda"), QStringLiteral("TELVORA"));
    const int w = Screen::layoutWidth();

    // The links row, read through a list of the window's own.
    if (m_model) {
        m_links = new Dataset(m_model->baglanti(), QStringLiteral("PLUBASLIKTUSLARI"), this);
        // Restricts the list to row no 1, so link() can read a column without first moving to a
        // row.
        m_links->setBaseFilter(Filter().eq(QStringLiteral("no"), 1));
        m_links->open();
    }

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 16, 16, 16);
    root->setSpacing(14);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("sGroupBox1"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setCursor(Qt::PointingHandCursor);
    // The filter sits on the frame alone. The two labels inside it do not handle a mouse release,
    // so Qt passes it up to the frame and a touch on the icon or the text counts too.
    frame->installEventFilter(this);
    auto* frameRow = new QHBoxLayout(frame);
    auto* icon = new QLabel(frame);
    icon->setPixmap(QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64)
                                                        : QApplication::windowIcon().pixmap(64, 64));
    auto* thanks = new QLabel(QStringLiteral("Bizi tercih ettiğiniz için teşekkürler..."), frame);
    thanks->setObjectName(QStringLiteral("labelTesekkur"));
    thanks->setProperty("role", "banner");
    frameRow->addWidget(icon);
    frameRow->addWidget(thanks, 1);
    root->addWidget(frame);

    // Each tile reacts to a touch on its panel, its button and its picture alike.
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    // The first field becomes the `tileSlot` property that eventFilter() compares by text. A tile
    // added here without a branch there would answer on its button but not on its panel or
    // picture.
    const QList<std::tuple<QString, QString, QStyle::StandardPixmap, void (TFormHakkinda::*)()>> tileDefs{
        {"UzaktanBaglanti", "UZAKTAN\\r\\nBAĞLANTI", QStyle::SP_DesktopIcon, &TFormHakkinda::UzaktanBaglantiClick},
        {"Whatsapp", "WHATSAPP\\r\\nİLETİŞİM", QStyle::SP_MessageBoxInformation, &TFormHakkinda::WhatsappClick},
        {"Yorum", "BİZE YORUM\\r\\nYAPIN", QStyle::SP_DialogYesButton, &TFormHakkinda::YorumClick}};
    const int tileWidth = Touch::scaled(190, w, 1024);
    for (const auto& [name, caption, pixmap, slot] : tileDefs) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("panel") + name);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setProperty("tileSlot", name);
        panel->installEventFilter(this);
        auto* col = new QVBoxLayout(panel);
        auto* picture = new QLabel(panel);
        picture->setObjectName(QStringLiteral("resim") + name);
        picture->setPixmap(style()->standardIcon(pixmap).pixmap(48, 48));
        picture->setAlignment(Qt::AlignCenter);
        // One height for every picture, whatever size the style's icon comes in: the three keys
        // under them stand level and alike.
        picture->setFixedHeight(48);
        picture->setProperty("tileSlot", name);
        picture->installEventFilter(this);
        auto* button = new TouchButton(QStringLiteral("btn") + name, caption, panel);
        button->setMinimumSize(tileWidth, Touch::scaled(70, w, 1024));
        col->addWidget(picture);
        col->addWidget(button);
        connect(button, &QPushButton::clicked, this, slot);
        tiles->addWidget(panel);
    }
    root->addLayout(tiles);

    auto* tamam = new TouchButton(QStringLiteral("btnTamam"), QStringLiteral("TAMAM"), this);
    tamam->setMinimumHeight(Touch::scaled(60, w, 1024));
    connect(tamam, &QPushButton::clicked, this, &TFormHakkinda::TamamClick);
    root->addWidget(tamam);

    adjustSize();
    // Must follow adjustSize(), as rect() has to hold the final size. A 600 × 400 box on a 1024 ×
    // 768 area at 0,0 gives (511,383) - (299,199), so its corner goes to (212,184).
    move(Screen::area().center() - rect().center());
}

// Acts on the release, as a button's click does. Returning true ends the event at the picture;
// passed on, it would climb to the panel, which carries the same `tileSlot`, and one touch would
// run the slot twice.
bool TFormHakkinda::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const QString tile = watched->property("tileSlot").toString();
        if (tile == QLatin1String("UzaktanBaglanti"))
            UzaktanBaglantiClick();
        else if (tile == QLatin1String("Whatsapp"))
            WhatsappClick();
        else if (tile == QLatin1String("Yorum"))
            YorumClick();
        else if (watched->objectName() == QLatin1String("sGroupBox1"))
            CerceveClick();
        else
            return QWidget::eventFilter(watched, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString TFormHakkinda::link(const QString& column) const
{
    // Without a model at construction there is no dataset, and a model destroyed later clears the
    // QPointer. Either way the result is an empty string, which UzaktanBaglantiClick() drops
    // because it is not an absolute path.
    if (!m_model || !m_links)
        return QString();
    return m_links->text(column).trimmed();
}

// Only an existing executable file named by its absolute path is started: a bare or relative
// name would run whatever lies in the working folder. A link that cannot be opened is passed over.
void TFormHakkinda::UzaktanBaglantiClick()
{
    const QString program = link(QStringLiteral("ANYDESK_KONUM"));
    if (QDir::isAbsolutePath(program))
        Desktop::startProgram(program);
}
void TFormHakkinda::WhatsappClick() { Desktop::openWebLink(link(QStringLiteral("WHATSAPP_ILETISIM"))); }
void TFormHakkinda::YorumClick() { Desktop::openWebLink(link(QStringLiteral("GOOGLE_DEGERLENDIR"))); }
void TFormHakkinda::CerceveClick() { Desktop::openWebLink(Settings::read(Ayar::HakkindaWebAdresi)); }

void TFormHakkinda::TamamClick() { close(); }

void TFormHakkinda::closeEvent(QCloseEvent* event)
{
    // Hidden, not freed: the main window lets it go.
    emit closed();
    // Ignoring the event makes Qt leave the window as it is, hence the explicit hide(). `closed`
    // goes out first, while the box is still visible, and once per close request.
    event->ignore();
    hide();
}
