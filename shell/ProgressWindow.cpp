/*
 * Wraps Qt's progress dialog in a bar that is either busy (range 0 to 0) or measured (0 to 1000);
 * setBusy and setSteps each set the range they need, so they may alternate.
 */
#include "ProgressWindow.h"

#include "Screen.h"
#include "Touch.h"

namespace {

constexpr int DesignWidth = 1024;
constexpr int Scale = 1000; // the bar counts in thousandths, whatever the steps

} // namespace

ProgressWindow::ProgressWindow(const QString& objectName, const QString& text, Modality modality, QWidget* parent)
    : QProgressDialog(text, QStringLiteral("VAZGEÇ"), 0, Scale, parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("TELVORA ZELVAK"));
    setWindowModality(modality == Modality::Modal ? Qt::ApplicationModal : Qt::NonModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    // A key for a finger, whatever the skin: the window may stand over one that has none.
    auto* stop = new TouchButton(QStringLiteral("VazgecButon"), QStringLiteral("VAZGEÇ"), this);
    stop->setStyleSheet(QStringLiteral("min-width: %1px; min-height: %2px;")
                            .arg(Screen::scaled(140, DesignWidth))
                            .arg(Screen::scaled(56, DesignWidth)));
    setCancelButton(stop);
    setMinimumWidth(Screen::scaled(420, DesignWidth));
    setValue(0);
}

void ProgressWindow::setBusy(const QString& text)
{
    setLabelText(text);
    setRange(0, 0);
}

void ProgressWindow::setSteps(qint64 done, qint64 total)
{
    if (total <= 0) {
        setRange(0, 0);
        return;
    }
    if (maximum() != Scale)
        setRange(0, Scale);
    // Clamping first keeps the value in range: 3 of 8 gives 3000 / 8 = 375, and 9 of 8 gives 1000.
    // In a modal window setValue also processes pending events, so other slots can run before it
    // returns.
    setValue(int(std::clamp<qint64>(done, 0, total) * Scale / total));
}
