#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// The two key filters of the touch boxes. Backspace is the character '\b'.
//
// Amount boxes: a "," typed into an empty box is dropped; while the text has no ",", digits,
// Backspace and "," pass; once it has one, only digits and Backspace pass; any other key is dropped.
bool TutarTusuFiltrele(const QString& currentText, QChar key);
// Phone and count boxes: only Backspace and the digits 0 to 9 pass.
bool RakamTusuFiltrele(QChar key);

// The whole texts the rules let a box hold, however it was typed: amount boxes digits with at most
// one ",", phone and count boxes digits only.
bool TutarMetniGecerli(const QString& text);
bool RakamMetniGecerli(const QString& text);

// Installs the rule on a box: typed characters the rule drops never reach it, and pasting is
// refused too (it would bypass the rule). Keys without a character (arrows, Enter, Tab) pass.
// A validator holds the box to the whole-text rule as well, so whatever reaches it by another way
// (the selection pasted with the middle button, an input method, a drop) and would break the
// rule is refused as a whole: "1.5" does not become 15, "-10" does not get in.
void installTutarTusuFiltrele(QLineEdit* box);
void installRakamTusuFiltrele(QLineEdit* box);

class KeyFilter : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Amount, Digits };
    KeyFilter(Kind kind, QLineEdit* box);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kind m_kind;
    QLineEdit* m_box;
};
