#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// What the data layer throws: a refused write, a bad conversion, a file that cannot be used.
// The message is meant for the operator; windows show it as it is.
class DataError : public std::exception
{
public:
    explicit DataError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A fault of the storage itself rather than of what was asked of it: the database busy with another
// program or damaged, the settings not saved. Its message is whole as it stands and tells the
// operator what still holds and what to do.
class StorageFault : public DataError
{
public:
    using DataError::DataError;
};

// A database file that another running program holds (see FileHold): nothing of it was read or
// written.
class FileInUse : public DataError
{
public:
    explicit FileInUse(const QString& path)
        : DataError(QStringLiteral("Veritabanı dosyasını çalışan başka bir program kullanıyor: %1").arg(path))
    {
    }
};

// A figure the program shows (a day's expenses, a period's sales) whose sum leaves 64 bits: the
// rows are whole, only the sum cannot be shown. `figure` names it where the window knows it.
class SumTooLarge : public DataError
{
public:
    explicit SumTooLarge(const QString& figure = QString())
        : DataError(figure.isEmpty() ? QStringLiteral("Toplam gösterilemeyecek kadar büyük.")
                                     : QStringLiteral("%1 gösterilemeyecek kadar büyük.").arg(figure))
    {
    }
};
