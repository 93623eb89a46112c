/*
 * Drives the CSV export commands and the contact import dialog through their widgets against a
 * test archive, with the file names and message-box answers they will get queued in advance. init
 * gives each test a fresh archive, mock clock, parent window and CsvCommands, and cleanup drops
 * them again. Export tests queue a target path, call exportContacts and compare the written bytes
 * with a reference file. Import tests load a data file through openLoaded, step with Next, press
 * Import, then check the archive rows, the counter label and the messages shown. The names helper
 * reads the stored rows back, ordered by codcon.
 */
#include "contacts/CsvExport.h"
#include "contacts/widgets/CsvCommands.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "support/ContactRows.h"
#include "support/MockClock.h"
#include "support/TestArchive.h"
#include "support/gui/WindowTest.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace brivane;
using namespace brivane::contacts;
using contacts::widgets::ContactImportDialog;
using contacts::widgets::CsvCommands;
using platform::FileDialog;
using platform::MessageBox;
using test::child;
using test::click;

// Lets CsvLayout travel in a QVariant, which QTest::addColumn and QFETCH need for the data-driven
// export tests.
Q_DECLARE_METATYPE(brivane::contacts::CsvLayout)

class CsvCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void exportWritesTheChosenFile_data();
    void exportWritesTheChosenFile();
    void exportCancelledWritesNothing();
    void exportFailureIsReported();
    void exportMenuNamesTheLayout_data();
    void exportMenuNamesTheLayout();

    void ownExportAssociatesItselfAndImports();
    void reimportAsksFirst();
    void nameMustBeAssociated();
    void badFileIsRefusedAtLoad_data();
    void badFileIsRefusedAtLoad();
    void wrongHeaderLeavesArchiveUnchanged();
    void escapeStopsAndRollsBack();
    void modeAndOptionTexts();
    void addedGroupOption();
    void delimiterChangeReloads();
    void keysCloseOnlyTheFirstStep();
    void concatenatedFieldsFitASmallScreen();
    void aFileOfManyColumnsLoadsInLittleMemory();
    void valuesAreKeptToTheirFieldsLengths();

private:
    // Opens the import dialog and loads the given data file into it; the caller must close the
    // dialog.
    ContactImportDialog* openLoaded(const QString& file);
    QString dataFile(const QString& name) const
    {
        // Joins the test-data directory given at build time with the contacts subfolder and the
        // file name.
        return QStringLiteral(BRIVANE_TEST_DATA) + u"/contacts/"_s + name;
    }

    // Recreated for every test by init, so no test sees rows another one imported.
    std::unique_ptr<test::TestArchive> m_archive;
    // Fixes the current time; its day appears in the default name of the added group.
    std::unique_ptr<test::MockClock> m_clock;
    // Parent widget handed to CsvCommands and to the export menu.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<CsvCommands> m_commands;
};

namespace {

// Returns one "name|group" string per contact ordered by codcon, so a contact with no group reads
// "name|". A failed query aborts the run through qFatal instead of comparing an empty list.
QStringList names(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(u"SELECT ragsoc, gruppo FROM BRcon63 ORDER BY codcon"_s))
        qFatal("cannot read contacts");
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString() + u'|' + query.value(1).toString();
    return rows;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty array, so a missing output fails the byte comparison
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QColor counterColour(const QWidget* dialog)
{
    // The counter label's background colour, which the tests compare with kGreen after a good
    // import and kRed after a failed or stopped one.
    return child<QLabel>(dialog, u"Label_Counter"_s)->palette().color(QPalette::Window);
}

// The memory the process holds, in kB.
qint64 residentKb()
{
    // Linux-only source; elsewhere the function returns -1, which the memory test rejects.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Exact RGB values the counter background must match; a near shade fails QCOMPARE.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

} // namespace

void CsvCommandsTest::initTestCase()
{
    // Routes message boxes and file dialogs to the scripted doubles, so the setNextNames,
    // setNextAnswers and shownTexts calls below act without user input.
    test::scriptPlatform(test::Double::MessageBox | test::Double::FileDialog);
}

void CsvCommandsTest::init()
{
    // Fixed at the same moment for every test, so the default added-group name is always the one
    // the tests spell out.
    m_clock = std::make_unique<test::MockClock>(QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)));
    m_archive = std::make_unique<test::TestArchive>();
    m_window = std::make_unique<QWidget>();
    m_commands = std::make_unique<CsvCommands>(m_window.get());
    // The commands work on the test archive's connection; every import and export below reads or
    // writes it.
    m_commands->setDatabase(m_archive->db());
    // Drops queued names, answers and recorded messages left by the previous test.
    test::forgetScripts();
}

void CsvCommandsTest::cleanup()
{
    // Reset in the reverse order of init: the commands go before the window they were built with,
    // and the archive outlives both.
    m_commands.reset();
    m_window.reset();
    m_archive.reset();
    m_clock.reset();
}

ContactImportDialog* CsvCommandsTest::openLoaded(const QString& file)
{
    ContactImportDialog* dialog = m_commands->openImport();
    // Queued before the click, because Button_File asks the file dialog for a name during the
    // click.
    FileDialog::setNextNames({dataFile(file)});
    click(dialog, u"Button_File"_s);
    return dialog;
}

// ---- export -------------------------------------------------------------------

void CsvCommandsTest::exportWritesTheChosenFile_data()
{
    // Each row gives the layout, the name typed into the file dialog, the name expected on disk
    // and the reference file for the bytes.
    QTest::addColumn<CsvLayout>("layout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("reference");

    QTest::newRow("complete") << CsvLayout::Complete << u"out.csv"_s << u"out.csv"_s
                              << u"export-complete.csv"_s;
    // Typing "out" must still write "out.csv", since the command adds the extension when none is
    // typed.
    QTest::newRow("chopped, default extension")
        << CsvLayout::Chopped << u"out"_s << u"out.csv"_s << u"export-chopped.csv"_s;
}

void CsvCommandsTest::exportWritesTheChosenFile()
{
    QFETCH(CsvLayout, layout);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QString, reference);

    // Fills the archive with the contacts the reference files were made from and returns the ids
    // handed to exportContacts.
    const QList<qint64> listed = test::insertExportContacts(m_archive->db());
    QTemporaryDir dir;
    QSignalSpy exported(m_commands.get(), &CsvCommands::exported);
    FileDialog::setNextNames({dir.filePath(typed)});
    // Returns true once the file is written; the third argument is passed through as a string.
    QVERIFY(m_commands->exportContacts(layout, listed, u"Friend"_s));
    QCOMPARE(readBytes(dir.filePath(written)), readBytes(dataFile(reference)));
    QCOMPARE(exported.count(), 1);
    // The signal carries the path actually written, with the added extension, not the one typed.
    QCOMPARE(exported.first().first().toString(), dir.filePath(written));
    QVERIFY(MessageBox::shownTexts().isEmpty());
}

void CsvCommandsTest::exportCancelledWritesNothing()
{
    const QList<qint64> listed = test::insertExportContacts(m_archive->db());
    QSignalSpy exported(m_commands.get(), &CsvCommands::exported);
    // An empty name is how the scripted dialog reports a cancel.
    FileDialog::setNextNames({QString()});
    // A cancel returns false without emitting exported or showing a message.
    QVERIFY(!m_commands->exportContacts(CsvLayout::Complete, listed, QString()));
    QCOMPARE(exported.count(), 0);
    QVERIFY(MessageBox::shownTexts().isEmpty());
}

void CsvCommandsTest::exportFailureIsReported()
{
    const QList<qint64> listed = test::insertExportContacts(m_archive->db());
    QTemporaryDir dir;
    // The folder does not exist inside the temporary directory, so the file cannot be created.
    const QString path = dir.filePath(u"missing-folder/out.csv"_s);
    QSignalSpy exported(m_commands.get(), &CsvCommands::exported);
    FileDialog::setNextNames({path});
    QVERIFY(!m_commands->exportContacts(CsvLayout::Complete, listed, QString()));
    QCOMPARE(exported.count(), 0);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Warning);
    // The warning quotes the full path, so the user can see which file failed.
    QVERIFY2(MessageBox::shownTexts().first().contains(u'"' + path + u'"'),
             qPrintable(MessageBox::shownTexts().first()));
}

void CsvCommandsTest::exportMenuNamesTheLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CsvLayout>("layout");
    QTest::newRow("complete") << u"CSV complete"_s << CsvLayout::Complete;
    QTest::newRow("chopped") << u"CSV chopped [Beta]"_s << CsvLayout::Chopped;
}

void CsvCommandsTest::exportMenuNamesTheLayout()
{
    QFETCH(QString, text);
    QFETCH(CsvLayout, layout);

    // The menu is owned here and deleted at the end of the test.
    std::unique_ptr<QMenu> menu(m_commands->createExportMenu(m_window.get()));
    QList<CsvLayout> requested;
    connect(m_commands.get(), &CsvCommands::exportRequested, this,
            [&requested](CsvLayout asked) { requested << asked; });
    const QList<QAction*> actions = menu->actions();
    // The action is looked up by its visible text, so a renamed label fails at the QVERIFY that
    // follows.
    const auto found = std::find_if(actions.cbegin(), actions.cend(),
                                    [&text](const QAction* action) { return action->text() == text; });
    QVERIFY(found != actions.cend());
    (*found)->trigger();
    // Triggering the action only emits exportRequested with its layout; no file dialog is
    // expected.
    QCOMPARE(requested, QList<CsvLayout>{layout});
}

// ---- import -------------------------------------------------------------------

void CsvCommandsTest::ownExportAssociatesItselfAndImports()
{
    ContactImportDialog* dialog = openLoaded(u"export-complete.csv"_s);
    QSignalSpy imported(m_commands.get(), &CsvCommands::contactsImported);

    // The status shows four while the preview below holds three rows under a header and three
    // contacts are stored.
    QCOMPARE(child<QLabel>(dialog, u"Label_Status"_s)->text(), u"Contacts in the file: 4"_s);
    QCOMPARE(
        child<QLabel>(dialog, u"Label_Hint"_s)->text(),
        u"Inspect the preview below: If the data are not stacked properly try changing the delimiter."_s);
    // Each main list preselects the column at its own position, ragsoc column 0 through gruppo
    // column 10, because the file comes from the program's own export.
    const QStringList mainLists{u"ComboBox_ragsoc"_s, u"ComboBox_company"_s, u"ComboBox_tel"_s,
                                u"ComboBox_mobile"_s, u"ComboBox_skype"_s,   u"ComboBox_fax"_s,
                                u"ComboBox_email"_s,  u"ComboBox_site"_s,    u"ComboBox_indirizzo"_s,
                                u"ComboBox_note"_s,   u"ComboBox_gruppo"_s};
    for (int i = 0; i < mainLists.size(); ++i)
        QCOMPARE(child<QComboBox>(dialog, mainLists.at(i))->currentIndex(), i);
    auto* surname = child<QComboBox>(dialog, u"ComboBox_cognome"_s);
    // Twelve entries with the last one chosen, one past the eleven columns the main lists take, so
    // the extra surname field adds nothing by default.
    QCOMPARE(surname->count(), 12);
    QCOMPARE(surname->currentIndex(), 11);
    // The first line is recognised as a header and skipped, and the default mode skips names
    // already in the archive.
    QVERIFY(child<QCheckBox>(dialog, u"CheckBoxSaltaPrima"_s)->isChecked());
    QCOMPARE(child<QComboBox>(dialog, u"ComboBoxModalita"_s)->currentText(), u"Skip duplicates"_s);
    // The preview shows the first line as its header.
    auto* preview = child<QTableView>(dialog, u"StringGrid_Preview"_s);
    QCOMPARE(preview->model()->rowCount(), 3);
    QCOMPARE(preview->model()->headerData(0, Qt::Horizontal).toString(), u"Name"_s);

    auto* next = child<QPushButton>(dialog, u"Button_Next"_s);
    QVERIFY(next->isEnabled());
    // Moves to the second step, where Import replaces Next.
    next->click();
    QVERIFY(child<QPushButton>(dialog, u"Button_Import"_s)->isVisible());
    QVERIFY(!next->isVisible());
    click(dialog, u"Button_Import"_s);

    // Three contacts are stored with their groups, and accented names and a name holding a
    // semicolon come back whole.
    QCOMPARE(names(m_archive->db()), (QStringList{u"Anna Maria Bianchi Verdi|Client"_s,
                                                  u"Rossi; Mario|Friend"_s, u"Renée Müller-Ñúñez|"_s}));
    QCOMPARE(child<QLabel>(dialog, u"Label_Report"_s)->text(), u"Contacts imported"_s);
    QCOMPARE(child<QLabel>(dialog, u"Label_Counter"_s)->text(), u"3"_s);
    QCOMPARE(counterColour(dialog), kGreen);
    QCOMPARE(imported.count(), 1);
    // The signal's argument is false here, where the added-group option is off, and true in
    // addedGroupOption, where it is on.
    QCOMPARE(imported.first().first().toBool(), false);
    QVERIFY(MessageBox::shownTexts().isEmpty());
    dialog->close();
}

void CsvCommandsTest::reimportAsksFirst()
{
    ContactImportDialog* dialog = openLoaded(u"export-complete.csv"_s);
    const QString path = dataFile(u"export-complete.csv"_s);
    QSignalSpy imported(m_commands.get(), &CsvCommands::contactsImported);
    click(dialog, u"Button_Next"_s);
    click(dialog, u"Button_Import"_s);
    QCOMPARE(imported.count(), 1);

    // The second Import of the same file asks first; answering No imports nothing more.
    MessageBox::setNextAnswers({MessageBox::Answer::No});
    click(dialog, u"Button_Import"_s);
    // The question quotes the full path of the loaded file.
    QCOMPARE(MessageBox::shownTexts(), QStringList{u"Do you want to re-import \""_s + path + u"\" ?"_s});
    QCOMPARE(imported.count(), 1);

    // Yes runs it again; every name is now a duplicate.
    MessageBox::setNextAnswers({MessageBox::Answer::Yes});
    click(dialog, u"Button_Import"_s);
    QCOMPARE(imported.count(), 2);
    // The default mode skips duplicates, so the second run imports 0 and the archive still holds 3
    // rows.
    QCOMPARE(child<QLabel>(dialog, u"Label_Counter"_s)->text(), u"0"_s);
    QCOMPARE(names(m_archive->db()).size(), 3);
    dialog->close();
}

void CsvCommandsTest::nameMustBeAssociated()
{
    // Snapshot of the contact tables, compared afterwards to prove the refused import wrote
    // nothing.
    const QStringList before = test::contactTablesSnapshot(m_archive->db());
    ContactImportDialog* dialog = openLoaded(u"modes.csv"_s);
    // No column of this file is matched to the name field, and its first line is not taken as a
    // header.
    QCOMPARE(child<QComboBox>(dialog, u"ComboBox_ragsoc"_s)->currentText(), QString());
    QVERIFY(!child<QCheckBox>(dialog, u"CheckBoxSaltaPrima"_s)->isChecked());
    click(dialog, u"Button_Next"_s);
    click(dialog, u"Button_Import"_s);
    // Import is refused before anything is written; the message breaks its line with a carriage
    // return.
    QCOMPARE(MessageBox::shownTexts(),
             QStringList{u"You must associate at least the field \"Name\".\rContacts "
                         "without a name in the file will not be imported."_s});
    QCOMPARE(test::contactTablesSnapshot(m_archive->db()), before);
    dialog->close();
}

void CsvCommandsTest::badFileIsRefusedAtLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::newRow("malformed line") << u"malformed.csv"_s << 3;
    QTest::newRow("not text") << u"not-text.csv"_s << 3;
}

void CsvCommandsTest::badFileIsRefusedAtLoad()
{
    QFETCH(QString, file);
    QFETCH(int, line);

    ContactImportDialog* dialog = openLoaded(file);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().kind, MessageBox::Kind::Warning);
    const QString text = MessageBox::shownTexts().first();
    QVERIFY2(text.contains(u'"' + dataFile(file) + u'"'), qPrintable(text));
    QVERIFY2(text.contains(u"line %1"_s.arg(line)), qPrintable(text));
    // A refused file leaves Next disabled and the preview empty, so the user cannot go on to
    // import it.
    QVERIFY(!child<QPushButton>(dialog, u"Button_Next"_s)->isEnabled());
    QCOMPARE(child<QTableView>(dialog, u"StringGrid_Preview"_s)->model()->rowCount(), 0);
    dialog->close();
}

void CsvCommandsTest::wrongHeaderLeavesArchiveUnchanged()
{
    test::insertExportContacts(m_archive->db());
    const QStringList before = test::contactTablesSnapshot(m_archive->db());
    ContactImportDialog* dialog = openLoaded(u"wrong-header.csv"_s);
    QSignalSpy imported(m_commands.get(), &CsvCommands::contactsImported);
    // Index 2 of the mode list is "Create new", which inserts every row without checking names.
    child<QComboBox>(dialog, u"ComboBox_ragsoc"_s)->setCurrentIndex(0);
    child<QComboBox>(dialog, u"ComboBoxModalita"_s)->setCurrentIndex(2);
    click(dialog, u"Button_Next"_s);
    click(dialog, u"Button_Import"_s);

    QCOMPARE(MessageBox::shown().size(), 1);
    const QString text = MessageBox::shownTexts().first();
    QVERIFY2(text.contains(u'"' + dataFile(u"wrong-header.csv"_s) + u'"'), qPrintable(text));
    QVERIFY2(text.contains(u"line 3"_s), qPrintable(text));
    QCOMPARE(test::contactTablesSnapshot(m_archive->db()), before);
    QCOMPARE(counterColour(dialog), kRed);
    QCOMPARE(imported.count(), 0);
    dialog->close();
}

void CsvCommandsTest::escapeStopsAndRollsBack()
{
    test::insertExportContacts(m_archive->db());
    const QStringList before = test::contactTablesSnapshot(m_archive->db());
    ContactImportDialog* dialog = openLoaded(u"modes.csv"_s);
    // Turns null if Escape were to close and delete the dialog; the test needs it to stay open.
    QPointer<ContactImportDialog> alive(dialog);
    QSignalSpy imported(m_commands.get(), &CsvCommands::contactsImported);
    child<QComboBox>(dialog, u"ComboBox_ragsoc"_s)->setCurrentIndex(0);
    child<QComboBox>(dialog, u"ComboBoxModalita"_s)->setCurrentIndex(2);
    child<QCheckBox>(dialog, u"CheckBoxSaltaPrima"_s)->setChecked(true);
    // Turning on the delete option shows the irreversible-option warning at once; it is cleared so
    // the next count covers only the stop message.
    child<QCheckBox>(dialog, u"CheckBoxDelete"_s)->setChecked(true);
    QCOMPARE(MessageBox::shownTexts(),
             QStringList{u"I guess there is no need to explain that this option is irreversible. \rYou will "
                         "also loose the associations of contacts with birthdays."_s});
    MessageBox::clearShown();
    click(dialog, u"Button_Next"_s);

    // Esc pressed while the import runs: it is seen at the first line.
    QCoreApplication::postEvent(dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    click(dialog, u"Button_Import"_s);

    QVERIFY(alive);
    // Stopping rolls back everything, including the deletion the option asked for.
    QCOMPARE(test::contactTablesSnapshot(m_archive->db()), before);
    QCOMPARE(counterColour(dialog), kRed);
    QCOMPARE(child<QLabel>(dialog, u"Label_Counter"_s)->text(), u"0"_s);
    QCOMPARE(imported.count(), 0);
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY2(MessageBox::shownTexts().first().contains(u"stopped at line 2"_s),
             qPrintable(MessageBox::shownTexts().first()));
    dialog->close();
}

void CsvCommandsTest::modeAndOptionTexts()
{
    ContactImportDialog* dialog = openLoaded(u"modes.csv"_s);
    auto* mode = child<QComboBox>(dialog, u"ComboBoxModalita"_s);
    // Four modes; the read-only memo below shows the description of whichever is selected.
    QCOMPARE(mode->count(), 4);
    QCOMPARE(mode->itemText(3), u"Data integration"_s);
    auto* description = child<QPlainTextEdit>(dialog, u"Memo_Modalita"_s);
    QVERIFY(description->isReadOnly());
    mode->setCurrentIndex(1);
    QCOMPARE(
        description->toPlainText(),
        u"The \"Update existing\" mode not import new contacts, but replaces the contact's information with "
        "the information present of the contacts that have the same names."_s);
    mode->setCurrentIndex(2);
    QCOMPARE(description->toPlainText(),
             u"The \"Create new\" mode imports all contacts in the file without making any control."_s);
    // Index 3 is "Data integration", whose report reads differently from the plain import report.
    mode->setCurrentIndex(3);
    click(dialog, u"Button_Next"_s);
    child<QComboBox>(dialog, u"ComboBox_ragsoc"_s)->setCurrentIndex(0);
    click(dialog, u"Button_Import"_s);
    QCOMPARE(child<QLabel>(dialog, u"Label_Report"_s)->text(), u"Contatti imported e/o updated"_s);

    auto* concatenate = child<QPushButton>(dialog, u"Button_Concatenate"_s);
    // The concatenation lists start hidden; the button shows them and turns its text to "<<", and
    // a second click turns it back.
    QVERIFY(!child<QComboBox>(dialog, u"ComboBox_soprannome"_s)->isVisible());
    concatenate->click();
    QVERIFY(child<QComboBox>(dialog, u"ComboBox_soprannome"_s)->isVisible());
    QCOMPARE(concatenate->text(), u"<< Concatenate other fields"_s);
    concatenate->click();
    QCOMPARE(concatenate->text(), u"Concatenate other fields >>"_s);
    dialog->close();
}

void CsvCommandsTest::addedGroupOption()
{
    ContactImportDialog* dialog = openLoaded(u"export-complete.csv"_s);
    QSignalSpy imported(m_commands.get(), &CsvCommands::contactsImported);
    auto* option = child<QCheckBox>(dialog, u"CheckBox_AssegnaGruppo"_s);
    auto* group = child<QComboBox>(dialog, u"ComboBox_Contact_Group"_s);
    QVERIFY(!group->isEnabled());
    QCOMPARE(group->currentText(), u"Imported-2024-03-15"_s);
    QVERIFY(group->findText(u"Friend"_s) >= 0);
    option->setChecked(true);
    QVERIFY(group->isEnabled());

    click(dialog, u"Button_Next"_s);
    click(dialog, u"Button_Import"_s);
    QCOMPARE(names(m_archive->db()), (QStringList{u"Anna Maria Bianchi Verdi|Client Imported-2024-03-15"_s,
                                                  u"Rossi; Mario|Friend Imported-2024-03-15"_s,
                                                  u"Renée Müller-Ñúñez|Imported-2024-03-15"_s}));
    QCOMPARE(imported.count(), 1);
    QCOMPARE(imported.first().first().toBool(), true);
    QSqlQuery query(m_archive->db());
    QVERIFY(query.exec(u"SELECT COUNT(*) FROM BRcat80 WHERE id = 'Imported-2024-03-15' AND sezione = 'C'"_s));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    dialog->close();
}

void CsvCommandsTest::delimiterChangeReloads()
{
    ContactImportDialog* dialog = openLoaded(u"latin1.csv"_s);
    auto* name = child<QComboBox>(dialog, u"ComboBox_ragsoc"_s);
    // With the default delimiter the name list holds 2 entries; switching to the second delimiter
    // reloads the file into two columns, giving 3 entries.
    QCOMPARE(name->count(), 2);
    child<QComboBox>(dialog, u"ComboBox_Delimiter"_s)->setCurrentIndex(1);
    QCOMPARE(name->count(), 3);
    QCOMPARE(name->itemText(0), u"Name"_s);
    QCOMPARE(name->itemText(1), u"City"_s);
    // Record 1 is the first line after the header, and its accented characters come through
    // decoded.
    QCOMPARE(dialog->table().records().at(1).fields, (QStringList{u"José Müller"_s, u"Zürich"_s}));
    QVERIFY(MessageBox::shownTexts().isEmpty());
    dialog->close();
}

void CsvCommandsTest::keysCloseOnlyTheFirstStep()
{
    ContactImportDialog* dialog = openLoaded(u"modes.csv"_s);
    QPointer<ContactImportDialog> alive(dialog);
    click(dialog, u"Button_Next"_s);
    // On the second step neither Escape nor Return closes the dialog, so a stray key cannot drop
    // the associations made there.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTest::keyClick(dialog, Qt::Key_Return);
    QVERIFY(dialog->isVisible());

    // Back returns to the first step, where Escape does close the dialog.
    click(dialog, u"Button_Back"_s);
    QVERIFY(!child<QPushButton>(dialog, u"Button_Import"_s)->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The dialog is deleted only once the event loop runs, so the check waits for the pointer to
    // clear.
    QTRY_VERIFY(alive.isNull());
}

// The lists of the other fields appear inside the dialog, which keeps its
// size (it fits an 800 x 600 screen) and is the same after "<<".
void CsvCommandsTest::concatenatedFieldsFitASmallScreen()
{
    ContactImportDialog* dialog = openLoaded(u"export-complete.csv"_s);
    click(dialog, u"Button_Next"_s);
    // Waits until the dialog is shown, since its size is measured only after that.
    QTRY_VERIFY(dialog->isVisible());
    const QSize before = dialog->size();
    QVERIFY(before.width() <= 800 && before.height() <= 600);
    auto* extra = child<QComboBox>(dialog, u"ComboBox_cognome"_s);
    QVERIFY(!extra->isVisibleTo(dialog));

    click(dialog, u"Button_Concatenate"_s);
    // Runs the queued layout requests so the size check sees the layout after the toggle.
    QCoreApplication::sendPostedEvents();
    QVERIFY(extra->isVisibleTo(dialog));
    QCOMPARE(dialog->size(), before);
    QVERIFY(dialog->minimumSizeHint().width() <= 800);
    // Every list can be brought into view.
    auto* area = child<QScrollArea>(dialog, u"ScrollBox_Association"_s);
    // The scroll area must be able to bring even the extra lists into view without the dialog
    // growing.
    area->ensureWidgetVisible(extra);
    QVERIFY(extra->visibleRegion().boundingRect().width() > 0);

    click(dialog, u"Button_Concatenate"_s);
    QCoreApplication::sendPostedEvents();
    QVERIFY(!extra->isVisibleTo(dialog));
    QCOMPARE(dialog->size(), before);
    dialog->close();
}

// A file of 100,000 columns (a broken export, a hostile file) is shown and
// offered in the 33 lists without the memory of a list per column each.
void CsvCommandsTest::aFileOfManyColumnsLoadsInLittleMemory()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"wide.csv"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray header = "Name";
        QByteArray row = "Rossi Mario";
        // Column 0 is "Name" and columns 1 to 99999 are "c1" to "c99999", so each line has 100,000
        // fields, all empty after the name in the data rows.
        for (int column = 1; column < 100000; ++column) {
            header += ";c" + QByteArray::number(column);
            row += ";";
        }
        // Two identical data rows follow the header.
        file.write(header + "\n" + row + "\n" + row + "\n");
    }
    const qint64 before = residentKb();
    // Fails where the resident size cannot be read, instead of passing on a meaningless
    // difference.
    QVERIFY(before > 0);
    ContactImportDialog* dialog = m_commands->openImport();
    FileDialog::setNextNames({path});
    click(dialog, u"Button_File"_s);
    click(dialog, u"Button_Next"_s);
    // 100,001 entries, one more than the 100,000 columns, as each list also carries an extra
    // entry.
    QCOMPARE(child<QComboBox>(dialog, u"ComboBox_soprannome"_s)->count(), 100001);
    // In this list index 99999 falls on the last column name.
    QCOMPARE(child<QComboBox>(dialog, u"ComboBox_gruppo3"_s)->itemText(99999), u"c99999"_s);
    const qint64 grown = residentKb() - before;
    // The limit is 150 MB in kB; the message reports the growth in MB.
    QVERIFY2(grown < 150 * 1024, qPrintable(u"%1 MB"_s.arg(grown / 1024)));
    child<QComboBox>(dialog, u"ComboBox_ragsoc"_s)->setCurrentIndex(0);
    child<QCheckBox>(dialog, u"CheckBoxSaltaPrima"_s)->setChecked(true);
    click(dialog, u"Button_Import"_s);
    // Both data rows carry the same name, so in the default duplicate-skipping mode only one is
    // stored.
    QCOMPARE(child<QLabel>(dialog, u"Label_Counter"_s)->text().trimmed(), u"1"_s);
    dialog->close();
}

// A value longer than the contact dialog lets one type is cut to that
// length (names, companies and groups 50 characters, the other one-line
// fields 255); address and note take any length. The summary says so.
void CsvCommandsTest::valuesAreKeptToTheirFieldsLengths()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"long.csv"_s);
    const QString longName = u"N"_s.repeated(80);
    const QString longPhone = u"5"_s.repeated(300);
    const QString longGroup = u"G"_s.repeated(60);
    // 200,000 repeats of a five-character word give a million-character note, which must be stored
    // whole.
    const QString longNote = u"note "_s.repeated(200000);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first line holds the long values and the second short ones, and no header is
        // skipped, so both lines become contacts.
        file.write((longName + u';' + longPhone + u';' + longGroup + u';' + longNote + u"\nShort;123;Friends;ok\n"_s)
                       .toUtf8());
    }
    ContactImportDialog* dialog = m_commands->openImport();
    FileDialog::setNextNames({path});
    click(dialog, u"Button_File"_s);
    click(dialog, u"Button_Next"_s);
    child<QComboBox>(dialog, u"ComboBox_ragsoc"_s)->setCurrentIndex(0);
    child<QComboBox>(dialog, u"ComboBox_tel"_s)->setCurrentIndex(1);
    child<QComboBox>(dialog, u"ComboBox_gruppo"_s)->setCurrentIndex(2);
    child<QComboBox>(dialog, u"ComboBox_note"_s)->setCurrentIndex(3);
    // Turned on so the added group is joined to the file's group and both must fit the group
    // length.
    child<QCheckBox>(dialog, u"CheckBox_AssegnaGruppo"_s)->setChecked(true);
    MessageBox::clearShown();
    click(dialog, u"Button_Import"_s);
    QCOMPARE(child<QLabel>(dialog, u"Label_Counter"_s)->text().trimmed(), u"2"_s);
    // Name, phone and group were cut, giving 3; the long note is not counted.
    QCOMPARE(MessageBox::shownTexts(),
             QStringList{u"3 values of the file were longer than their fields allow and were cut to fit: names, "
                         "companies and groups take 50 characters, the other one-line fields 255."_s});

    QSqlQuery query(m_archive->db());
    QVERIFY(query.exec(u"SELECT ragsoc, tel, gruppo, length(note) FROM BRcon63 ORDER BY codcon"_s));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), longName.left(50));
    QCOMPARE(query.value(1).toString(), longPhone.left(255));
    // The added group stays whole after the file's group.
    QCOMPARE(query.value(2).toString(), longGroup.left(30) + u" Imported-2024-03-15"_s);
    QCOMPARE(query.value(3).toInt(), longNote.size());
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), u"Short"_s);
    QCOMPARE(query.value(2).toString(), u"Friends Imported-2024-03-15"_s);
    dialog->close();
}

QTEST_MAIN(CsvCommandsTest)
#include "tst_csvcommands_gui.moc"
