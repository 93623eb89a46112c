#pragma once

#include "contacts/CsvExport.h"
#include "contacts/widgets/ContactImportDialog.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

class QMenu;
class QWidget;

namespace brivane::contacts::widgets {

// The export and import commands of the Contacts tab: the file picker, the
// import dialog and every message around them.
class CsvCommands : public QObject
{
    Q_OBJECT

public:
    explicit CsvCommands(QWidget* window, QObject* parent = nullptr);

    void setDatabase(const QSqlDatabase& db) { m_db = db; }
    // The colour of the import dialog's title and border.
    void setSectionColor(const QColor& color) { m_color = color; }

    // The menu of the export button: "CSV complete" and "CSV chopped [Beta]";
    // each entry emits exportRequested() with its layout.
    QMenu* createExportMenu(QWidget* parent);

    // Asks for the file name ("Export contacts", starting in the desktop
    // folder with the proposed name) and writes the listed contacts, in the
    // order of the keys. True when the file was written; a cancelled picker
    // writes nothing; a failure is reported with a message.
    bool exportContacts(CsvLayout layout, const QList<qint64>& listedKeys, const QString& groupFilter);

    // Opens the import dialog without blocking; it deletes itself when closed.
    ContactImportDialog* openImport();

Q_SIGNALS:
    void exportRequested(brivane::contacts::CsvLayout layout);
    // A file was written: the first row of the contact list becomes current.
    void exported(const QString& path);
    // Forwarded from the import dialog after every committed import.
    void contactsImported(bool groupAdded);

private:
    QWidget* m_window;
    QSqlDatabase m_db;
    QColor m_color = ContactImportDialog::defaultColor();
};

} // namespace brivane::contacts::widgets
