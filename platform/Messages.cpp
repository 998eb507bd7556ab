#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace Messages {

namespace {
std::function<bool(const Shown&)> responder;
QList<Shown> record;

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

bool present(Shown s)
{
    if (responder) {
        s.answer = responder(s);
        if (!s.question)
            s.answer = true;
        record.append(s);
        return s.answer;
    }
    QMessageBox box(boxIcon(s.icon), s.caption, s.text,
                    s.question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    if (s.question) {
        box.setButtonText(QMessageBox::Yes, QStringLiteral("Evet"));
        box.setButtonText(QMessageBox::No, QStringLiteral("Hayır"));
    } else {
        box.setButtonText(QMessageBox::Ok, QStringLiteral("Tamam"));
    }
    // Large enough to read and touch at arm's length.
    box.setStyleSheet(QStringLiteral("QLabel { font-size: 16pt; } QPushButton { font-size: 16pt; "
                                     "min-width: 140px; min-height: 56px; }"));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int result = box.exec();
    s.answer = !s.question || result == QMessageBox::Yes;
    record.append(s);
    if (record.size() > 200)
        record.removeFirst();
    return s.answer;
}
} // namespace

void show(const QString& text, const QString& caption, Icon icon)
{
    present(Shown{text, caption, icon, false, true});
}

bool ask(const QString& text, const QString& caption)
{
    return present(Shown{text, caption, Icon::Question, true, false});
}

void setResponder(std::function<bool(const Shown&)> r) { responder = std::move(r); }
void clearResponder() { responder = nullptr; }
QList<Shown> shown() { return record; }
QString lastText() { return record.isEmpty() ? QString() : record.last().text; }
void clearShown() { record.clear(); }

} // namespace Messages
