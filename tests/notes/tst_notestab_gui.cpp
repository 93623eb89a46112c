/*
 * Drives a real NotesTab widget with Qt Test, checking both what the user sees and what reaches
 * the archive. init builds a fresh test archive holding the notes Alpha, Beta and Gamma, a mock
 * clock fixed at 14:05:09 on 2024-03-01, and a shown, active tab whose editor has focus; cleanup
 * tears these down again. Message boxes, file dialogs, the shell and program launching are
 * replaced by scripted doubles set up once in initTestCase. Tests queue answers and file names
 * before acting and then read back the texts shown. Widgets are found by object name through
 * test::child.
 */
#include "platform/ExternalProgram.h"
#include "notes/NoteMessages.h"
#include "notes/NoteStore.h"
#include "notes/widgets/FindDialog.h"
#include "notes/widgets/NoteDialog.h"
#include "notes/widgets/NotesTab.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "store/SettingsStore.h"
#include "store/WriteTransaction.h"
#include "support/MockClock.h"
#include "support/OtherMachine.h"
#include "support/TestArchive.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace brivane;
using namespace brivane::notes;
using notes::widgets::NotesTab;
using platform::MessageBox;
using Answer = MessageBox::Answer;
using test::child;
using test::openDialog;

class NotesTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unsavedNoteQuestion_data();
    void unsavedNoteQuestion();
    void searchKindQuestion_data();
    void searchKindQuestion();
    void quitQuestion_data();
    void quitQuestion();
    void updateKeepsCaretAndRow();
    void findFromTheCaretWithoutWrap();
    void dateStampAppendsALine();
    void undoAfterADateStamp_data();
    void undoAfterADateStamp();
    void import_data();
    void import();
    void exportWritesTheEditorText();
    void printSavesAPdfThroughThePrintMenu();
    void deleteAsksAndKeepsTheRow();
    void addDialogStoresTimestampTitleAndGroup();
    void modifyDialogShowsTheEditedText();
    void formatBarSaveWritesTheEditorSettings();
    void togglesAnnounceThemselves();
    void statsShowTheirCounts();
    void externalProgramsThroughTheLookup();
    void noNoteDisablesTheEditor();
    void unreadableNoteIsNeverAnEmptyEditor();

private:
    QString storedText(const QString& title) const;
    void editCurrentNote(const QString& appended);
    void selectRow(int row);
    // Returns whatever test::child finds under that object name among the tab's children.
    QToolButton* button(const char* name) const
    {
        return child<QToolButton>(m_tab.get(), QLatin1String(name));
    }

    // Created in init and reset in cleanup, so each test gets a fresh archive, clock and tab.
    std::unique_ptr<test::TestArchive> m_archive;
    std::unique_ptr<test::MockClock> m_clock;
    std::unique_ptr<NotesTab> m_tab;
    // These point to children of m_tab and are valid only while m_tab lives.
    QPlainTextEdit* m_editor = nullptr;
    QTableView* m_list = nullptr;
    // One temporary folder for the whole test object, shared by the import, export and print
    // tests.
    QTemporaryDir m_files;
};

void NotesTabTest::initTestCase()
{
    test::scriptPlatform(test::Double::MessageBox | test::Double::FileDialog | test::Double::ShellRecording);
    // Keeps a record of started programs, which externalProgramsThroughTheLookup reads and cleanup
    // clears.
    brivane::platform::ProgramLauncher::setRecording(true);
}

void NotesTabTest::init()
{
    m_archive = std::make_unique<test::TestArchive>();
    // The fixed moment feeds the timestamp title "2024-03-01,14-05-09" and the date stamp "Friday
    // 1 March 2024 - 14.05.09" checked below.
    m_clock = std::make_unique<test::MockClock>(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));
    const NoteStore store(m_archive->db());
    QVERIFY(store.insert({u"Alpha"_s, u"first\r\nline two"_s, u"Work"_s}) > 0);
    QVERIFY(store.insert({u"Beta"_s, u"second"_s, u"Home"_s}) > 0);
    QVERIFY(store.insert({u"Gamma"_s, u"third"_s, QString()}) > 0);

    store::SettingsRecord settings;
    // The tab is built from settings loaded from this archive, so
    // formatBarSaveWritesTheEditorSettings can read back what it saved.
    QVERIFY(store::SettingsStore(m_archive->db()).load(settings));
    m_tab = std::make_unique<NotesTab>(m_archive->db(), settings);
    m_tab->resize(660, 530);
    // Groups are loaded and the memorised group applied before the search, so the first list
    // already respects the group filter. The search then makes Alpha the current note in the
    // editor.
    m_tab->loadGroups();
    m_tab->applyMemorisedGroup();
    m_tab->runSearch();
    m_tab->show();
    m_tab->activateWindow();
    // The window must be active, because several triggers depend on focus moving between widgets.
    QVERIFY(QTest::qWaitForWindowActive(m_tab.get()));
    m_editor = child<QPlainTextEdit>(m_tab.get(), u"Editor"_s);
    m_list = child<QTableView>(m_tab.get(), u"DBGrid_Note"_s);
    QVERIFY(m_editor && m_list);
    m_editor->setFocus();
    // Clears the doubles' scripts after the set-up above has run, before the test body starts.
    test::forgetScripts();
}

void NotesTabTest::cleanup()
{
    // Open dialogs are closed before the tab is destroyed, and the tab goes before the archive
    // whose database it was built on.
    test::closeOpenDialogs();
    m_tab.reset();
    m_clock.reset();
    m_archive.reset();
    brivane::platform::ProgramLauncher::clearStarted();
}

// Reads the note text straight from BRnot80 by title, past the tab, so a check sees what actually
// reached the archive. It answers a null string when there is no such row. Stored text keeps \r\n
// where the editor shows \n.
QString NotesTabTest::storedText(const QString& title) const
{
    QSqlQuery query(m_archive->db());
    query.prepare(u"SELECT note FROM BRnot80 WHERE id = :id"_s);
    query.bindValue(u":id"_s, title);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

void NotesTabTest::editCurrentNote(const QString& appended)
{
    m_editor->moveCursor(QTextCursor::End);
    // Key clicks carry only Latin-1; other text arrives as a paste would.
    bool latin1 = true;
    // Any character at or above 0x80 sends the whole string through insertPlainText instead of key
    // clicks.
    for (const QChar c : appended)
        latin1 = latin1 && c.unicode() < 0x80;
    if (latin1)
        QTest::keyClicks(m_editor, appended);
    else
        m_editor->insertPlainText(appended);
    // Makes sure the edit counts as unsaved before a test goes on to trigger a question.
    QVERIFY(button("SpeedButtonUpdate")->isEnabled());
    QVERIFY(m_tab->hasUnsavedNote());
}

void NotesTabTest::selectRow(int row)
{
    // Changes the current row as a click would, which makes the tab switch to that note.
    m_list->selectionModel()->setCurrentIndex(
        m_list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// ---- the unsaved-note question -------------------------------------------------

void NotesTabTest::unsavedNoteQuestion_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("yes");
    // Each trigger gets two rows, one answering Yes and one No, which makes 24 rows in all.
    for (const char* trigger :
         {"typing in the search", "clearing the search", "entering the list", "the list's scroll bar",
          "order", "insert", "clone", "typing a group", "inserting a group", "import", "main window command",
          "choosing another note"}) {
        QTest::addRow("%s, yes", trigger) << QString::fromLatin1(trigger) << true;
        QTest::addRow("%s, no", trigger) << QString::fromLatin1(trigger) << false;
    }
}

void NotesTabTest::unsavedNoteQuestion()
{
    QFETCH(QString, trigger);
    QFETCH(bool, yes);

    auto* search = child<QLineEdit>(m_tab.get(), u"Edit_Filtrafile"_s);
    if (trigger == "clearing the search"_L1)
        search->setText(u"a"_s); // nothing pending yet: no question
    // The editor shows \n where the stored text has \r\n.
    QCOMPARE(m_editor->toPlainText(), u"first\nline two"_s);
    editCurrentNote(u" added"_s);
    MessageBox::clearShown();
    // The unsaved-note answer first; No to any question that follows it.
    MessageBox::setNextAnswers({yes ? Answer::Yes : Answer::No, Answer::No});
    // A cancelled file name is queued, so the import trigger's file dialog ends without a file.
    platform::FileDialog::setNextNames({QString()});

    if (trigger == "typing in the search"_L1) {
        QTest::keyClicks(search, u"a"_s);
    } else if (trigger == "clearing the search"_L1) {
        button("SpeedButtonClearRicercaNote")->click();
        QVERIFY(search->text().isEmpty());
    } else if (trigger == "entering the list"_L1) {
        m_list->setFocus();
    } else if (trigger == "the list's scroll bar"_L1) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The press goes straight to the scroll bar, without going through the list's own
        // viewport.
        QCoreApplication::sendEvent(m_list->verticalScrollBar(), &press);
    } else if (trigger == "order"_L1) {
        button("SpeedButtonOrderNote")->click();
        // The order menu is closed again so it does not stay open over the next checks.
        child<QMenu>(m_tab.get(), u"PopupMenu_OrderNote"_s)->close();
    } else if (trigger == "insert"_L1) {
        button("SpeedButton_NuovaNota")->click();
        // After the question, the insert dialog still opens.
        QVERIFY(openDialog<notes::widgets::NoteDialog>());
    } else if (trigger == "clone"_L1) {
        button("SpeedButtonDupliNote")->click();
    } else if (trigger == "typing a group"_L1) {
        QTest::keyClicks(child<QComboBox>(m_tab.get(), u"ComboBox_Note_Group"_s)->lineEdit(), u"W"_s);
    } else if (trigger == "inserting a group"_L1) {
        button("SpeedButtonAddGroup_Note")->click();
    } else if (trigger == "import"_L1) {
        button("SpeedButtonImportText")->click();
    } else if (trigger == "main window command"_L1) {
        QVERIFY(m_tab->askToSaveUnsavedNote());
    } else if (trigger == "choosing another note"_L1) {
        // Whatever the answer, the editor moves on to Beta.
        selectRow(1);
        QCOMPARE(m_editor->toPlainText(), u"second"_s);
    }

    // Whatever the trigger, the first text shown is the unsaved-note question, and afterwards
    // nothing is left pending.
    QVERIFY(!MessageBox::shownTexts().isEmpty());
    QCOMPARE(MessageBox::shownTexts().first(), u"Not so fast! Update the file \"Alpha\"?"_s);
    QCOMPARE(storedText(u"Alpha"_s), yes ? u"first\r\nline two added"_s : u"first\r\nline two"_s);
    QVERIFY(!m_tab->hasUnsavedNote());
    QVERIFY(!button("SpeedButtonUpdate")->isEnabled());
    if (!yes) {
        // The declined edit is gone from the screen, and typing on does not
        // bring it back to be saved.
        QVERIFY2(!m_editor->toPlainText().contains(u"added"_s), qPrintable(m_editor->toPlainText()));
        // Only when the editor can take keys and no dialog is open, one more key must not bring
        // back the declined text.
        if (m_editor->isEnabled() && !m_editor->isReadOnly() && !openDialog<QDialog>()) {
            QTest::keyClicks(m_editor, u"x"_s);
            QVERIFY(!m_editor->toPlainText().contains(u"added"_s));
        }
    }
}

void NotesTabTest::searchKindQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void NotesTabTest::searchKindQuestion()
{
    QFETCH(bool, yes);
    editCurrentNote(u"!"_s);
    MessageBox::setNextAnswers({yes ? Answer::Yes : Answer::No});
    auto* kind = child<QComboBox>(m_tab.get(), u"ComboBox_KindFindNote"_s);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    kind->setCurrentIndex(1);
    Q_EMIT kind->activated(1);
    QCOMPARE(
        MessageBox::shownTexts(),
        QStringList{u"If you search before saving the changes will be lost. Save changes to \"Alpha\"?"_s});
    QCOMPARE(storedText(u"Alpha"_s), yes ? u"first\r\nline two!"_s : u"first\r\nline two"_s);
    QVERIFY(!m_tab->hasUnsavedNote());
    // After the answer, focus moves to the search field.
    QCOMPARE(QApplication::focusWidget(), m_tab->searchField());
}

void NotesTabTest::quitQuestion_data()
{
    // Reuses the Yes and No rows of searchKindQuestion.
    searchKindQuestion_data();
}

void NotesTabTest::quitQuestion()
{
    QFETCH(bool, yes);
    QVERIFY(m_tab->askToSaveBeforeQuit()); // nothing pending: nothing asked
    QVERIFY(MessageBox::shownTexts().isEmpty());
    editCurrentNote(u"!"_s);
    MessageBox::setNextAnswers({yes ? Answer::Yes : Answer::No});
    // askToSaveBeforeQuit answers true for either answer, so quitting goes on both ways.
    QVERIFY(m_tab->askToSaveBeforeQuit());
    QCOMPARE(MessageBox::shownTexts(), QStringList{u"Update the file: \"Alpha\" before saying hello?"_s});
    QCOMPARE(storedText(u"Alpha"_s), yes ? u"first\r\nline two!"_s : u"first\r\nline two"_s);
}

// ---- editor commands -----------------------------------------------------------

void NotesTabTest::updateKeepsCaretAndRow()
{
    selectRow(1);
    QTextCursor caret = m_editor->textCursor();
    // The caret sits after "sec" in "second". Typing Z gives "secZond" with the caret at 4, which
    // the update must keep.
    caret.setPosition(3);
    m_editor->setTextCursor(caret);
    QTest::keyClicks(m_editor, u"Z"_s);
    QVERIFY(button("SpeedButtonUpdate")->isEnabled());

    button("SpeedButtonUpdate")->click();

    QCOMPARE(storedText(u"Beta"_s), u"secZond"_s);
    QCOMPARE(m_list->currentIndex().row(), 1);
    QCOMPARE(m_editor->textCursor().position(), 4);
    QCOMPARE(QApplication::focusWidget(), m_editor);
    QVERIFY(!button("SpeedButtonUpdate")->isEnabled());
    QVERIFY(MessageBox::shownTexts().isEmpty());
}

void NotesTabTest::findFromTheCaretWithoutWrap()
{
    QVERIFY(NoteStore(m_archive->db()).insert({u"Abc"_s, u"abcAB"_s, QString()}) > 0);
    m_tab->runSearch();
    QCOMPARE(m_editor->toPlainText(), u"abcAB"_s);
    // With the caret at the start, the first match reported is at 3, not at 0: a match at the
    // caret itself is not taken.
    m_editor->moveCursor(QTextCursor::Start);

    button("SpeedButtonFind")->click();
    auto* find = child<notes::widgets::FindDialog>(m_tab.get(), u"FindDialog"_s);
    QVERIFY(find && find->isVisible());
    child<QLineEdit>(find, u"Edit_Find"_s)->setText(u"ab"_s);
    auto* next = child<QPushButton>(find, u"Button_FindNext"_s);

    next->click();
    QCOMPARE(m_editor->textCursor().selectionStart(), 3);
    QCOMPARE(m_editor->textCursor().selectedText(), u"AB"_s);
    QVERIFY(MessageBox::shownTexts().isEmpty());

    // Nothing lies past the selected match and the search does not wrap, so a message appears and
    // the selection stays at 3.
    next->click();
    QCOMPARE(MessageBox::shownTexts(), QStringList{u"I ended up finding \"ab\""_s});
    QCOMPARE(m_editor->textCursor().selectionStart(), 3);
}

void NotesTabTest::dateStampAppendsALine()
{
    button("SpeedButtonAggData")->click();
    // The stamp is added on a new line after the last line, made from the mock clock.
    QCOMPARE(m_editor->toPlainText(), u"first\nline two\nFriday 1 March 2024 - 14.05.09"_s);
    QVERIFY(button("SpeedButtonUpdate")->isEnabled());
    // Right after the stamp the restore button is off; undoAfterADateStamp shows it taking back
    // only text typed after the stamp.
    QVERIFY(!button("SpeedButtonRestoreNote")->isEnabled());
}

// The stamp is an undo step of its own: Undo takes back only what was
// typed after it, and the next Undo (a redo) puts that back.
void NotesTabTest::undoAfterADateStamp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("words") << u"call Bob"_s;
    QTest::newRow("punctuation and digits") << u", at 3pm!"_s;
}

void NotesTabTest::undoAfterADateStamp()
{
    QFETCH(QString, typed);
    button("SpeedButtonAggData")->click();
    const QString stamped = m_editor->toPlainText();
    // Focus goes back to the editor, since clicking the button may have taken it.
    m_editor->setFocus();
    m_editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(m_editor, typed);
    QCOMPARE(m_editor->toPlainText(), stamped + typed);
    button("SpeedButtonRestoreNote")->click();
    QCOMPARE(m_editor->toPlainText(), stamped);
    // The second click acts as a redo.
    button("SpeedButtonRestoreNote")->click();
    QCOMPARE(m_editor->toPlainText(), stamped + typed);
}

void NotesTabTest::import_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note");

    // Both \n and \r\n come in as \r\n.
    QTest::newRow("utf-8 text") << u"Città\nПривет 世界\r\nend"_s.toUtf8()
                                << u"Città\r\nПривет 世界\r\nend"_s;
    // Byte 0xE9 is not valid UTF-8, so it is read as Latin-1, and the lone \r becomes \r\n.
    QTest::newRow("latin-1 text") << QByteArray("caf\xe9\rend") << u"café\r\nend"_s;
    // A null expected note marks a file that must be refused.
    QTest::newRow("nul byte refused") << QByteArray("text\0more", 9) << QString();
}

void NotesTabTest::import()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, note);
    const QString path = m_files.filePath(u"notes.txt"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    platform::FileDialog::setNextNames({path});
    QSignalSpy counts(m_tab.get(), &NotesTab::countChanged);

    button("SpeedButtonImportText")->click();

    QSqlQuery query(m_archive->db());
    // The imported note's title is the file name.
    QVERIFY(query.exec(u"SELECT note, gruppo FROM BRnot80 WHERE id = 'notes.txt'"_s));
    if (note.isNull()) {
        // The refusal shows its message, stores no row and leaves the count at the three notes
        // from init.
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{u"Spiacente, posso importare soltanto i file di tipo ascii!"_s});
        QVERIFY(!query.next());
        QCOMPARE(m_tab->totalCount(), 3);
        return;
    }
    QVERIFY(MessageBox::shownTexts().isEmpty());
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), note);
    // An imported note gets no group, stored as NULL.
    QVERIFY(query.value(1).isNull());
    // Both values of the last countChanged are 4, one more than the three notes from init.
    QCOMPARE(counts.last(), (QVariantList{4, 4}));
}

void NotesTabTest::exportWritesTheEditorText()
{
    editCurrentNote(u" è 世界"_s);
    const QString path = m_files.filePath(u"export"_s);
    platform::FileDialog::setNextNames({path});
    button("SpeedButtonSaveAs")->click();
    // ".txt" is added to a name given without an extension.
    QFile file(path + u".txt"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The export writes the editor's unsaved text, not the stored one, as UTF-8 with \r\n breaks
    // and a final \r\n.
    QCOMPARE(file.readAll(), u"first\r\nline two è 世界\r\n"_s.toUtf8());
    file.close();

    // An existing file is replaced only after the program's own question.
    MessageBox::setNextAnswers({Answer::No});
    platform::FileDialog::setNextNames({path + u".txt"_s});
    // Edits again, so a replaced file would show the difference.
    editCurrentNote(u"!"_s);
    button("SpeedButtonSaveAs")->click();
    QCOMPARE(MessageBox::shownTexts().last(), u"Overwrite \""_s + path + u".txt\"?"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // After the No, the file keeps its earlier content.
    QCOMPARE(file.readAll(), u"first\r\nline two è 世界\r\n"_s.toUtf8());
}

void NotesTabTest::printSavesAPdfThroughThePrintMenu()
{
    const QString path = m_files.filePath(u"printed.pdf"_s);
    platform::FileDialog::setNextNames({path});
    button("SpeedButtonPrintNote")->click();
    // The print menu is a child of the print button.
    auto* menu = button("SpeedButtonPrintNote")->findChild<QMenu*>(u"PopupMenuPrint"_s);
    QVERIFY(menu);
    menu->findChild<QAction*>(u"MenuItem_SavePdf"_s)->trigger();
    // QTRY_VERIFY waits until the file has been written and is no longer empty.
    QTRY_VERIFY(QFileInfo(path).size() > 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF".
    QVERIFY(file.read(4) == "%PDF");
    // Saving the PDF opens nothing through the shell.
    QVERIFY(platform::Shell::opened().isEmpty());
}

void NotesTabTest::deleteAsksAndKeepsTheRow()
{
    selectRow(2);
    MessageBox::setNextAnswers({Answer::No});
    button("SpeedButtonDelnote")->click();
    // Answering No keeps all three notes.
    QVERIFY(MessageBox::shownTexts().first().startsWith(u" Stai per eliminare \"Gamma\""_s));
    QCOMPARE(m_tab->totalCount(), 3);

    MessageBox::setNextAnswers({Answer::Yes});
    button("SpeedButtonDelnote")->click();
    QCOMPARE(m_tab->totalCount(), 2);
    // The last row went: the one before it becomes current.
    QCOMPARE(m_list->currentIndex().row(), 1);
    QCOMPARE(m_editor->toPlainText(), u"second"_s);
}

// ---- dialogs -------------------------------------------------------------------

void NotesTabTest::addDialogStoresTimestampTitleAndGroup()
{
    // A group typed in the tab's combo box beforehand becomes the dialog's starting group.
    QTest::keyClicks(child<QComboBox>(m_tab.get(), u"ComboBox_Note_Group"_s)->lineEdit(), u"Ideas"_s);
    button("SpeedButton_NuovaNota")->click();
    auto* dialog = openDialog<notes::widgets::NoteDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), u"TAggNoteForm"_s);
    QCOMPARE(child<QComboBox>(dialog, u"ComboBox_Note_Group"_s)->currentText(), u"Ideas"_s);
    child<QPlainTextEdit>(dialog, u"editor"_s)->setPlainText(u"one\ntwo"_s);
    // Add with an empty title stores the note under the clock's timestamp and keeps the dialog
    // open.
    child<QPushButton>(dialog, u"SpeedButtonAdd"_s)->click();
    // "Insert" stays open with title and text emptied, the group kept.
    QVERIFY(dialog->isVisible());
    QVERIFY(child<QPlainTextEdit>(dialog, u"editor"_s)->toPlainText().isEmpty());
    QCOMPARE(child<QComboBox>(dialog, u"ComboBox_Note_Group"_s)->currentText(), u"Ideas"_s);
    child<QLineEdit>(dialog, u"Edit_nomefile"_s)->setText(u"second idea"_s);
    // Return in the title field adds the note and closes the dialog.
    QTest::keyClick(child<QLineEdit>(dialog, u"Edit_nomefile"_s), Qt::Key_Return);
    QVERIFY(!dialog->isVisible());

    QSqlQuery query(m_archive->db());
    // codnot gives creation order, so the timestamped note comes first.
    QVERIFY(query.exec(u"SELECT id, note, gruppo FROM BRnot80 WHERE gruppo = 'Ideas' ORDER BY codnot"_s));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), u"2024-03-01,14-05-09"_s);
    QCOMPARE(query.value(1).toString(), u"one\r\ntwo"_s);
    QVERIFY(query.next());
    // The typed "second idea" is stored with its first letter raised.
    QCOMPARE(query.value(0).toString(), u"Second idea"_s);
    // The group Ideas is recorded once in BRcat80 under section 'N', even though two notes use it.
    QVERIFY(query.exec(u"SELECT count(*) FROM BRcat80 WHERE sezione = 'N' AND id = 'Ideas'"_s) &&
            query.next());
    QCOMPARE(query.value(0).toInt(), 1);
}

void NotesTabTest::modifyDialogShowsTheEditedText()
{
    // The dialog must show this unsaved edit, not the stored text.
    editCurrentNote(u" edited"_s);
    button("SpeedButtonmodNote")->click();
    auto* dialog = openDialog<notes::widgets::NoteDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), u"TModNoteForm"_s);
    QCOMPARE(child<QLineEdit>(dialog, u"Edit_nomefile"_s)->text(), u"Alpha"_s);
    QCOMPARE(child<QComboBox>(dialog, u"ComboBox_Note_Group"_s)->currentText(), u"Work"_s);
    QCOMPARE(child<QPlainTextEdit>(dialog, u"editor"_s)->toPlainText(), u"first\nline two edited"_s);
    // The full-size area holds the same text.
    child<QPushButton>(dialog, u"SpeedButtonMemoBig"_s)->click();
    QCOMPARE(child<QPlainTextEdit>(dialog, u"Memo_BIG"_s)->toPlainText(), u"first\nline two edited"_s);
    // This button closes the dialog without storing, so the edit is still pending and the archive
    // unchanged.
    child<QPushButton>(dialog, u"SpeedButton3"_s)->click();
    QVERIFY(button("SpeedButtonUpdate")->isEnabled());
    QCOMPARE(storedText(u"Alpha"_s), u"first\r\nline two"_s);

    button("SpeedButtonmodNote")->click();
    dialog = openDialog<notes::widgets::NoteDialog>();
    QVERIFY(dialog);
    // This button stores the text and clears the pending edit.
    child<QPushButton>(dialog, u"SpeedButtonMod"_s)->click();
    QCOMPARE(storedText(u"Alpha"_s), u"first\r\nline two edited"_s);
    QVERIFY(!button("SpeedButtonUpdate")->isEnabled());
    QCOMPARE(m_editor->toPlainText(), u"first\nline two edited"_s);
    QVERIFY(MessageBox::shownTexts().isEmpty());
}

// ---- appearance and tools ------------------------------------------------------

void NotesTabTest::formatBarSaveWritesTheEditorSettings()
{
    auto* save = button("SpeedButton_Aggiorna_Editor_Setup");
    QVERIFY(!save->isEnabled());
    // Changing the size applies it to the editor at once and turns the save button on.
    child<QSpinBox>(m_tab.get(), u"SpinEdit_Size"_s)->setValue(14);
    QVERIFY(save->isEnabled());
    QCOMPARE(m_editor->font().pointSize(), 14);
    QSignalSpy saved(m_tab.get(), &NotesTab::editorSettingsSaved);
    save->click();
    QCOMPARE(saved.size(), 1);
    QVERIFY(!save->isEnabled());
    store::SettingsRecord settings;
    QVERIFY(store::SettingsStore(m_archive->db()).load(settings));
    // The saved size is read back from the archive.
    QCOMPARE(settings.fontsize, 14);
}

void NotesTabTest::togglesAnnounceThemselves()
{
    QSignalSpy breakLines(m_tab.get(), &NotesTab::breakLinesToggled);
    QSignalSpy formatBar(m_tab.get(), &NotesTab::formatBarToggled);
    // Line breaking starts on; the click turns it off and announces false.
    button("SpeedButton_Breakline")->click();
    QCOMPARE(breakLines.last(), QVariantList{false});
    QCOMPARE(m_editor->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The format bar starts hidden; the click shows it and announces true.
    button("SpeedButton_Formatbar")->click();
    QCOMPARE(formatBar.last(), QVariantList{true});
    QVERIFY(child<QWidget>(m_tab.get(), u"Panel_Format"_s)->isVisible());
}

void NotesTabTest::statsShowTheirCounts()
{
    auto* menu = child<QMenu>(m_tab.get(), u"PopupMenu_Stats"_s);
    // The first action gives the fast statistics and the second the advanced ones.
    menu->actions().at(0)->trigger();
    menu->actions().at(1)->trigger();
    // Alpha holds "first\r\nline two": 5 + 8 = 13 characters, 13 + 2×2 = 17 with breaks, and 3
    // words.
    QCOMPARE(
        MessageBox::shownTexts(),
        (QStringList{
            u"Lines: 2\r\nCharacters (including spaces): 17"_s,
            u"== Statistics of the document ==\r\n\r\nRighe: 2\r\n\r\nCaratteri (spazi inclusi): 13\r\n\r\n"
            "Parole: 3\n"_s}));
}

void NotesTabTest::externalProgramsThroughTheLookup()
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    // PATH names an empty folder, so no calculator is found: a message names what was looked for
    // and nothing is started.
    qputenv("PATH", bin.path().toLocal8Bit());
    button("SpeedButton_Calc")->click();
    QCOMPARE(MessageBox::shownTexts().size(), 1);
    QVERIFY(MessageBox::shownTexts().first().contains(u"gnome-calculator"_s));
    QVERIFY(brivane::platform::ProgramLauncher::started().isEmpty());

    // A runnable script placed in that PATH folder is what the character map lookup must find and
    // start.
    const QString program = bin.filePath(u"kcharselect"_s);
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    button("SpeedButton_CharMap")->click();
    // PATH is restored before the comparison, so a failing comparison does not leave it changed.
    qputenv("PATH", path);
    QCOMPARE(brivane::platform::ProgramLauncher::started(), QStringList{program});
}

void NotesTabTest::noNoteDisablesTheEditor()
{
    // A search that matches nothing empties the list and turns off the editor and the note
    // buttons.
    QTest::keyClicks(m_tab->searchField(), u"nothing like this"_s);
    QCOMPARE(m_list->model()->rowCount(), 0);
    QVERIFY(!m_editor->isEnabled());
    QVERIFY(m_editor->toPlainText().isEmpty());
    for (const char* name :
         {"SpeedButtonDelnote", "SpeedButtonmodNote", "SpeedButtonPrintNote", "SpeedButtonFind",
          "SpeedButtonSaveAs", "SpeedButtonAggData", "SpeedButtonStat", "SpeedButtonDupliNote",
          "SpeedButtonOrderNote", "SpeedButtonUpdate", "SpeedButtonRestoreNote"})
        QVERIFY2(!button(name)->isEnabled(), name);
    // The panel shows listed notes against the total, followed by three spaces.
    QCOMPARE(child<QLabel>(m_tab.get(), u"Panel_totnote"_s)->text(), u"0 / 3   "_s);
}

// Another computer keeps the archive while a note is chosen: the message,
// no empty text in place of the note, nothing to type into or to update,
// and the stored note untouched. The next read shows it again.
void NotesTabTest::unreadableNoteIsNeverAnEmptyEditor()
{
    if (!test::OtherMachine::isAvailable())
        QSKIP("the sqlite3 shell plays the other machine and is not installed");
    test::OtherMachine other;
    // Only a list that keeps no read open lets the other machine lock
    // everyone out.
    if (!other.hold(m_archive->folder() + u"/boarc.abs"_s, test::OtherMachine::Lock::Exclusive,
                    test::OtherMachine::kUntilFinish))
        QSKIP("a list of this window still keeps a read of the archive open");
    MessageBox::clearShown();
    // Choosing Beta has to read it while the archive is locked, which shows the busy message.
    selectRow(1);
    QCOMPARE(MessageBox::shownTexts().size(), 1);
    QVERIFY2(MessageBox::shownTexts().first().contains(store::busyArchiveText()),
             qPrintable(MessageBox::shownTexts().first()));
    QVERIFY(!m_editor->isEnabled());
    QVERIFY(!button("SpeedButtonUpdate")->isEnabled());
    // Keys sent to the turned-off editor leave nothing to save, so the question is not asked.
    QTest::keyClicks(m_editor, u"typed over"_s);
    QVERIFY(!m_tab->hasUnsavedNote());
    QVERIFY(m_tab->askToSaveUnsavedNote());
    // Releasing the lock shows Beta's stored text untouched.
    QVERIFY(other.finish());
    QCOMPARE(storedText(u"Beta"_s), u"second"_s);

    // Moving away and back reads the note again, now without the lock.
    selectRow(2);
    selectRow(1);
    QVERIFY(m_editor->isEnabled());
    QCOMPARE(m_editor->toPlainText(), u"second"_s);
}

// Since QApplication is included, QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(NotesTabTest)
#include "tst_notestab_gui.moc"
