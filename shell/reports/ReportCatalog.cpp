/*
 * Supplies report design texts and turns them into rendered reports. prepare() tries the named
 * design file first: it reads the text, parses it and renders it over the datasets that
 * reportData() looks up by name, and on a ReportError it falls through to the built-in design
 * located by builtInPath(). designSource() makes the same file-or-built-in choice but hands back
 * the text without parsing it. A process-wide set of file paths remembers which files the operator
 * has been told about, so repeated prints with a bad file do not repeat the message.
 */
#include "ReportCatalog.h"

#include "DataModel.h"
#include "Messages.h"
#include "ReportError.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace Reports {

namespace {

QSet<QString>& noticed()
{
    static QSet<QString> files;
    return files;
}

// The key is the file, not the text: a second, different problem with the same file stays silent
// until prepare() or forgetNotices() takes the path out of the set.
void tellOnce(const QString& file, const QString& text)
{
    if (noticed().contains(file))
        return;
    noticed().insert(file);
    Messages::show(text, Messages::DefaultCaption, Messages::Icon::Warning);
}

QString readFile(const QString& path, bool& found)
{
    // An unreadable file and an empty one both give an empty string; only `found` tells them
    // apart.
    QFile f(path);
    found = f.open(QIODevice::ReadOnly);
    return found ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

QList<Component> builtInComponents()
{
    static const QList<Component> all{{UretimHizmetFormu, QStringLiteral("Üretim hizmet fişi")},
                                      {Barkod, QStringLiteral("Barkod etiketi")},
                                      {StokRaporu, QStringLiteral("Stok envanter raporu")},
                                      {MusterilerRaporu, QStringLiteral("Müşteriler raporu")},
                                      {SiparislerRaporu, QStringLiteral("Siparişler raporu")},
                                      {ReportFisim, QStringLiteral("POS - hızlı satış fişi")}};
    // The list is filtered on every call, so a component without an embedded design is not
    // offered.
    QList<Component> present;
    for (const Component& c : all)
        if (hasBuiltInDesign(c.name))
            present << c;
    return present;
}

namespace {

QString builtInPath(const DesignKey& key)
{
    // For window "TformUrunSatisIptali" and component "frxSonFis" this tries
    // ":/reports/TformUrunSatisIptali/frxSonFis.tzr", then settles for ":/reports/frxSonFis.tzr".
    // The fallback is returned unchecked, so callers must still test that it exists or that its
    // text is not empty.
    if (!key.window.isEmpty()) {
        const QString own = QStringLiteral(":/reports/%1/%2%3").arg(key.window, key.component, DesignSuffix);
        if (QFile::exists(own))
            return own;
    }
    return QStringLiteral(":/reports/%1%2").arg(key.component, DesignSuffix);
}

} // namespace

QString builtInDesignText(const QString& component) { return builtInDesignText(DesignKey{QString(), component}); }

QString builtInDesignText(const DesignKey& key)
{
    bool found = false;
    return readFile(builtInPath(key), found);
}

bool hasBuiltInDesign(const QString& component) { return hasBuiltInDesign(DesignKey{QString(), component}); }

bool hasBuiltInDesign(const DesignKey& key) { return QFile::exists(builtInPath(key)); }

QStringList designFileNames(const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    return dir.entryList({DesignPattern}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

ReportData reportData(DataModel& model, const DatasetOverrides& overrides)
{
    // The model is captured by reference and the overrides are copied, but the copy holds plain
    // Dataset pointers: the model and those datasets must outlive the returned ReportData.
    return ReportData([&model, overrides](const QString& name) -> std::shared_ptr<ReportSource> {
        Dataset* ds = nullptr;
        // A QHash lookup would be case-sensitive, hence the scan. An override whose pointer is
        // null does not count as a match, and the name then goes to the model.
        for (auto it = overrides.constBegin(); it != overrides.constEnd() && !ds; ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                ds = it.value();
        if (!ds)
            ds = model.reportDataset(name);
        return ds ? std::make_shared<DatasetSource>(*ds) : nullptr;
    });
}

PreparedReport prepare(DataModel& model, const QString& component, const QString& designFile,
                       const DatasetOverrides& overrides)
{
    return prepare(model, DesignKey{QString(), component}, designFile, overrides);
}

PreparedReport prepare(DataModel& model, const DesignKey& key, const QString& designFile,
                       const DatasetOverrides& overrides)
{
    PreparedReport out;
    if (!designFile.trimmed().isEmpty()) {
        const QString path = QDir::current().absoluteFilePath(designFile.trimmed());
        QString text;
        bool found = false;
        bool tooBig = false;
        try {
            found = readDesignFile(path, designFile.trimmed(), text);
        } catch (const ReportError& e) {
            // Too big to read: as unusable as a design that does not read.
            tooBig = true;
            tellOnce(path, e.message());
        }
        if (tooBig) {
        } else if (!found) {
            tellOnce(path, QStringLiteral("\"%1\" tasarım dosyası çalışma klasöründe bulunamadı; yerleşik tasarım "
                                          "kullanılıyor.")
                               .arg(designFile));
        } else {
            try {
                out.report = renderReport(ReportDesign::parse(text), reportData(model, overrides));
                out.designFile = path;
                // A successful render clears the path, so a later failure of the same file is
                // announced again.
                noticed().remove(path);
                return out;
            } catch (const ReportError& e) {
                tellOnce(path, QStringLiteral("\"%1\" tasarım dosyası kullanılamıyor (%2); yerleşik tasarım "
                                              "kullanılıyor.")
                                   .arg(designFile, e.message()));
            }
        }
    }
    const QString builtIn = builtInDesignText(key);
    // A missing built-in design reads as empty text, so this one test covers both. From here on
    // errors go to the caller, as there is nothing left to fall back on.
    if (builtIn.isEmpty())
        throw ReportError(QStringLiteral("%1 için bir tasarım yok; yazdırılamadı.").arg(key.component));
    out.report = renderReport(ReportDesign::parse(builtIn), reportData(model, overrides));
    return out;
}

DesignSource designSource(const QString& component, const QString& designFile)
{
    if (!designFile.trimmed().isEmpty()) {
        const QString path = QDir::current().absoluteFilePath(designFile.trimmed());
        QString text;
        try {
            if (readDesignFile(path, designFile.trimmed(), text))
                return {text, path};
        } catch (const ReportError&) {
            // too big: the built-in design stands in, as prepare() tells
        }
    }
    return {builtInDesignText(component), QString()};
}

void forgetNotices() { noticed().clear(); }

} // namespace Reports
