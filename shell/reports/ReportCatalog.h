#pragma once

#include <QHash>

#include "ReportDesign.h"
#include "ReportRenderer.h"

#include <QString>
#include <QStringList>

class DataModel;

// The report components and their designs: built-in ones compiled in under
// ":/reports/<component>.tzr" for the main window's components and
// ":/reports/<window>/<component>.tzr" for a component of another window (two windows may each
// hold a component of the same name with layouts of their own), replaced by a design file in the
// working folder where the settings name one.
class Dataset;

namespace Reports {

inline const QString DesignSuffix = QStringLiteral(".tzr");
inline const QString DesignPattern = QStringLiteral("*.tzr");

inline const QString UretimHizmetFormu = QStringLiteral("frxUretimHizmetFormu");
inline const QString ReportFisim = QStringLiteral("frxReportFisim");
inline const QString GeriyeDonukFis = QStringLiteral("frxGeriyeDonukFis");
inline const QString Barkod = QStringLiteral("frxReportbarkod");
inline const QString StokRaporu = QStringLiteral("frxReportuRUNLER");
inline const QString MusterilerRaporu = QStringLiteral("frxReportMusteriler");
inline const QString SiparislerRaporu = QStringLiteral("frxSiparislerRaporu");
// The order search's list, over the window's own view under "frxDBDataset1".
inline const QString SiparisAramaRaporu = QStringLiteral("frxReportSIPARISARAMA");
// The returns window's own prints (window TformUrunSatisIptali), over its Tablo1 rows under
// "frxDBTABLO1": the return slip, the receipt copy and the gift/exchange voucher.
inline const QString IadeFisi = QStringLiteral("frxiadefisi");
inline const QString SonFis = QStringLiteral("frxSonFis");
inline const QString DegisimFisi = QStringLiteral("frxdegisimfisi");

struct Component
{
    QString name;    // "frxUretimHizmetFormu"
    QString caption; // what the designer's list shows
};
// The components whose built-in design this program holds, in menu order.
QList<Component> builtInComponents();

// A report component by its window's class and its name; an empty window is the main window.
struct DesignKey
{
    QString window;
    QString component;
};

// The built-in design's text; empty when the component has none (yet). A window's component
// without a design of its own takes the main window's component of that name.
QString builtInDesignText(const QString& component);
QString builtInDesignText(const DesignKey& key);
bool hasBuiltInDesign(const QString& component);
bool hasBuiltInDesign(const DesignKey& key);

// The design files ("*.tzr") of a folder, the working folder by default, sorted by name: what
// the general settings and the product record offer.
QStringList designFileNames(const QString& folder = QString());

// Datasets that stand in for the data model's under a report name for one print (the lines of a
// stored order under "GECICIURETIMHIZMET", say).
using DatasetOverrides = QHash<QString, Dataset*>;

// The datasets of the data model under their report names ("TABLO3", "frxDBDatasetURUNLER").
ReportData reportData(DataModel& model, const DatasetOverrides& overrides = {});

struct PreparedReport
{
    RenderedReport report;
    QString designFile; // the file used, absolute; empty when the built-in design was used
};

// Renders a component with the design named by `designFile` (relative to the working folder;
// empty = built-in). A file that is missing, does not parse, or names datasets or fields that
// do not exist gives way to the built-in design, and the operator is told so once per file
// (again only after the file has once worked). Chosen anew at every call, so clearing the
// setting brings the built-in design back at once. Throws ReportError when neither works.
PreparedReport prepare(DataModel& model, const QString& component, const QString& designFile,
                       const DatasetOverrides& overrides = {});
PreparedReport prepare(DataModel& model, const DesignKey& key, const QString& designFile,
                       const DatasetOverrides& overrides = {});

// The text the designer opens for a component: the file's when it reads, else the built-in.
struct DesignSource
{
    QString text;
    QString file; // absolute; empty for the built-in design
};
DesignSource designSource(const QString& component, const QString& designFile);

void forgetNotices(); // tests

} // namespace Reports
