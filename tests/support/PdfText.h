#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

// The PDF files a printer wrote into the folder, by name.
inline QStringList pdfs(const QString& folder)
{
    QStringList out;
    for (const QString& f : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        out << QDir(folder).filePath(f);
    return out;
}

// What a reader of the PDF sees: the text pdftotext takes out of it, blanks run together.
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

inline int pdfPageCount(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(20000)) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// Page height in millimetres of the first page.
inline double pdfPageHeightMm(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(20000)) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page size:"))) {
            const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
            if (parts.size() >= 3) return parts[2].toDouble() * 25.4 / 72.0;
        }
    return -1;
}

inline double pdfPageWidthMm(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(20000)) return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page size:"))) {
            const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
            if (!parts.isEmpty()) return parts[0].toDouble() * 25.4 / 72.0;
        }
    return -1;
}
