/*
 * Edits a report design as plain text beside a rendered preview. Every route into the editor ends
 * in setDesign(), which loads the text, resets the modified flag and runs checkDesign(). Typing
 * goes through textEdited(), which marks the text modified and starts a timer that runs the same
 * check after a pause. The check parses and renders the text and leaves its outcome in m_report or
 * m_problem; save() repeats it and refuses to write a design that fails. An empty m_file stands
 * for a design with no file yet, which sends save() through askSaveName() and saveAs().
 */
#include "ReportDesignerWindow.h"

#include "DataModel.h"
#include "Messages.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "ReportPageView.h"
#include "Screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString TouchFont = QStringLiteral("font-size: 14pt; font-weight: bold;");
}

ReportDesignerWindow::ReportDesignerWindow(DataModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Rapor Tasarımı"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);

    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("labelFile"));
    m_fileLabel->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    m_fileLabel->setWordWrap(true);

    auto* tools = new QHBoxLayout;
    QPushButton* open = button(QStringLiteral("buttonOpen"), QStringLiteral("AÇ"));
    QPushButton* check = button(QStringLiteral("buttonCheck"), QStringLiteral("DENETLE"));
    QPushButton* save = button(QStringLiteral("buttonSave"), QStringLiteral("KAYDET"));
    QPushButton* saveAs = button(QStringLiteral("buttonSaveAs"), QStringLiteral("FARKLI KAYDET"));
    QPushButton* close = button(QStringLiteral("buttonClose"), QStringLiteral("KAPAT"));
    tools->addWidget(open);
    tools->addWidget(check);
    tools->addWidget(save);
    tools->addWidget(saveAs);
    tools->addStretch();
    tools->addWidget(close);
    connect(open, &QPushButton::clicked, this, &ReportDesignerWindow::chooseDesign);
    connect(check, &QPushButton::clicked, this, &ReportDesignerWindow::checkDesign);
    connect(save, &QPushButton::clicked, this, &ReportDesignerWindow::save);
    connect(saveAs, &QPushButton::clicked, this, &ReportDesignerWindow::askSaveName);
    connect(close, &QPushButton::clicked, this, &ReportDesignerWindow::reject);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("designText"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(12);
    m_text->setFont(mono);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabChangesFocus(false);
    connect(m_text, &QPlainTextEdit::textChanged, this, &ReportDesignerWindow::textEdited);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("checkStatus"));
    m_status->setWordWrap(true);
    m_status->setMinimumHeight(44);
    m_status->setStyleSheet(QStringLiteral("font-size: 13pt;"));

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_text, 1);
    leftLayout->addWidget(m_status);

    auto* right = new ReportPageView(ReportPageView::Keys::Compact, this);
    m_view = right;

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("designerSplit"));
    split->setHandleWidth(12);
    split->addWidget(left);
    split->addWidget(right);
    // With 11 to 9 the editor gets about 55% of any extra width and the preview about 45%.
    split->setStretchFactor(0, 11);
    split->setStretchFactor(1, 9);
    split->setChildrenCollapsible(false);

    auto* root = new QVBoxLayout(this);
    root->addWidget(m_fileLabel);
    root->addLayout(tools);
    root->addWidget(split, 1);

    m_timer = new QTimer(this);
    // Single shot, and restarted by each edit: the check runs once, half a second after the last
    // keystroke, rather than for every character.
    m_timer->setSingleShot(true);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &ReportDesignerWindow::checkDesign);

    resize(Screen::area().size() * 0.95);
}

QPushButton* ReportDesignerWindow::button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setMinimumSize(120, 60);
    // Without focus of their own the buttons leave the keyboard focus, and so the cursor, in the
    // text editor when pressed.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(TouchFont);
    return b;
}

void ReportDesignerWindow::setDesign(const QString& text, const QString& file, const QString& caption)
{
    // The editor works with bare "\n", so the file's line ending is remembered here and put back
    // by designText(). One "\r\n" is enough to set the flag: "a\r\nb\nc" comes back as
    // "a\r\nb\r\nc".
    m_crlf = text.contains(QLatin1String("\r\n"));
    m_file = file;
    m_caption = caption;
    // Drops the previous design's pages first. If the new text fails its check, checkDesign()
    // leaves the view alone, and the old pages would otherwise stay beside the new text.
    m_view->setReport(nullptr);
    {
        // Loading is not an edit, so textChanged must not reach textEdited() here.
        const QSignalBlocker block(m_text);
        m_text->setPlainText(m_crlf ? QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")) : text);
    }
    m_modified = false;
    m_fileLabel->setText(m_file.isEmpty() ? caption
                                          : QStringLiteral("%1 — %2").arg(caption, QFileInfo(m_file).fileName()));
    checkDesign();
}

QString ReportDesignerWindow::designText() const
{
    const QString text = m_text->toPlainText();
    return m_crlf ? QString(text).replace(QLatin1String("\n"), QLatin1String("\r\n")) : text;
}

void ReportDesignerWindow::textEdited()
{
    m_modified = true;
    m_timer->start();
}

// Returns true only when the text both parses and renders against the model's current data. On
// failure m_report keeps the last good result, because the assignment happens only after
// renderReport() has returned, and the preview goes on showing it while the user types.
bool ReportDesignerWindow::checkDesign()
{
    // A check called directly makes a pending timed one needless.
    m_timer->stop();
    try {
        // Parses the editor's own text, not designText(), so that the line numbers in errors match
        // the editor's lines.
        const ReportDesign design = ReportDesign::parse(m_text->toPlainText());
        m_report = renderReport(design, Reports::reportData(m_model));
        m_problem.clear();
        m_status->setText(QStringLiteral("Tasarım doğru."));
        showStatus(true);
        m_view->setReport(&m_report);
        return true;
    } catch (const ReportError& e) {
        m_problem = e.message();
        m_status->setText(m_problem);
        showStatus(false);
        if (const auto* de = dynamic_cast<const DesignError*>(&e)) {
            // Put the cursor on the line at fault.
            QTextCursor c(m_text->document()->findBlockByNumber(de->line() - 1));
            m_text->setTextCursor(c);
        }
        return false;
    } catch (const DataError& e) {
        m_problem = e.message();
        m_status->setText(m_problem);
        showStatus(false);
        return false;
    }
}

void ReportDesignerWindow::showStatus(bool ok)
{
    // The colours are the skin's (its "ok" and "fault" texts), readable on its background.
    m_status->setProperty("role", ok ? "ok" : "fault");
    // Qt does not reapply a style sheet when a dynamic property changes; taking the style off and
    // putting it on again makes the new role show.
    m_status->style()->unpolish(m_status);
    m_status->style()->polish(m_status);
}

bool ReportDesignerWindow::openFile(const QString& path)
{
    // The absolute path is what gets read and kept as m_file, while messages use the path as it
    // was given. The design being edited is replaced only after the read has succeeded.
    const QString absolute = QDir::current().absoluteFilePath(path);
    QString text;
    try {
        if (!readDesignFile(absolute, path, text)) {
            Messages::show(QStringLiteral("\"%1\" açılamadı.").arg(path), Messages::DefaultCaption,
                           Messages::Icon::Warning);
            return false;
        }
    } catch (const ReportError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, Messages::Icon::Warning);
        return false;
    }
    setDesign(text, absolute, QStringLiteral("Tasarım dosyası"));
    return true;
}

void ReportDesignerWindow::openBuiltIn(const QString& component)
{
    // A component that is not in the built-in list is shown under its own name.
    QString caption = component;
    for (const Reports::Component& c : Reports::builtInComponents())
        if (c.name == component)
            caption = c.caption;
    setDesign(Reports::builtInDesignText(component), QString(), QStringLiteral("Yerleşik tasarım: %1").arg(caption));
}

bool ReportDesignerWindow::save()
{
    // The dialog path reports back through the state: saveAs() puts m_file back to empty if its
    // save fails, and a cancelled dialog never sets it, so a file name with no pending changes
    // means the text was written.
    if (m_file.isEmpty()) {
        askSaveName();
        return !m_file.isEmpty() && !m_modified;
    }
    // A design that does not render never replaces the file on disk, since prints may be reading
    // it.
    if (!checkDesign()) {
        Messages::show(QStringLiteral("Tasarımda hata var; kaydedilmedi.\n%1").arg(m_problem), Messages::DefaultCaption,
                       Messages::Icon::Warning);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(); if any of the
    // three steps fails, the earlier file stays as it was.
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly) || f.write(designText().toUtf8()) < 0 || !f.commit()) {
        Messages::show(QStringLiteral("\"%1\" yazılamadı.").arg(m_file), Messages::DefaultCaption,
                       Messages::Icon::Warning);
        return false;
    }
    m_modified = false;
    m_fileLabel->setText(QStringLiteral("Tasarım dosyası — %1").arg(QFileInfo(m_file).fileName()));
    return true;
}

// The suffix test ignores case: "fis" becomes "fis.tzr", while "Fis.TZR" is kept. Names with
// either kind of slash are refused, and a blank name returns false without a message.
bool ReportDesignerWindow::saveAs(const QString& name)
{
    QString n = name.trimmed();
    if (n.isEmpty())
        return false;
    if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\'))) {
        Messages::show(QStringLiteral("Dosya adı klasör içeremez; tasarımlar çalışma klasörüne kaydedilir."),
                       Messages::DefaultCaption, Messages::Icon::Warning);
        return false;
    }
    if (!n.endsWith(Reports::DesignSuffix, Qt::CaseInsensitive))
        n += Reports::DesignSuffix;
    const QString path = QDir::current().absoluteFilePath(n);
    // Saving under the current name needs no question; the user is asked only before overwriting a
    // different existing file.
    if (path != m_file && QFile::exists(path) &&
        !Messages::ask(QStringLiteral("\"%1\" zaten var. Üzerine yazılsın mı?").arg(n)))
        return false;
    // save() writes to m_file, so the new path has to be set beforehand; with m_file empty it
    // would open the name dialog again. A failed save restores the old path, and the window stays
    // tied to the file it had.
    const QString previous = m_file;
    m_file = path;
    if (!save()) {
        m_file = previous;
        return false;
    }
    return true;
}

void ReportDesignerWindow::chooseDesign()
{
    if (m_modified && !Messages::ask(QStringLiteral("Değişiklikler kaydedilmedi. Başka tasarım açılsın mı?")))
        return;
    QStringList items;
    QList<Reports::Component> builtIns = Reports::builtInComponents();
    for (const Reports::Component& c : builtIns)
        items << QStringLiteral("Yerleşik: %1").arg(c.caption);
    const QStringList files = Reports::designFileNames();
    items << files;
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Tasarım Aç"));
    dialog.setLabelText(QStringLiteral("Açılacak tasarım:"));
    dialog.setComboBoxItems(items);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setStyleSheet(
        QStringLiteral("QWidget { font-size: 15pt; } QPushButton { min-height: 56px; min-width: 140px; }"));
    dialog.resize(600, 480);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The built-in entries come first and the files after them, so one index serves both lists:
    // with 5 built-ins, index 7 is files[2]. The "Yerleşik: " prefix tells the built-in entries
    // from file names.
    const int i = int(items.indexOf(dialog.textValue()));
    if (i < 0)
        return;
    if (i < builtIns.size())
        openBuiltIn(builtIns[i].name);
    else
        openFile(files[i - builtIns.size()]);
}

void ReportDesignerWindow::askSaveName()
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Farklı Kaydet"));
    dialog.setLabelText(QStringLiteral("Dosya adı (çalışma klasöründe, %1):").arg(Reports::DesignSuffix));
    // Only the last suffix is cut, so "fis.v2.tzr" is offered as "fis.v2", and saveAs() adds
    // ".tzr" again.
    dialog.setTextValue(m_file.isEmpty() ? QString() : QFileInfo(m_file).completeBaseName());
    dialog.setStyleSheet(
        QStringLiteral("QWidget { font-size: 15pt; } QPushButton { min-height: 56px; min-width: 140px; }"));
    if (dialog.exec() == QDialog::Accepted)
        saveAs(dialog.textValue());
}

void ReportDesignerWindow::zoomIn() { m_view->zoomIn(); }
void ReportDesignerWindow::zoomOut() { m_view->zoomOut(); }
void ReportDesignerWindow::nextPage() { m_view->nextPage(); }
void ReportDesignerWindow::previousPage() { m_view->previousPage(); }

// QDialog also comes here for the Escape key and the window's close button, so the question about
// unsaved changes covers those as well as the KAPAT button.
void ReportDesignerWindow::reject()
{
    if (m_modified && !Messages::ask(QStringLiteral("Değişiklikler kaydedilmedi. Tasarım kapatılsın mı?")))
        return;
    QDialog::reject();
}
