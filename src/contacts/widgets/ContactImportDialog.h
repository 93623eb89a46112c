#pragma once

#include "contacts/CsvImport.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStringListModel;
class QTableView;

namespace brivane::contacts::widgets {

class CsvPreviewModel;

// The import dialog "Import contacts". Step 1 picks the file and the
// delimiter and previews the file as a table; step 2 associates file columns
// with the contact fields, sets the mode and the options, and imports
// ("Import!"), as often as wanted. The dialog never blocks its caller; every
// question and message goes through the platform message box, the file
// picker through the platform file dialog.
//
// Every import runs in one transaction (see CsvImport): when it fails or is
// interrupted with Esc, the archive is as before, the counter turns red and
// a message tells why and where. A completed import turns the counter green
// and emits contactsImported().
class ContactImportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ContactImportDialog(QSqlDatabase db, QWidget* parent = nullptr,
                                 const QColor& color = defaultColor());
    ~ContactImportDialog() override;

    // The default colour of the title and border (the contact section colour).
    static QColor defaultColor() { return QColor(0x4E, 0x9A, 0x9A); }
    // The text the mode box shows for a mode.
    static QString modeDescription(ImportMode mode);
    static QString modeName(ImportMode mode);
    // The report title during and after an import in a mode.
    static QString reportTitle(ImportMode mode);

    // Reads the file with the chosen delimiter and shows it, as the "File"
    // button does after its picker. False (with a message) when the file can
    // not be read; the dialog then holds no lines.
    bool loadFile(const QString& path);
    const CsvTable& table() const { return m_table; }
    ImportMapping mapping() const;
    ImportOptions options() const;
    bool isImporting() const { return m_importing; }

Q_SIGNALS:
    // An import was committed. groupAdded: the added-group option was on, so
    // the contact group names changed.
    void contactsImported(bool groupAdded);

public Q_SLOTS:
    void chooseFile();
    void startImport();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildWindow(const QColor& color);
    QWidget* buildFilePage();
    QWidget* buildAssociationPage();
    void connectControls();

    void showStep(int step);
    void delimiterChanged();
    void fillAssociationLists();
    void associateCompleteExport();
    void modeChanged();
    void deleteOptionToggled(bool on);
    void toggleConcatenate();
    void resetReport();
    void setCounter(int count);
    void colourCounter(bool completed);
    QChar delimiter() const;

    QSqlDatabase m_db;
    CsvTable m_table;
    // The file last chosen, reloaded when the delimiter changes.
    QString m_path;
    // The path of the last committed import while the dialog is open.
    QString m_lastImported;
    bool m_importing = false;
    bool m_interruptRequested = false;

    QStackedWidget* m_steps = nullptr;
    QPushButton* m_file = nullptr;
    QComboBox* m_delimiter = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_loadProgress = nullptr;
    QLabel* m_hint = nullptr;
    QTableView* m_preview = nullptr;
    CsvPreviewModel* m_previewModel = nullptr;

    // [field][slot]: the main list and the two extra lists of each field.
    QList<QList<QComboBox*>> m_lists;
    // The file's column names and the empty entry, shared by every list.
    QStringListModel* m_columnNames = nullptr;
    QList<QComboBox*> m_extraLists;
    QPushButton* m_concatenate = nullptr;
    QHBoxLayout* m_associationRow = nullptr;
    QLayout* m_options = nullptr;
    QComboBox* m_mode = nullptr;
    QPlainTextEdit* m_modeText = nullptr;
    QCheckBox* m_skipFirst = nullptr;
    QCheckBox* m_deleteAll = nullptr;
    QCheckBox* m_addGroup = nullptr;
    QComboBox* m_group = nullptr;
    QLabel* m_reportTitle = nullptr;
    QLabel* m_counter = nullptr;
    QProgressBar* m_importProgress = nullptr;

    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace brivane::contacts::widgets
