#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// What the report layer throws: a design that cannot be read, a dataset or field a design names
// that does not exist, a printer that is not installed, a PDF that cannot be written. The message
// is meant for the operator; callers show it as it is.
class ReportError : public std::exception
{
public:
    explicit ReportError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A design text that does not parse: the line (1-based) and what is wrong there.
class DesignError : public ReportError
{
public:
    DesignError(int line, const QString& problem)
        : ReportError(QStringLiteral("Satır %1: %2").arg(line).arg(problem)), m_line(line), m_problem(problem)
    {
    }
    int line() const { return m_line; }
    const QString& problem() const { return m_problem; }

private:
    int m_line;
    QString m_problem;
};
