#pragma once

#include <QList>
#include <QString>

#include <functional>

// Every message box and confirmation of the program goes through here, so tests can read the
// exact text shown and choose the button without a modal loop.
namespace Messages {

enum class Icon { None, Information, Warning, Critical, Question };

struct Shown
{
    QString text;
    QString caption;
    Icon icon = Icon::None;
    bool question = false; // Yes/No rather than a single OK
    bool answer = true;    // Yes (true) or No for a question; true for OK
};

inline const QString DefaultCaption = QStringLiteral("TELVORA");
inline const QString ConfirmText = QStringLiteral("Bu işlemi yapmak istediğinize emin misiniz?");

// A plain notice with one OK button.
void show(const QString& text, const QString& caption = DefaultCaption, Icon icon = Icon::None);
// A Yes/No question with the question icon; true for Yes.
bool ask(const QString& text, const QString& caption = DefaultCaption);
// The Overview's confirmation.
inline bool confirm() { return ask(ConfirmText); }

// Test seam: while a responder is set no box appears; each box is recorded and the responder
// chooses the button (its return value is the answer to a question).
void setResponder(std::function<bool(const Shown&)> responder);
void clearResponder();
// What shows a box while no responder is set: the window layer installs its message boxes
// (MessageBoxes::install) at start; without one the text goes to standard error.
void setPresenter(std::function<bool(const Shown&)> presenter);
QList<Shown> shown();
QString lastText();
void clearShown();

} // namespace Messages
