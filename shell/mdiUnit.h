#pragma once

#include "ModelOwner.h"

#include <QPointer>
#include <QWidget>

class Backup;
class CounterPanel;
class DataModel;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class ProgressWindow;
class TFormGUVENLIK;

// The main window: banner, toolbar with its drop-down menus, the skin selector, and the
// processing-service counter below them. It owns the data model for the whole run.
class TMdiForm : public QWidget, public ModelOwner
{
    Q_OBJECT
public:
    explicit TMdiForm(DataModel& model, QWidget* parent = nullptr);
    ~TMdiForm() override;

    DataModel& model() const override { return m_model; }
    CounterPanel* counter() const { return m_counter; }
    // The banner's business name, as the settings saved it.
    void showBusinessName(const QString& name);
    // The user the product record and the counter's commit write (kullaniciAdi).
    QString userName() const;
    TFormGUVENLIK* loginWindow() const;
    // The backup under way, shown beside the windows; null when none runs.
    Backup* runningBackup() const;
    // Opens the window registered for a toolbar key or menu entry (by its object name).
    void openRegistered(const QString& controlName);

public slots:
    void FormCreate();
    void FormShow();
    void sSkinSelector1Change(int index);

    void sSpeedButton6Click();  // TELVORA: about box
    void sSpeedButton4Click();  // Cari/Müşteri
    void sSpeedButton5Click();  // Ürün/Stok
    void sSpeedButton34Click(); // Hızlı Satış POS
    void sSpeedButton59Click(); // Masraf Gider
    void sSpeedButton41Click(); // Extre Özet
    void sSpeedButton8Click();  // Çıkış
    void V2Click();             // Veritabanı yedekle
    void Gvenlik1Click();       // Güvenlik & Şifre

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormClose();
    void buildBanner(class QVBoxLayout* root);
    void buildToolbar(class QVBoxLayout* root);
    QPushButton* toolbarButton(const QString& name, const QString& caption);
    QMenu* buildMenu(const QString& name, const QList<QPair<QString, QString>>& entries);
    void refreshOpeners();
    void fitToolbar();

    DataModel& m_model;
    QLabel* m_businessName = nullptr;
    QLabel* m_userName = nullptr; // kullaniciAdi
    QComboBox* m_skinSelector = nullptr;
    QWidget* m_toolbar = nullptr;
    QWidget* m_toolbarEnd = nullptr; // today's crop, at the strip's right end
    QList<QPushButton*> m_toolbarKeys;
    CounterPanel* m_counter = nullptr;
    QPointer<TFormGUVENLIK> m_login;
    QPointer<QWidget> m_about;
    QPointer<Backup> m_backup;
    QPointer<ProgressWindow> m_backupProgress;
    bool m_shown = false;
};
