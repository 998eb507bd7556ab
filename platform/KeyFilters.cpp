#include "KeyFilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
const QChar Backspace = QLatin1Char('\b');
} // namespace

bool TutarTusuFiltrele(const QString& currentText, QChar key)
{
    if (key == QLatin1Char(','))
        return !currentText.isEmpty() && !currentText.contains(QLatin1Char(','));
    return isDigit(key) || key == Backspace;
}

bool RakamTusuFiltrele(QChar key) { return isDigit(key) || key == Backspace; }

KeyFilter::KeyFilter(Kind kind, QLineEdit* box) : QObject(box), m_kind(kind), m_box(box)
{
    box->installEventFilter(this);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste))
        return true;
    QChar ch;
    if (key->key() == Qt::Key_Backspace)
        ch = Backspace;
    else if (!key->text().isEmpty() && key->text().at(0).isPrint())
        ch = key->text().at(0);
    else
        return false; // arrows, Enter, Tab and the like are not characters
    const bool passes = m_kind == Kind::Amount ? TutarTusuFiltrele(m_box->text(), ch) : RakamTusuFiltrele(ch);
    return !passes;
}

void installTutarTusuFiltrele(QLineEdit* box) { new KeyFilter(KeyFilter::Kind::Amount, box); }
void installRakamTusuFiltrele(QLineEdit* box) { new KeyFilter(KeyFilter::Kind::Digits, box); }
