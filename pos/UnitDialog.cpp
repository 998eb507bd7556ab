/*
 * Asks whether a sale's receipt should be printed, takes a sale note and reports both through the
 * signal answered(). The three answer keys go through answer(), and a window closed in another way
 * goes through closeEvent(); m_answered makes sure that only one of them sends the signal. The
 * constructor disables the till, and only the Close answer enables it here. For Print and NoPrint
 * the receiver of the signal has to do that, or the till stays locked.
 */
#include "UnitDialog.h"

#include "DataModel.h"
#include "Screen.h"
#include "Touch.h"
#include "UnitKlavye.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Laid out on a 1024-pixel screen and scaled to the one it runs on.
constexpr int DesignWidth = 1024;

} // namespace

TFormDialog::TFormDialog(QWidget* till, DataModel& model, const QString& paymentText, const QString& totalText,
                         const QString& discountText)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_till(till), m_model(model)
{
    // A top-level window: a child of the till would be disabled along with it.
    if (till)
        connect(till, &QObject::destroyed, this, [this] { delete this; });
    // The window has no parent to free it, so the connection above deletes it when the till goes.
    // With `this` as context the connection ends if the question goes first.
    setObjectName(QStringLiteral("FormDialog"));
    setWindowTitle(QStringLiteral("Yazdırmak ister misiniz?"));
    // The window deletes itself on closing, so it must be created with new, and a pointer to it is
    // not valid for long after the answer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);

    const int sw = Screen::layoutWidth();
    // Heights are scaled by the screen's width as well, which keeps the proportions of the 620 ×
    // 440 layout.
    auto s = [sw](int design) { return Touch::scaled(design, sw, DesignWidth); };
    setFixedSize(s(620), s(440));
    setStyleSheet(QStringLiteral("QWidget { font-family: Arial, 'Liberation Sans', sans-serif; }"
                                 "QLineEdit#sEdit1 { font-size: %1px; min-height: 0px; }")
                      .arg(s(22)));

    // px is the wished type size and smallestPx the floor under the shrinking. Label1 passes 24
    // and 16 design pixels and wraps a text that is still too long at 16. The others pass 1, so in
    // practice they go on shrinking to stay on one line.
    auto label = [this](const char* name, const QString& text, QRect at, int px, int smallestPx, bool bold) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(at);
        QFont f(QStringLiteral("Arial"));
        f.setBold(bold);
        // A long text shrinks the type rather than run off the window, down to a size still
        // readable from a step away; the payment lines wrap below that.
        f.setPixelSize(std::max(smallestPx, Touch::fittingPixelSize(f, text, at.width() - 6, px)));
        l->setFont(f);
        return l;
    };
    QLabel* payment = label("Label1", paymentText, QRect(s(30), s(22), s(560), s(66)), s(24), s(16), true);
    payment->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    payment->setWordWrap(true);
    label("Label3", totalText, QRect(s(30), s(94), s(560), s(36)), s(26), 1, true);
    label("Label4", discountText, QRect(s(30), s(132), s(560), s(32)), s(22), 1, false);
    QLabel* ask = label("Label5", QStringLiteral("Yazdırmak ister misiniz?"), QRect(s(30), s(172), s(560), s(44)),
                        s(30), 1, true);
    ask->setAlignment(Qt::AlignCenter);
    label("Label7", QStringLiteral("Satış Notu"), QRect(s(30), s(232), s(146), s(60)), s(22), 1, true);

    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("sEdit1"));
    m_note->setGeometry(s(180), s(232), s(310), s(60));

    const QString key = QStringLiteral("QPushButton { background: rgb(%1); color: white; border: none; "
                                       "border-radius: %2px; font-weight: bold; font-size: %3px; }"
                                       "QPushButton:disabled { background: rgb(160,160,160); }");
    auto button = [&](const char* name, const QString& caption, QRect at, const char* colour, int px) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Pressing a key leaves the focus in the note box, so typing can go on there.
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(at);
        b->setStyleSheet(key.arg(QLatin1String(colour)).arg(s(12)).arg(px));
        return b;
    };
    QPushButton* keyboard =
        button("BitBtn18", QStringLiteral("KLAVYE"), QRect(s(500), s(232), s(90), s(60)), "33,111,197", s(17));
    QPushButton* evet =
        button("BitBtn3", QStringLiteral("EVET"), QRect(s(30), s(312), s(180), s(100)), "0,164,0", s(34));
    QPushButton* hayir =
        button("BitBtn1", QStringLiteral("HAYIR"), QRect(s(220), s(312), s(180), s(100)), "33,111,197", s(34));
    QPushButton* kapat =
        button("BitBtn2", QStringLiteral("KAPAT"), QRect(s(410), s(312), s(180), s(100)), "198,40,40", s(34));
    connect(keyboard, &QPushButton::clicked, this, &TFormDialog::BitBtn18Click);
    connect(evet, &QPushButton::clicked, this, &TFormDialog::BitBtn3Click);
    connect(hayir, &QPushButton::clicked, this, &TFormDialog::BitBtn1Click);
    connect(kapat, &QPushButton::clicked, this, &TFormDialog::BitBtn2Click);

    // Needs the size set by setFixedSize() above: rect() is the window's own rectangle, and taking
    // its centre from the screen area's centre gives the top left corner.
    move(Screen::area().center() - rect().center());
    if (m_till)
        m_till->setEnabled(false);
}

QString TFormDialog::note() const { return m_note->text(); }

void TFormDialog::BitBtn3Click() { answer(Answer::Print); }

void TFormDialog::BitBtn1Click() { answer(Answer::NoPrint); }

void TFormDialog::BitBtn2Click() { answer(Answer::Close); }

void TFormDialog::BitBtn18Click()
{
    // The keyboard belongs to the till; it disables this question while it types the note.
    InputTarget target;
    target.window = this;
    // The keyboard holds this function and may call it after the question has gone; the QPointer
    // is null then and the text is dropped.
    target.text = [box = QPointer<QLineEdit>(m_note)](const QString& text) {
        if (box)
            box->setText(text);
    };
    TFormKlavye::open(m_till, m_model, QStringLiteral("DiyalogNot"), std::move(target));
}

void TFormDialog::answer(Answer a)
{
    // A second press, or one made while the receiver is still handling the first, is ignored.
    if (m_answered)
        return;
    // Set before the signal and before close(). On HAYIR, for example, answered(NoPrint, note)
    // goes out, close() runs closeEvent(), and that finds the flag set and does not send Close as
    // well.
    m_answered = true;
    // Enabled before the signal, so the receiver already finds the till usable on KAPAT.
    if (a == Answer::Close && m_till)
        m_till->setEnabled(true);
    // A receiver may destroy this window, for instance by destroying the till; the pointer is null
    // then and close() is not called on a freed object.
    const QPointer<TFormDialog> self(this);
    emit answered(a, m_note->text());
    if (self)
        close();
}

void TFormDialog::closeEvent(QCloseEvent* event)
{
    // Closed without an answer: as KAPAT, so the till is not left disabled.
    if (!m_answered) {
        m_answered = true;
        if (m_till)
            m_till->setEnabled(true);
        // The note goes along here too, so the receiver gets the same data however the window was
        // closed.
        emit answered(Answer::Close, m_note->text());
    }
    QWidget::closeEvent(event);
}

void TFormDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rounded shape depends on the window's size, so it is made anew at each resize.
    Touch::roundCorners(this, 7, 27);
}
