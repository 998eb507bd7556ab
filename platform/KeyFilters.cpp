/*
 * Restricts what a line edit can hold, at two points. An event filter judges a key press before
 * the box sees it and swallows what the rule drops; a validator then judges the whole text an edit
 * by the user would leave. The install functions create the filter as a child of the box, so
 * nobody has to keep or delete it.
 */
#include "KeyFilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {
// ASCII digits only: QChar::isDigit would let in the digits of other scripts too.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
const QChar Backspace = QLatin1Char('\b');
} // namespace

bool TutarTusuFiltrele(const QString& currentText, QChar key)
{
    // With "12" in the box a comma passes; with "12,5" it is dropped.
    if (key == QLatin1Char(','))
        return !currentText.isEmpty() && !currentText.contains(QLatin1Char(','));
    return isDigit(key) || key == Backspace;
}

bool RakamTusuFiltrele(QChar key) { return isDigit(key) || key == Backspace; }

bool TutarMetniGecerli(const QString& text)
{
    // Empty text passes, so a box can be cleared, and so does ",5", left when the 1 of "1,5" is
    // deleted.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isDigit(c) || c == QLatin1Char(','); }) &&
           text.count(QLatin1Char(',')) <= 1;
}

bool RakamMetniGecerli(const QString& text) { return std::all_of(text.begin(), text.end(), isDigit); }

namespace {
class RuleValidator : public QValidator
{
public:
    RuleValidator(KeyFilter::Kind kind, QObject* parent) : QValidator(parent), m_kind(kind) {}
    State validate(QString& input, int&) const override
    {
        const bool valid = m_kind == KeyFilter::Kind::Amount ? TutarMetniGecerli(input) : RakamMetniGecerli(input);
        return valid ? Acceptable : Invalid;
    }

private:
    KeyFilter::Kind m_kind;
};
} // namespace

KeyFilter::KeyFilter(Kind kind, QLineEdit* box) : QObject(box), m_kind(kind), m_box(box)
{
    box->installEventFilter(this);
    box->setValidator(new RuleValidator(kind, this));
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
    // Told by its key code, since the text of Backspace is a control character that isPrint()
    // turns down.
    if (key->key() == Qt::Key_Backspace)
        ch = Backspace;
    else if (!key->text().isEmpty() && key->text().at(0).isPrint())
        ch = key->text().at(0);
    else
        return false; // arrows, Enter, Tab and the like are not characters
    // The box has not handled the key yet, so its text is still the one before this character.
    const bool passes = m_kind == Kind::Amount ? TutarTusuFiltrele(m_box->text(), ch) : RakamTusuFiltrele(ch);
    return !passes;
}

void installTutarTusuFiltrele(QLineEdit* box) { new KeyFilter(KeyFilter::Kind::Amount, box); }
void installRakamTusuFiltrele(QLineEdit* box) { new KeyFilter(KeyFilter::Kind::Digits, box); }
