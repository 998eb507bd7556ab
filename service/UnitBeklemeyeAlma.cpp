#include "UnitBeklemeyeAlma.h"

#include "DataModel.h"
#include "Database.h"
#include "Dataset.h"
#include "Messages.h"
#include "ServiceCounter.h"
#include "Skins.h"
#include "Touch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int DesignWidth = 1024;
const QString Park = QStringLiteral("BEKLEMEYE\\r\\nAL");
const QString Recall = QStringLiteral("BEKLEYEN\\r\\nÇEK");

const char* const ActionNames[] = {"beklemeBtn", "beklemeBtn2", "beklemeBtn3"};
const char* const AmountNames[] = {"sLabelFX4", "sLabelFX7", "sLabelFX9"};

} // namespace

QString TFormBeklemeyeAlma::slotTable(int slot) { return QStringLiteral("BeklemeHizmetTablo%1").arg(slot); }

namespace {
Dataset& slotDataset(DataModel& model, int slot)
{
    return model.dataset(slot == 1 ? QStringLiteral("tableBekleme") : QStringLiteral("tableBekleme%1").arg(slot));
}
} // namespace

bool TFormBeklemeyeAlma::occupied(DataModel& model, int slot)
{
    return model.baglanti().count(slotTable(slot)) > 0;
}

Money TFormBeklemeyeAlma::slotSum(DataModel& model, int slot)
{
    Dataset& d = slotDataset(model, slot);
    d.setFiltered(false);
    d.requery();
    Money sum;
    for (d.first(); !d.eof(); d.next())
        sum += Money::parse(d.text(QStringLiteral("Alan8"))).value_or(Money());
    return sum;
}

TFormBeklemeyeAlma::TFormBeklemeyeAlma(QWidget* mainWindow, DataModel& model, ServiceCounter* counter)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_mainWindow(mainWindow), m_model(model), m_counter(counter)
{
    // A top-level window: a child window would be disabled along with the main window.
    connect(mainWindow, &QObject::destroyed, this, [this] { delete this; });
    setObjectName(QStringLiteral("FormBeklemeyeAlma"));
    setWindowTitle(QStringLiteral("BEKLEMEYE AL/ÇEK"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int sw = screen ? screen->geometry().width() : 1024;
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    setFixedSize(s(310), s(279));
    setStyleSheet(QStringLiteral("QWidget#FormBeklemeyeAlma { background: #dfe6ee; }"
                                 "QFrame[role=\"slot\"] { background: rgb(33,111,197); border-radius: 8px; }"
                                 "QFrame[role=\"close\"] { background: rgb(198,40,40); border-radius: 8px; }"
                                 "QFrame QLabel, QFrame QPushButton { color: white; background: transparent; "
                                 "border: none; font-weight: bold; }"));

    // The counter's shown total, handed in by the opener.
    auto* total = new QLabel(this);
    total->setObjectName(QStringLiteral("Label1"));
    total->hide();

    const bool rounded = !Skins::active();
    auto tile = [&](int x, int y, const char* role) {
        auto* f = new QFrame(this);
        f->setProperty("role", role);
        f->setGeometry(s(x), s(y), s(150), s(131));
        return f;
    };
    QFont number;
    number.setPixelSize(std::max(s(40), 24));
    number.setBold(true);
    QFont action;
    action.setPixelSize(std::max(s(17), 12));
    action.setBold(true);
    QFont amount;
    amount.setPixelSize(std::max(s(15), 11));
    amount.setBold(true);
    const QPoint at[] = {{4, 4}, {156, 4}, {4, 144}};
    for (int i = 0; i < Slots; ++i) {
        QFrame* f = tile(at[i].x(), at[i].y(), "slot");
        f->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        auto* v = new QVBoxLayout(f);
        v->setContentsMargins(2, 2, 2, 2);
        v->setSpacing(0);
        auto* n = new QLabel(QString::number(i + 1), f);
        n->setObjectName(QStringLiteral("sLabelNo%1").arg(i + 1));
        n->setFont(number);
        n->setAlignment(Qt::AlignCenter);
        auto* a = new QPushButton(Touch::caption(occupied(model, i + 1) ? Recall : Park), f);
        a->setObjectName(QString::fromLatin1(ActionNames[i]));
        a->setFont(action);
        a->setFocusPolicy(Qt::NoFocus);
        a->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* m = new QLabel(f);
        m->setObjectName(QString::fromLatin1(AmountNames[i]));
        m->setFont(amount);
        m->setAlignment(Qt::AlignCenter);
        v->addWidget(n);
        v->addWidget(a, 1);
        v->addWidget(m);
        for (QLabel* l : {n, m}) {
            l->setProperty("slot", i + 1);
            l->installEventFilter(this);
        }
        connect(a, &QPushButton::clicked, this, [this, i] { slotClick(i + 1); });
        if (rounded)
            Touch::roundCorners(f, 7, 27);
    }
    QFrame* c = tile(156, 144, "close");
    auto* cv = new QVBoxLayout(c);
    cv->setContentsMargins(2, 2, 2, 2);
    auto* close = new QPushButton(QStringLiteral("KAPAT"), c);
    close->setObjectName(QStringLiteral("BitBtn1"));
    QFont big = action;
    big.setPixelSize(std::max(s(26), 16));
    close->setFont(big);
    close->setFocusPolicy(Qt::NoFocus);
    close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cv->addWidget(close);
    connect(close, &QPushButton::clicked, this, &TFormBeklemeyeAlma::BitBtn1Click);
    if (rounded)
        Touch::roundCorners(c, 7, 27);

    if (screen)
        move(screen->geometry().center() - rect().center());
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
}

QPushButton* TFormBeklemeyeAlma::actionLabel(int slot) const
{
    return findChild<QPushButton*>(QString::fromLatin1(ActionNames[slot - 1]));
}

bool TFormBeklemeyeAlma::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched->property("slot").isValid()) {
        slotClick(watched->property("slot").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormBeklemeyeAlma::beklemeBtnClick() { slotClick(1); }
void TFormBeklemeyeAlma::beklemeBtn2Click() { slotClick(2); }
void TFormBeklemeyeAlma::beklemeBtn3Click() { slotClick(3); }

void TFormBeklemeyeAlma::slotClick(int slot)
{
    if (actionLabel(slot)->text() == Touch::caption(Recall))
        recall(slot);
    else
        park(slot);
}

void TFormBeklemeyeAlma::park(int slot)
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    lines.requery();
    if (lines.isEmpty())
        return;
    const QString name = m_mainWindow->findChild<QComboBox*>(QStringLiteral("comboMusteriAdi"))->currentText();
    const QString phone = m_mainWindow->findChild<QLineEdit*>(QStringLiteral("Edit5"))->text();
    const QString crop = m_mainWindow->findChild<QLineEdit*>(QStringLiteral("Edit6"))->text();
    Dataset& parked = slotDataset(m_model, slot);
    parked.setFiltered(false);
    {
        Transaction t(m_model.baglanti());
        for (lines.first(); !lines.eof(); lines.next()) {
            // Numbers go in as plain decimal text ("12,5"), whatever the machine's locale.
            const QString id = QString::number(lines.integer(QStringLiteral("islemID"))); // "0" when none
            const QList<QPair<const char*, QString>> values{
                {"Alan1", id},
                {"Alan2", name},
                {"Alan3", id},
                {"Alan4", lines.text(QStringLiteral("IslemAdi"))},
                {"Alan5", lines.money(QStringLiteral("miktar")).toPlainText()},
                {"Alan6", phone},
                {"Alan7", lines.money(QStringLiteral("fiyat")).toPlainText()},
                {"Alan8", lines.money(QStringLiteral("tutar")).toPlainText()},
                {"Alan9", crop}};
            parked.append();
            for (const auto& [column, value] : values)
                parked.setValue(QString::fromLatin1(column), value);
            parked.post();
        }
        t.commit();
    }
    actionLabel(slot)->setText(Touch::caption(Recall));
    if (auto* opener = m_mainWindow->findChild<QPushButton*>(QStringLiteral("Button31")))
        opener->setText(Touch::caption(Recall));
    m_counter->Button29Click();
    close();
}

void TFormBeklemeyeAlma::recall(int slot)
{
    Dataset& lines = m_model.dataset(QStringLiteral("tablegeciciuretimhizmet"));
    lines.requery();
    // Lines composed since the park would be lost: the operator confirms first.
    if (!lines.isEmpty() && !Messages::confirm())
        return;
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    Dataset& parked = slotDataset(m_model, slot);
    parked.setFiltered(false);
    parked.requery();
    QString name, phone, crop;
    Money quantity;
    const bool any = !parked.isEmpty();
    {
        Transaction t(m_model.baglanti());
        lines.removeAll();
        for (parked.first(); !parked.eof(); parked.next()) {
            auto money = [&parked](const char* column) {
                return Money::parse(parked.text(QString::fromLatin1(column))).value_or(Money());
            };
            const Money miktar = money("Alan5");
            lines.append();
            lines.setValue(QStringLiteral("islemID"), parked.text(QStringLiteral("Alan1")).toLongLong());
            lines.setValue(QStringLiteral("islemID"), parked.text(QStringLiteral("Alan3")).toLongLong());
            lines.setValue(QStringLiteral("IslemAdi"), parked.text(QStringLiteral("Alan4")));
            lines.setValue(QStringLiteral("miktar"), QVariant::fromValue(miktar));
            lines.setValue(QStringLiteral("fiyat"), QVariant::fromValue(money("Alan7")));
            lines.setValue(QStringLiteral("tutar"), QVariant::fromValue(money("Alan8")));
            lines.post();
            quantity += miktar;
            name = parked.text(QStringLiteral("Alan2"));
            phone = parked.text(QStringLiteral("Alan6"));
            crop = parked.text(QStringLiteral("Alan9"));
        }
        parked.removeAll();
        t.commit();
    }
    if (any) {
        auto* nameBox = m_mainWindow->findChild<QComboBox*>(QStringLiteral("comboMusteriAdi"));
        auto* phoneBox = m_mainWindow->findChild<QLineEdit*>(QStringLiteral("Edit5"));
        auto* cropBox = m_mainWindow->findChild<QLineEdit*>(QStringLiteral("Edit6"));
        if (nameBox->currentText().isEmpty())
            nameBox->setEditText(name);
        if (phoneBox->text().isEmpty())
            phoneBox->setText(phone);
        cropBox->setText(crop);
        // Every recalled line counts against the crop. A crop text that is no number keeps what
        // the box's own change handling showed.
        if (const auto kg = Money::parse(cropBox->text()))
            m_mainWindow->findChild<QLabel*>(QStringLiteral("kalanMiktar"))->setText((*kg - quantity).toText());
    }
    m_counter->beklemeyeAlClick();
    actionLabel(slot)->setText(Touch::caption(Park));
    close();
}

void TFormBeklemeyeAlma::BitBtn1Click() { close(); }

void TFormBeklemeyeAlma::closeEvent(QCloseEvent* event)
{
    bool any = false;
    for (int slot = 1; slot <= Slots; ++slot)
        any = any || occupied(m_model, slot);
    if (!any)
        if (auto* opener = m_mainWindow->findChild<QPushButton*>(QStringLiteral("Button31")))
            opener->setText(Touch::caption(QStringLiteral("MÜŞTERİ\\r\\nBEKLET")));
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    event->accept();
}
