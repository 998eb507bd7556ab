#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

class DataModel;

// A window of its own over the main window, which it disables while it is open. It is a
// top-level tool window, not a child: as a child it would be disabled along with the main
// window. It is freed when it closes or when the main window goes.
class OwnedWindow : public QWidget
{
    Q_OBJECT
public slots:
    // Enables the main window again, once; a window with more to do on closing adds it after
    // `releaseMain()`.
    virtual void FormClose();

protected:
    OwnedWindow(QWidget* mainWindow, DataModel& model, const QString& objectName, const QString& title);

    void closeEvent(QCloseEvent* event) override;

    // Disables the main window while this one is open.
    void holdMain();
    // Enables the main window again; false when that was done already.
    bool releaseMain();

    DataModel& m_model;
    QPointer<QWidget> m_main;

private:
    bool m_released = false;
};

// An owned window kept as its class's one instance: `create` makes a new one (not yet shown)
// and `instance` finds it while it lives.
template <typename W> class SoleOwnedWindow : public OwnedWindow
{
public:
    static W* create(QWidget* mainWindow, DataModel& model)
    {
        s_current = new W(mainWindow, model);
        return s_current;
    }
    static W* instance() { return s_current; }

protected:
    using OwnedWindow::OwnedWindow;

private:
    static inline QPointer<W> s_current;
};
