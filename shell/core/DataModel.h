#pragma once

#include "Database.h"
#include "Dataset.h"

#include <QHash>
#include <QObject>

#include <memory>

// The shared data model of the main window: the one connection (`baglanti`) and one named
// dataset per shared table, open for the whole run. Opening costs the same on an empty and on a
// large file: no dataset reads its rows before someone asks for them.
// The datasets serve the main window and its counter, and report designs that name them. Another
// window reads through a Dataset of its own on `baglanti()` (or a core operation) and hands its
// lists to a report as overrides: it neither filters, sorts nor moves these, so no window has a
// filter of another's to switch off. A re-read (`requery`) after a write is fine.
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
