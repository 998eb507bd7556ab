#include "Messages.h"

#include <QTextStream>

namespace Messages {

namespace {
std::function<bool(const Shown&)> responder;
std::function<bool(const Shown&)> presenter;
QList<Shown> record;

bool present(Shown s)
{
    if (responder) {
        s.answer = responder(s);
        if (!s.question)
            s.answer = true;
        record.append(s);
        return s.answer;
    }
    if (presenter) {
        s.answer = presenter(s);
        if (!s.question)
            s.answer = true;
    } else {
        // No screen to ask on (a program without windows): the text goes to standard error and a
        // question is answered No, so nothing is done on a guess.
        QTextStream(stderr) << s.caption << ": " << s.text << Qt::endl;
        s.answer = !s.question;
    }
    record.append(s);
    if (record.size() > 200)
        record.removeFirst();
    return s.answer;
}
} // namespace

void show(const QString& text, const QString& caption, Icon icon) { present(Shown{text, caption, icon, false, true}); }

bool ask(const QString& text, const QString& caption)
{
    return present(Shown{text, caption, Icon::Question, true, false});
}

void setResponder(std::function<bool(const Shown&)> r) { responder = std::move(r); }
void clearResponder() { responder = nullptr; }
void setPresenter(std::function<bool(const Shown&)> p) { presenter = std::move(p); }
QList<Shown> shown() { return record; }
QString lastText() { return record.isEmpty() ? QString() : record.last().text; }
void clearShown() { record.clear(); }

} // namespace Messages
