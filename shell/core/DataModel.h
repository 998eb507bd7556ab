#pragma once

#include "Database.h"
#include "Dataset.h"

#include <QHash>
#include <QObject>

#include <memory>

// The main window's model: the connection (`baglanti`), a dataset per shared table, read only when asked.
// They serve the main window, its counter and report designs; any other window reads through Datasets of
// its own on `baglanti()` and never filters, sorts or moves these (a re-read after a write is fine).
class DataModel : public QObject
{
    Q_OBJECT
public:
    // Opens (or creates) the database file; throws DataError when the file cannot be used.
    explicit DataModel(const QString& databasePath, QObject* parent = nullptr);
    ~DataModel() override;

    Database& baglanti() const { return *m_db; }
    // A main-window dataset by its name ("tableUrunler"); throws DataError when unknown.
    Dataset& dataset(const QString& name) const;
    // The dataset that report designs address by this name ("TABLO3"); null when unknown.
    Dataset* reportDataset(const QString& reportName) const;
    QStringList datasetNames() const;

private:
    std::unique_ptr<Database> m_db;
    QHash<QString, Dataset*> m_datasets;
    QHash<QString, Dataset*> m_reportNames;
};
