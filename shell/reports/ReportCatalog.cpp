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

void tellOnce(const QString& file, const QString& text)
{
    if (noticed().contains(file)) return;
    noticed().insert(file);
    Messages::show(text, Messages::DefaultCaption, Messages::Icon::Warning);
}

QString readFile(const QString& path, bool& found)
{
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
                                      {SiparislerRaporu, QStringLiteral("Siparişler raporu")}};
    QList<Component> present;
    for (const Component& c : all)
        if (hasBuiltInDesign(c.name)) present << c;
    return present;
}

QString builtInDesignText(const QString& component)
{
    bool found = false;
    return readFile(QStringLiteral(":/reports/%1%2").arg(component, DesignSuffix), found);
}

bool hasBuiltInDesign(const QString& component)
{
    return QFile::exists(QStringLiteral(":/reports/%1%2").arg(component, DesignSuffix));
}

QStringList designFileNames(const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    return dir.entryList({DesignPattern}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
}

ReportData reportData(DataModel& model, const DatasetOverrides& overrides)
{
    return ReportData([&model, overrides](const QString& name) -> std::shared_ptr<ReportSource> {
        Dataset* ds = nullptr;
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
    PreparedReport out;
    if (!designFile.trimmed().isEmpty()) {
        const QString path = QDir::current().absoluteFilePath(designFile.trimmed());
        bool found = false;
        const QString text = readFile(path, found);
        if (!found) {
            tellOnce(path,
                     QStringLiteral("\"%1\" tasarım dosyası çalışma klasöründe bulunamadı; yerleşik tasarım "
                                    "kullanılıyor.")
                         .arg(designFile));
        } else {
            try {
                out.report = renderReport(ReportDesign::parse(text), reportData(model, overrides));
                out.designFile = path;
                noticed().remove(path);
                return out;
            } catch (const ReportError& e) {
                tellOnce(path, QStringLiteral("\"%1\" tasarım dosyası kullanılamıyor (%2); yerleşik tasarım "
                                              "kullanılıyor.")
                                   .arg(designFile, e.message()));
            }
        }
    }
    const QString builtIn = builtInDesignText(component);
    if (builtIn.isEmpty())
        throw ReportError(QStringLiteral("%1 için bir tasarım yok; yazdırılamadı.").arg(component));
    out.report = renderReport(ReportDesign::parse(builtIn), reportData(model, overrides));
    return out;
}

DesignSource designSource(const QString& component, const QString& designFile)
{
    if (!designFile.trimmed().isEmpty()) {
        const QString path = QDir::current().absoluteFilePath(designFile.trimmed());
        bool found = false;
        const QString text = readFile(path, found);
        if (found) return {text, path};
    }
    return {builtInDesignText(component), QString()};
}

void forgetNotices()
{
    noticed().clear();
}

} // namespace Reports
