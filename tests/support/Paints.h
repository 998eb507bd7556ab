#pragma once

#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// Counts the paints of what it watches while it watches, each widget by itself and by its object
// name: a widget drawn again for one change is work the operator waits for. Watching the
// application counts every widget's.
class Paints : public QObject
{
public:
    explicit Paints(QObject* watched) { watch(watched); }
    template <class T> explicit Paints(const QList<T*>& watched)
    {
        for (T* w : watched)
            watch(w);
    }
    ~Paints() override { stop(); }
    Paints(const Paints&) = delete;
    Paints& operator=(const Paints&) = delete;

    // The counts stay; what is painted from now on is not counted.
    void stop()
    {
        for (const QPointer<QObject>& w : m_watched)
            if (w)
                w->removeEventFilter(this);
        m_watched.clear();
    }
    int of(const QObject* watched) const { return m_count.value(watched); }
    int named(const QString& name) const { return m_named.value(name); }
    void clear()
    {
        m_count.clear();
        m_named.clear();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_count[watched];
            ++m_named[watched->objectName()];
        }
        return false;
    }

private:
    void watch(QObject* w)
    {
        w->installEventFilter(this);
        m_watched.append(w);
    }

    QList<QPointer<QObject>> m_watched;
    QHash<const QObject*, int> m_count;
    QHash<QString, int> m_named;
};
