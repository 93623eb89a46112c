#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QProgressDialog;
class QTabWidget;
class QToolButton;
class QWidget;

namespace brivane::exchange::widgets {

// The window's calendar and address-book commands: "Export calendar (.ics)"
// and "Import calendar (.ics)" (a tab of the Documents page and the task
// lists' pop-up menus), "Export vCard" and "Import vCard" beside the
// contact CSV commands, and a .ics or .vcf file dropped on the window. An
// import shows its summary first and writes only on Yes; large files show
// their progress.
class ExchangeCommands : public QObject
{
    Q_OBJECT

public:
    explicit ExchangeCommands(QWidget* window, QObject* parent = nullptr);

    void setArchive(const QSqlDatabase& db, const QString& programFolder);

    // The window's pieces the commands join.
    void addDocumentsTab(QTabWidget* documentsPage);
    void attachTaskListMenus(QWidget* window);
    // The contact export button's menu gains "Export vCard" (of the listed
    // contacts); the import button keeps its click and gains a menu with
    // "Import CSV" and "Import vCard".
    void attachContactButtons(QToolButton* exportButton, QToolButton* importButton,
                              std::function<QList<qint64>()> listedContacts);
    // Files dropped on the window offer their import.
    void acceptDrops(QWidget* window);

    void exportCalendar();
    // Asks for the file when `path` is empty.
    void importCalendar(const QString& path = {});
    void exportContacts(const QList<qint64>& keys);
    void importContacts(const QString& path = {});

    // Whether a dropped file is one the window imports.
    static bool isImportable(const QString& path);

Q_SIGNALS:
    void tasksImported();
    void contactsImported();
    void csvImportRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readable(const QString& path, QByteArray* bytes);
    bool writable();
    // The progress callback of a long run: a progress dialog from the first
    // call on; false once the user cancels.
    std::function<bool(qint64, qint64)> progress(const QString& label);
    void endProgress();
    // The file an import reads: `given`, or the one the user picks; its
    // bytes in `bytes`. Empty when there is none, or it cannot be read
    // (said already), or the archive takes no writes.
    QString readImportFile(const QString& given, const QString& caption, const QString& filter, QByteArray* bytes);
    // After an import's read: reports a failed read, asks `question` under
    // the import's summary and writes the import, saying `writing` on the
    // progress window; true when it was written.
    template <class Import>
    bool confirmAndApply(Import& import, bool read, const QString& question, const QString& writing);

    QWidget* m_window;
    QSqlDatabase m_db;
    QString m_programFolder;
    QPointer<QProgressDialog> m_progress;
    QString m_progressLabel;
};

} // namespace brivane::exchange::widgets
