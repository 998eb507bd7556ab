#pragma once

#include "InputTarget.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

class DataModel;
class Dataset;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "TELVORA KLAVYE": the on-screen keyboard that types into a box of another window. The opener
// ticks one hidden mode box naming the target and registers that box as an InputTarget; every
// change of the keyboard's line is copied into the box at once, and closing hands control back
// to the target window. The keyboard knows no other window's names or headers.
class TFormKlavye : public QWidget
{
    Q_OBJECT
public:
    TFormKlavye(QWidget* owner, DataModel& model);

    // What an opener does: a new keyboard, shown across the foot of the screen, `mode` ticked
    // for `target`.
    static TFormKlavye* open(QWidget* owner, DataModel& model, const QString& mode, InputTarget target);
    static QStringList modeNames();

    // Ticks a mode box by name for `target`; ticking runs the mode's start action (disables the
    // target's window).
    void tick(const QString& mode, InputTarget target = {});
    // Left 0, the screen's full width, its bottom edge on the screen's bottom edge.
    void placeAtBottom();
    QLineEdit* line() const { return m_line; }

public slots:
    void keyClick(const QString& caption); // the 48 character keys append their caption
    void BoslukClick();
    void SilClick();
    void HarfDegistirClick(); // the case key
    void KapatClick();
    void sEdit1Change(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Key
    {
        QPushButton* button;
        QRect design; // in the 1000 × 345 design grid
        int fontPx;
    };
    QPushButton* addKey(const QString& name, const QString& caption, QRect design, int fontPx);
    QString tickedMode() const;
    void startMode(const QString& mode);
    void finishMode(const QString& mode);

    InputTarget m_target;
    Dataset* m_products = nullptr;
    Dataset* m_customers = nullptr;
    QLineEdit* m_line = nullptr;
    QPushButton* m_caseKey = nullptr;
    QList<Key> m_keys;
    QList<QPushButton*> m_letterKeys;
    QHash<QString, QCheckBox*> m_modes;
    bool m_closed = false;
};
