/*
 * Opens the database, builds one Dataset for each entry of a fixed table and hands them out by
 * name. The constructor fills two lookups that hold the same pointers, one keyed by object name
 * and one by lower-cased report name. The connection has to exist before the datasets and outlive
 * them, which sets the order of steps in the constructor and the destructor.
 */
#include "DataModel.h"

#include "DataSchema.h"

namespace {

// One row of the table below. The name becomes the dataset's object name and lookup key, so it
// must be unique, while a database table may stand in several rows, as Musteriler does under
// tableMusteriler and dsMUSTERILERIM. With no reportNames, reportDataset cannot reach the dataset.
struct DatasetDef
{
    const char* name;
    const char* table;
    QStringList reportNames;
};

// The main window's datasets, with the names under which report designs address them.
const QList<DatasetDef>& definitions()
{
    static const QList<DatasetDef> defs{
        {"tableUrunler", "Urunler", {"frxDBDatasetURUNLER"}},
        {"tableYapilacakIslemler", "YapilacakIslemler", {}},
        {"tableUreticiler", "Ureticiler", {"frxDBDatasetureticiler"}},
        {"tableMusteriler", "Musteriler", {"frxDBDatasetMusteriler"}},
        {"tableKategoriler", "Kategoriler", {}},
        {"tableUrunHareketleri", "UrunHareketleri", {}},
        {"tableSatislar", "Satislar", {"frxDBDatasetsatislar"}},
        {"tableSatilanUrunler", "SatilanUrunler", {"frxDBSatilanUrunler", "SATILANURUNLER"}},
        {"tableGeciciSatilanUrunler", "GeciciSatilanUrunler", {"frxDBDatasetGeciciSatilanUrunler"}},
        {"tableCariHareketleri", "cariHareketleri", {"frxDBDatasetcarihareketleri"}},
        {"tableFinans", "Finans", {"frxDBDatasetFinans"}},
        {"tableiade", "Uruniade", {"frxDBDatasetiade"}},
        {"dsTABLO4", "Tablo4", {}},
        {"tableSatisHareketleri", "satisHareketleri", {"SATISHAREKETLERI"}},
        {"tableMasraflarGiderler", "MasrafGiderler", {}},
        {"tableKullanicilar", "Kullanicilar", {}},
        {"dsTABLO3", "Tablo3", {"TABLO3"}},
        {"tableSMSAYARI", "SMS_AYARI", {}},
        {"tablegeciciuretimhizmet", "gecici_uretim_hizmet", {"GECICIURETIMHIZMET"}},
        {"tableBekleme", "BeklemeHizmetTablo1", {}},
        {"tableBekleme2", "BeklemeHizmetTablo2", {}},
        {"tableBekleme3", "BeklemeHizmetTablo3", {}},
        // The till's three held sales.
        {"tablePosBekleme1", "BeklemeTablo1", {}},
        {"tablePosBekleme2", "BeklemeTablo2", {}},
        {"tablePosBekleme3", "BeklemeTablo3", {}},
        // The counter's customer lookup narrows this one (all customers at start).
        {"dsMUSTERILERIM", "Musteriler", {}},
        {"tableSablon1", "islemSablon1", {}},
        {"tableSablon2", "islemSablon2", {}},
        {"tableSablon3", "islemSablon3", {}},
        {"tableSablon4", "islemSablon4", {}},
        {"tableUretimHizmet", "uretim_hizmet", {"frxDBUretimHizmet"}},
        {"tableuretim_hizmette_islemler", "uretim_hizmette_islemler", {"frxDBUretimHizmetIslemler"}},
        {"tableUretimHizmet_iptal", "uretim_hizmet_iptal", {"frxDBUretimHizmet_iptal"}},
        {"tableuretim_hizmette_islemler_iptal", "uretim_hizmette_islemler_iptal", {"frxDBUretimHizmetIslemler_iptal"}},
        {"tableTOPLUSMS", "TopluSMS", {}},
        {"tablePLUTUSLARI", "PLUBASLIKTUSLARI", {}},
        {"tableYEDEK_1", "YEDEK_1", {"YEDEK_1"}},
    };
    return defs;
}

} // namespace

DataModel::DataModel(const QString& databasePath, QObject* parent)
    : QObject(parent), m_db(Database::open(databasePath, zelvakSchema()))
{
    m_db->setObjectName(QStringLiteral("baglanti"));
    for (const DatasetDef& def : definitions()) {
        auto* ds = new Dataset(*m_db, QString::fromUtf8(def.table), this);
        ds->setObjectName(QString::fromUtf8(def.name));
        ds->open();
        m_datasets.insert(ds->objectName(), ds);
        // Several names may lead to one dataset: frxDBSatilanUrunler and SATILANURUNLER are stored
        // as frxdbsatilanurunler and satilanurunler, both for tableSatilanUrunler.
        for (const QString& r : def.reportNames)
            m_reportNames.insert(r.toLower(), ds);
    }
}

DataModel::~DataModel()
{
    // Deleted here because members are destroyed before the QObject base: left to their parent,
    // the datasets would go after m_db, on which they were built. Deleting a child also takes it
    // off the parent's list, so it is not deleted twice.
    qDeleteAll(m_datasets);
    m_datasets.clear();
}

Dataset& DataModel::dataset(const QString& name) const
{
    Dataset* ds = m_datasets.value(name);
    if (!ds)
        throw DataError(QStringLiteral("%1 veri kümesi yok.").arg(name));
    return *ds;
}

Dataset* DataModel::reportDataset(const QString& reportName) const
{
    // Report designs address datasets without regard to case, as the report engine did.
    return m_reportNames.value(reportName.toLower());
}

QStringList DataModel::datasetNames() const
{
    QStringList names;
    // Read from the table and not from the hash, so the names come in the order of definition.
    for (const DatasetDef& def : definitions())
        names << QString::fromUtf8(def.name);
    return names;
}
