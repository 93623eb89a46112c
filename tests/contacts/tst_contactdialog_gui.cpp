/*
 * GUI tests of ContactDialog, run against a fresh TestArchive database, a mock clock fixed at
 * kToday and a temporary program folder for each test. initTestCase swaps the message box, file
 * dialog and shell for scripted doubles once. init then rebuilds the EntryContext and the
 * ContactDialogContext, whose callbacks count task changes and record yearly search texts. Each
 * test drives a dialog through named child widgets, typed key events and queued answers or file
 * names, then reads the result back through ContactWriter or plain SQL on BRcon63, BRarc66 and
 * BRcat80. cleanup deletes any parentless dialog left open before it drops the contexts and the
 * archive.
 */
#include "agenda/EntryContext.h"
#include "agenda/TaskCommands.h"
#include "contacts/ContactWriter.h"
#include "contacts/widgets/ContactDialog.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "store/SettingsRecord.h"
#include "support/MockClock.h"
#include "support/TestArchive.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace brivane;
using namespace brivane::contacts;
using contacts::widgets::ContactDialog;
using contacts::widgets::ContactDialogContext;
using contacts::widgets::ContactDialogMode;
using platform::MessageBox;
using test::child;
using test::press;

class ContactDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void addAndModifyRoundTrip_data();
    void addAndModifyRoundTrip();
    void fieldsRefuseLongerInput_data();
    void fieldsRefuseLongerInput();
    void longStoredTextsSurviveAModify();
    void saveNeedsAName();
    void insertStaysOpenForTheNextContact();
    void escapeClosesWithoutSaving();
    void groupIsRegisteredOnce();
    void addStartsWithTheGroupFilter();
    void addDialogHasNoBirthdayYet();

    void birthdayLinkLifecycle();
    void birthdayModifyOpensTheLinkedTask();
    void searchLinksAnExistingTask_data();
    void searchLinksAnExistingTask();
    void unlinkKeepsTheTask();
    void deleteRunsTheYearlyCommand();

    void photoChoice();
    void photoOfTheStoredContact_data();
    void photoOfTheStoredContact();
    void noteAreasHoldTheSameText();
    void attachments();
    void hintAndPrint();

private:
    ContactDialog* openModify(qint64 codcon, bool bigNote = false);
    ContactDialog* openAdd(const QString& groupText = QString());
    // Ends with a slash so callers can append relative names such as "pics/ann.jpg".
    QString programFolder() const { return m_program->path() + u'/'; }

    // Recreated in init and reset last in cleanup, after the dialogs and contexts that hold its
    // database handle are gone.
    std::unique_ptr<test::TestArchive> m_archive;
    std::unique_ptr<test::MockClock> m_clock;
    std::unique_ptr<QTemporaryDir> m_program;
    // Shared state the dialog writes, such as linkedContact and contactName; m_context.entry
    // points here, so it must outlive every dialog.
    agenda::EntryContext m_entry;
    // Pointed to by m_context.settings; a change such as dataYear shows in the next dialog opened.
    store::SettingsRecord m_settings;
    ContactDialogContext m_context;
    // Filled by the context callbacks set in init, and compared by the tests.
    int m_tasksChanged = 0;
    QStringList m_yearlySearch;
    QList<qint64> m_deleteRequests;
};

namespace {

// Today is Friday 15 March 2024; the Today view shows Wednesday 20 March.
const QDate kToday(2024, 3, 15);
// The birthday button reads "20 March" for the tasks made here even when their data column differs
// ("02/01" in searchLinksAnExistingTask); addTask always writes datefull 2000-03-20.
const QDate kViewed(2024, 3, 20);

QLineEdit* edit(const QWidget* dialog, const QString& name)
{
    return child<QLineEdit>(dialog, name);
}

QPushButton* button(const QWidget* dialog, const QString& name)
{
    return child<QPushButton>(dialog, name);
}

// Types text key by key, each character a key event carrying its text
// (QTest::keyClicks knows ASCII letters only); a line feed is Return.
void type(QWidget* field, const QString& text)
{
    field->setFocus();
    for (const QChar c : text) {
        // A line feed is sent as a real Return, so a plain text edit stores "\n" and a line edit
        // reacts as if Enter were pressed.
        if (c == u'\n') {
            QTest::keyClick(field, Qt::Key_Return);
            continue;
        }
        // A key with no key code but with text makes the widget insert that text, and maxLength
        // still trims it, as fieldsRefuseLongerInput relies on.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

QAction* action(const QMenu* menu, const QString& name)
{
    return child<QAction>(menu, name);
}

// The visible top-level window of a class, e.g. the yearly add dialog.
QWidget* topLevel(const QString& objectName)
{
    // Only visible matches count, so a dialog that was closed but not yet deleted yields nullptr.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// A dialog that deletes itself on close is gone once the deferred deletions ran.
bool closedAndGone(const QPointer<ContactDialog>& dialog)
{
    // Dialogs that delete themselves on close only post a deferred delete. Sending those events
    // here runs it at once, so the QPointer is null by the time it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}

// Inserts a yearly task with fixed flag, datefull and dayofmonth 'NO'. A contact key as dayindex
// links the task to that contact, and a null QVariant leaves it free. Returns the new row's key,
// which the tests compare with codimp.
qint64 addTask(QSqlDatabase db, const QString& id, const QVariant& dayindex, const QString& data = u"03/20"_s)
{
    QSqlQuery query(db);
    query.prepare(u"INSERT INTO BRarc66 (id, flag, dayindex, data, datefull, dayofmonth, orario, orario2) "
                  u"VALUES (:id, 'Y', :dayindex, :data, '2000-03-20', 'NO', '  :  ', '  :  ')"_s);
    query.bindValue(u":id"_s, id);
    query.bindValue(u":dayindex"_s, dayindex);
    query.bindValue(u":data"_s, data);
    // A failed insert stops the whole run, since every later check would rest on the missing row.
    if (!query.exec())
        qFatal("cannot insert a task");
    return query.lastInsertId().toLongLong();
}

QVariant dayindexOf(QSqlDatabase db, qint64 codimp)
{
    QSqlQuery query(db);
    query.prepare(u"SELECT dayindex FROM BRarc66 WHERE codimp = :codimp"_s);
    query.bindValue(u":codimp"_s, codimp);
    // "missing" stands for an absent row and differs from any stored dayindex, including 0 or
    // null.
    return query.exec() && query.next() ? query.value(0) : QVariant(u"missing"_s);
}

int groupRows(QSqlDatabase db, const QString& name)
{
    QSqlQuery query(db);
    query.prepare(u"SELECT COUNT(*) FROM BRcat80 WHERE id = :id AND sezione = 'C'"_s);
    query.bindValue(u":id"_s, name);
    // -1 marks a failed query and can never be a real count.
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

qint64 storeContact(QSqlDatabase db, const QString& name, const QString& email = QString())
{
    Contact contact;
    contact.ragsoc = name;
    contact.email = email;
    // Sets only ragsoc and email; every other field keeps its Contact default.
    return ContactWriter::insert(db, contact);
}

QString writePicture(const QString& path)
{
    // A small real JPEG that QImage and QLabel can load, unlike the text file named .jpg in
    // photoChoice.
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path, "JPG"))
        qFatal("cannot write a picture");
    return path;
}

} // namespace

void ContactDialogTest::initTestCase()
{
    // Scripted doubles keep modal boxes and file dialogs from blocking. Tests queue replies with
    // setNextAnswers and setNextNames and read back what was shown.
    test::scriptPlatform(test::Double::MessageBox | test::Double::FileDialog | test::Double::ShellRecording);
}

void ContactDialogTest::init()
{
    m_archive = std::make_unique<test::TestArchive>();
    // The clock stays at 10:00 on kToday for the whole test.
    m_clock = std::make_unique<test::MockClock>(QDateTime(kToday, QTime(10, 0)));
    m_program = std::make_unique<QTemporaryDir>();
    // Reset before filling, so values the previous test's dialogs wrote, such as linkedContact, do
    // not leak in.
    m_entry = agenda::EntryContext();
    m_entry.db = m_archive->db();
    m_entry.viewedDate = kViewed;
    m_entry.programFolder = programFolder();
    m_settings = store::SettingsRecord();
    m_tasksChanged = 0;
    m_yearlySearch.clear();
    m_deleteRequests.clear();

    m_context = ContactDialogContext();
    m_context.db = m_archive->db();
    m_context.entry = &m_entry;
    m_context.programFolder = programFolder();
    m_context.settings = &m_settings;
    // Both callbacks capture this; cleanup replaces the context so they never outlive the test
    // object.
    m_context.tasksChanged = [this] { ++m_tasksChanged; };
    m_context.setYearlySearchText = [this](const QString& text) { m_yearlySearch << text; };
    test::forgetScripts();
}

void ContactDialogTest::cleanup()
{
    // Dialogs left open (their menus and task dialogs go with them).
    QList<QPointer<QDialog>> open;
    // Only parentless dialogs are collected; menus and child task dialogs are deleted with their
    // owner.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && !dialog->parentWidget())
            open << dialog;
    }
    // Deleting one dialog can delete another collected one, so QPointer turns that entry null and
    // deleting null does nothing.
    for (const QPointer<QDialog>& dialog : open)
        delete dialog.data();
    // The contexts drop their database handles and callbacks before the archive that owns the
    // connection goes away.
    m_context = ContactDialogContext();
    m_entry = agenda::EntryContext();
    m_archive.reset();
    m_clock.reset();
    m_program.reset();
}

ContactDialog* ContactDialogTest::openModify(qint64 codcon, bool bigNote)
{
    // A null parent makes the dialog top-level, which is what topLevel and cleanup search.
    return ContactDialog::openModify(m_context, codcon, bigNote, nullptr);
}

ContactDialog* ContactDialogTest::openAdd(const QString& groupText)
{
    return ContactDialog::openAdd(m_context, groupText, nullptr);
}

// Typed names and texts reach the archive and come back unchanged, except
// for the name rule; the modify dialog shows and rewrites them.
void ContactDialogTest::addAndModifyRoundTrip_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("company");

    // Name rule from these rows: the first letter is raised, so "zoë" becomes "Zoë" but "élodie"
    // stays as typed. Each semicolon becomes a space, so "Smith, Ann; Jr." is stored with two
    // spaces. The company keeps its semicolons and quotes.
    QTest::newRow("semicolon") << u"rossi;mario"_s << u"Rossi mario"_s << u"Rossi; Bianchi & C."_s;
    QTest::newRow("accents and quotes") << u"zoë d'Arc \"Jo\""_s << u"Zoë d'Arc \"Jo\""_s << u"Café \"Ü\""_s;
    QTest::newRow("commas") << u"Smith, Ann; Jr."_s << u"Smith, Ann  Jr."_s << u"A, B, C"_s;
    QTest::newRow("accented first") << u"élodie"_s << u"élodie"_s << u"l'atelier"_s;
}

void ContactDialogTest::addAndModifyRoundTrip()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, company);
    const QSqlDatabase db = m_archive->db();

    QPointer<ContactDialog> add = openAdd();
    QVERIFY(add->isVisible());
    QCOMPARE(add->objectName(), u"TAggContactForm"_s);
    QCOMPARE(add->windowTitle(), u"Insert Contact"_s);
    // The spy must exist before the save, because the signal is emitted during the press.
    QSignalSpy saved(add.data(), &ContactDialog::contactSaved);
    type(edit(add, u"Edit_ragsoc"_s), typed);
    type(edit(add, u"Edit_soc"_s), company);
    type(edit(add, u"Edit_email"_s), u"ann@example.com; bob@example.org"_s);
    type(child<QPlainTextEdit>(add, u"EDIT_indirizzo"_s), u"Via Roma 1\n20100 Milano"_s);
    type(child<QPlainTextEdit>(add, u"Edit_note"_s), u"Likes \"tea\"; not coffee"_s);
    press(add, u"SpeedButtonAddClose"_s);

    QCOMPARE(saved.size(), 1);
    // The signal's first argument is the new contact's key, used below to load the row and open
    // the modify dialog.
    const qint64 key = saved.at(0).at(0).toLongLong();
    QVERIFY(closedAndGone(add));
    auto row = ContactWriter::load(db, key);
    QVERIFY(row);
    QCOMPARE(row->ragsoc, stored);
    QCOMPARE(row->company, company);
    QCOMPARE(row->email, u"ann@example.com; bob@example.org"_s);
    QCOMPARE(row->indirizzo, u"Via Roma 1\n20100 Milano"_s);
    QCOMPARE(row->note, u"Likes \"tea\"; not coffee"_s);
    // Untouched fields are stored as empty strings.
    QCOMPARE(row->tel, u""_s);
    QCOMPARE(row->foto, u""_s);

    QPointer<ContactDialog> modify = openModify(key);
    QVERIFY(modify);
    QCOMPARE(modify->objectName(), u"TModContactForm"_s);
    QCOMPARE(modify->windowTitle(), u"Modify Contact"_s);
    QCOMPARE(m_entry.linkedContact, QString::number(key));
    QCOMPARE(edit(modify, u"Edit_ragsoc"_s)->text(), stored);
    QCOMPARE(edit(modify, u"Edit_soc"_s)->text(), company);
    QCOMPARE(child<QPlainTextEdit>(modify, u"Edit_note"_s)->toPlainText(), u"Likes \"tea\"; not coffee"_s);
    QSignalSpy modified(modify.data(), &ContactDialog::contactSaved);
    type(edit(modify, u"Edit_tel"_s), u"+39 02, 555"_s);
    // Return in a line edit saves and closes, just as the modify button does.
    QTest::keyClick(edit(modify, u"Edit_tel"_s), Qt::Key_Return);

    QCOMPARE(modified.size(), 1);
    QCOMPARE(modified.at(0).at(0).toLongLong(), key);
    QVERIFY(closedAndGone(modify));
    QCOMPARE(m_entry.linkedContact, agenda::EntryContext::noContact());
    row = ContactWriter::load(db, key);
    QCOMPARE(row->ragsoc, stored);
    QCOMPARE(row->company, company);
    QCOMPARE(row->tel, u"+39 02, 555"_s);
    QCOMPARE(row->indirizzo, u"Via Roma 1\n20100 Milano"_s);
}

void ContactDialogTest::fieldsRefuseLongerInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("limit");

    // Name, company and group accept 50 characters; the other listed fields accept 255.
    QTest::newRow("name") << u"Edit_ragsoc"_s << 50;
    QTest::newRow("company") << u"Edit_soc"_s << 50;
    QTest::newRow("group") << u"ComboBox_Contact_Group"_s << 50;
    for (const QString& name : {u"Edit_tel"_s, u"Edit_mobile"_s, u"EDIT_skype"_s, u"Edit_Fax"_s, u"Edit_email"_s,
                                u"Edit_Site"_s, u"Edit_Allegato"_s, u"Edit_Allegato3"_s})
        QTest::newRow(qPrintable(name)) << name << 255;
}

void ContactDialogTest::fieldsRefuseLongerInput()
{
    QFETCH(QString, field);
    QFETCH(int, limit);

    QPointer<ContactDialog> dialog = openAdd();
    // The group is an editable combo box, and its line edit carries the limit.
    QLineEdit* line = field.startsWith(u"ComboBox"_s)
                          ? child<QComboBox>(dialog, field)->lineEdit()
                          : edit(dialog, field);
    // Types five characters past the limit; for the name that is 55 typed and 50 kept.
    const QString text = QString(limit + 5, u'x');
    type(line, text);
    QCOMPARE(line->text(), text.left(limit));
}

// Texts longer than the typing limits (written by an import) are shown and
// saved whole.
void ContactDialogTest::longStoredTextsSurviveAModify()
{
    const QSqlDatabase db = m_archive->db();
    Contact contact;
    // 70 and 300 characters exceed the typing limits of 50 and 255.
    contact.ragsoc = QString(70, u'n');
    contact.tel = QString(300, u'1');
    const qint64 key = ContactWriter::insert(db, contact);

    QPointer<ContactDialog> dialog = openModify(key);
    QCOMPARE(edit(dialog, u"Edit_ragsoc"_s)->text(), contact.ragsoc);
    QCOMPARE(edit(dialog, u"Edit_tel"_s)->text(), contact.tel);
    press(dialog, u"SpeedButtonMod"_s);
    QCOMPARE(ContactWriter::load(db, key)->tel, contact.tel);
    // The name rule still runs on save, so the first 'n' becomes 'N' while the length is kept.
    QCOMPARE(ContactWriter::load(db, key)->ragsoc, u'N' + contact.ragsoc.mid(1));
}

void ContactDialogTest::saveNeedsAName()
{
    QPointer<ContactDialog> dialog = openAdd();
    QSignalSpy saved(dialog.data(), &ContactDialog::contactSaved);
    // Both insert buttons stay disabled while the name is empty, and Return in another field saves
    // nothing.
    QVERIFY(!button(dialog, u"SpeedButtonAdd"_s)->isEnabled());
    QVERIFY(!button(dialog, u"SpeedButtonAddClose"_s)->isEnabled());
    type(edit(dialog, u"Edit_tel"_s), u"555"_s);
    QTest::keyClick(edit(dialog, u"Edit_tel"_s), Qt::Key_Return);
    QVERIFY(saved.isEmpty());
    QVERIFY(dialog->isVisible());

    type(edit(dialog, u"Edit_ragsoc"_s), u"a"_s);
    QVERIFY(button(dialog, u"SpeedButtonAdd"_s)->isEnabled());
    QVERIFY(button(dialog, u"SpeedButtonAddClose"_s)->isEnabled());
    // With a name present, Return in the group's line edit saves and closes.
    QTest::keyClick(child<QComboBox>(dialog, u"ComboBox_Contact_Group"_s)->lineEdit(), Qt::Key_Return);
    QCOMPARE(saved.size(), 1);
    QVERIFY(closedAndGone(dialog));
}

void ContactDialogTest::insertStaysOpenForTheNextContact()
{
    const QString picture = writePicture(m_program->filePath(u"me.jpg"_s));
    QPointer<ContactDialog> dialog = openAdd(u"Friend"_s);
    QSignalSpy saved(dialog.data(), &ContactDialog::contactSaved);
    type(edit(dialog, u"Edit_ragsoc"_s), u"ann"_s);
    type(edit(dialog, u"Edit_mobile"_s), u"333"_s);
    type(child<QPlainTextEdit>(dialog, u"Edit_note"_s), u"note"_s);
    // setPhoto returns true for a readable picture.
    QVERIFY(dialog->setPhoto(picture));
    press(dialog, u"SpeedButtonZoomNote"_s);
    QVERIFY(dialog->isBigNoteShown());

    // The plain insert saves, then empties the fields, the photo and the big note for the next
    // contact. It keeps the group text and disables itself again because the name is now empty.
    press(dialog, u"SpeedButtonAdd"_s);
    QCOMPARE(saved.size(), 1);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isBigNoteShown());
    QCOMPARE(edit(dialog, u"Edit_ragsoc"_s)->text(), QString());
    QCOMPARE(edit(dialog, u"Edit_mobile"_s)->text(), QString());
    QCOMPARE(child<QPlainTextEdit>(dialog, u"Edit_note"_s)->toPlainText(), QString());
    QCOMPARE(dialog->photoPath(), QString());
    QCOMPARE(child<QComboBox>(dialog, u"ComboBox_Contact_Group"_s)->currentText(), u"Friend"_s);
    QVERIFY(!button(dialog, u"SpeedButtonAdd"_s)->isEnabled());

    const auto row = ContactWriter::load(m_archive->db(), saved.at(0).at(0).toLongLong());
    // "ann" is stored as "Ann", and foto holds the full path that was set.
    QCOMPARE(row->ragsoc, u"Ann"_s);
    QCOMPARE(row->note, u"note"_s);
    QCOMPARE(row->gruppo, u"Friend"_s);
    QCOMPARE(row->foto, picture);

    type(edit(dialog, u"Edit_ragsoc"_s), u"Bob"_s);
    press(dialog, u"SpeedButtonAdd"_s);
    QCOMPARE(saved.size(), 2);
    // The second save writes a new row with a new key, not an update of the first.
    QVERIFY(saved.at(1).at(0).toLongLong() != saved.at(0).at(0).toLongLong());
}

void ContactDialogTest::escapeClosesWithoutSaving()
{
    const qint64 key = storeContact(m_archive->db(), u"Ann"_s);
    QPointer<ContactDialog> dialog = openModify(key);
    type(edit(dialog, u"Edit_ragsoc"_s), u" changed"_s);
    // Escape in the address area closes the dialog without saving the changed name and clears the
    // shared link.
    QTest::keyClick(child<QPlainTextEdit>(dialog, u"EDIT_indirizzo"_s), Qt::Key_Escape);
    QVERIFY(closedAndGone(dialog));
    QCOMPARE(ContactWriter::load(m_archive->db(), key)->ragsoc, u"Ann"_s);
    QCOMPARE(m_entry.linkedContact, agenda::EntryContext::noContact());

    dialog = openAdd();
    type(edit(dialog, u"Edit_ragsoc"_s), u"Bob"_s);
    // SpeedButton3 closes the add dialog without saving, so only the stored contact is counted.
    press(dialog, u"SpeedButton3"_s);
    QVERIFY(closedAndGone(dialog));
    QSqlQuery count(u"SELECT COUNT(*) FROM BRcon63"_s, m_archive->db());
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1);
}

void ContactDialogTest::groupIsRegisteredOnce()
{
    const QSqlDatabase db = m_archive->db();
    QPointer<ContactDialog> dialog = openAdd();
    QSignalSpy groups(dialog.data(), &ContactDialog::groupsChanged);
    auto* group = child<QComboBox>(dialog, u"ComboBox_Contact_Group"_s);
    // Twenty entries with an empty first one; the stored group names include "Client", which the
    // end of this test relies on.
    QCOMPARE(group->count(), 20);
    QCOMPARE(group->itemText(0), QString());

    for (const QString& name : {u"Ann"_s, u"Bob"_s}) {
        type(edit(dialog, u"Edit_ragsoc"_s), name);
        group->setEditText(u"Climbers; \"pro\""_s);
        // The first save registers the new group and emits groupsChanged. The second finds the
        // group and adds nothing, so there is one row and one signal.
        press(dialog, u"SpeedButtonAdd"_s);
    }
    QCOMPARE(groupRows(db, u"Climbers; \"pro\""_s), 1);
    QCOMPARE(groups.size(), 1);
    QVERIFY(group->findText(u"Climbers; \"pro\""_s) >= 0);

    // An existing name adds nothing.
    type(edit(dialog, u"Edit_ragsoc"_s), u"Cy"_s);
    group->setEditText(u"Client"_s);
    press(dialog, u"SpeedButtonAdd"_s);
    // An already stored group gets no second row and no signal.
    QCOMPARE(groupRows(db, u"Client"_s), 1);
    QCOMPARE(groups.size(), 1);
}

void ContactDialogTest::addStartsWithTheGroupFilter()
{
    // The text is put in the group combo as given, even a filter text, while focus goes to the
    // name field.
    QPointer<ContactDialog> dialog = openAdd(u"[ IS NULL ]"_s);
    QCOMPARE(child<QComboBox>(dialog, u"ComboBox_Contact_Group"_s)->currentText(), u"[ IS NULL ]"_s);
    QCOMPARE(dialog->focusWidget(), edit(dialog, u"Edit_ragsoc"_s));
}

void ContactDialogTest::addDialogHasNoBirthdayYet()
{
    QPointer<ContactDialog> dialog = openAdd();
    QCOMPARE(button(dialog, u"SpeedButtonBirthday"_s)->text(), u"Birthday"_s);
    press(dialog, u"SpeedButtonBirthday"_s);
    // Without a stored key there is nothing to link, so a message is shown instead of the menu or
    // the yearly dialog.
    QCOMPARE(MessageBox::shownTexts(),
             QStringList{u"The birthday can be associated only after inserting the contact in the phonebook."_s});
    QVERIFY(!dialog->birthdayMenu()->isVisible());
    QVERIFY(!topLevel(u"TAggYearForm"_s));
}

// Insert through the birthday menu, keep the link through a modify, find it
// again, and lose it with the Contact.
void ContactDialogTest::birthdayLinkLifecycle()
{
    const QSqlDatabase db = m_archive->db();
    // The email is given so the yearly dialog's attachment can be built from it.
    const qint64 key = storeContact(db, u"Ann Smith"_s, u"ann@example.com"_s);
    storeContact(db, u"Bob"_s);

    QPointer<ContactDialog> dialog = openModify(key);
    auto* birthday = button(dialog, u"SpeedButtonBirthday"_s);
    QCOMPARE(birthday->text(), u"Birthday"_s);
    QCOMPARE(birthday->toolTip(), u"Associa un evento annuale al contatto"_s);
    press(dialog, u"SpeedButtonBirthday"_s);
    QMenu* menu = dialog->birthdayMenu();
    QVERIFY(menu->isVisible());
    QCOMPARE(action(menu, u"ActionBirthdayInsert"_s)->text(), u"Insert"_s);
    // Before any link, Insert and Search are enabled while Unlink and Delete are not.
    QVERIFY(action(menu, u"ActionBirthdaySearch"_s)->isEnabled());
    QVERIFY(!action(menu, u"ActionBirthdayUnlink"_s)->isEnabled());
    QVERIFY(!action(menu, u"ActionBirthdayDelete"_s)->isEnabled());

    // The name as shown in the dialog, not as stored.
    edit(dialog, u"Edit_ragsoc"_s)->setText(u"Ann Smith-Jones"_s);
    action(menu, u"ActionBirthdayInsert"_s)->trigger();
    QWidget* yearly = topLevel(u"TAggYearForm"_s);
    QVERIFY(yearly);
    // The task title is "Birthday of " plus the shown name, the search field holds that name and
    // the attachment is "mailto:" plus the stored email.
    QCOMPARE(edit(yearly, u"Edit_id"_s)->text(), u"Birthday of Ann Smith-Jones"_s);
    QCOMPARE(edit(yearly, u"Edit_Ricerca"_s)->text(), u"Ann Smith-Jones"_s);
    QCOMPARE(edit(yearly, u"Edit_Allegato"_s)->text(), u"mailto:ann@example.com"_s);
    QVERIFY(!button(yearly, u"SpeedButtonAdd"_s)->isVisible());
    // The shared state goes back to what the main window had.
    QCOMPARE(m_entry.contactName, QString());
    press(yearly, u"SpeedButtonAddClose"_s);
    QVERIFY(!topLevel(u"TAggYearForm"_s));

    const auto link = ContactWriter::linkedTask(db, key);
    QVERIFY(link);
    QCOMPARE(link->id, u"Birthday of Ann Smith-Jones"_s);
    // A task inserted here has dayofmonth "SI", unlike the 'NO' that addTask writes.
    QCOMPARE(link->dayofmonth, u"SI"_s);
    QCOMPARE(m_tasksChanged, 1);
    // Once linked, the button shows the task's day, Insert turns into Modify, Search is disabled
    // and Unlink and Delete are enabled.
    QCOMPARE(birthday->text(), u"20 March"_s);
    QCOMPARE(action(menu, u"ActionBirthdayInsert"_s)->text(), u"Modify"_s);
    QVERIFY(!action(menu, u"ActionBirthdaySearch"_s)->isEnabled());
    QVERIFY(action(menu, u"ActionBirthdayUnlink"_s)->isEnabled());
    QVERIFY(action(menu, u"ActionBirthdayDelete"_s)->isEnabled());

    press(dialog, u"SpeedButtonMod"_s);
    QVERIFY(closedAndGone(dialog));
    QCOMPARE(m_entry.linkedContact, agenda::EntryContext::noContact());
    // Saving the contact keeps the same linked task.
    QCOMPARE(ContactWriter::linkedTask(db, key)->codimp, link->codimp);

    // The next modify dialog shows the birthday in the settings' yearly format.
    m_settings.dataYear = u"mm/dd"_s;
    dialog = openModify(key);
    // With the "mm/dd" format the same day reads "03/20".
    QCOMPARE(button(dialog, u"SpeedButtonBirthday"_s)->text(), u"03/20"_s);
    press(dialog, u"SpeedButton3"_s);
    QVERIFY(closedAndGone(dialog));

    // Deleting the contact removes the linked task row as well.
    QVERIFY(ContactWriter::deleteContact(db, key));
    QVERIFY(!ContactWriter::linkedTask(db, key));
    QCOMPARE(dayindexOf(db, link->codimp), QVariant(u"missing"_s));
}

void ContactDialogTest::birthdayModifyOpensTheLinkedTask()
{
    const QSqlDatabase db = m_archive->db();
    const qint64 key = storeContact(db, u"Ann"_s);
    // Passing the contact key as dayindex links the task, so the menu's first action opens the
    // task's modify form rather than an insert form.
    const qint64 task = addTask(db, u"Birthday of Ann"_s, key);

    QPointer<ContactDialog> dialog = openModify(key);
    action(dialog->birthdayMenu(), u"ActionBirthdayInsert"_s)->trigger();
    QWidget* yearly = topLevel(u"TModYearForm"_s);
    QVERIFY(yearly);
    QCOMPARE(edit(yearly, u"Edit_id"_s)->text(), u"Birthday of Ann"_s);
    edit(yearly, u"Edit_id"_s)->setText(u"Birthday of Ann (70)"_s);
    press(yearly, u"SpeedButtonMod"_s);
    QVERIFY(!topLevel(u"TModYearForm"_s));
    // One change is reported, and the edited title lands on the same task key.
    QCOMPARE(m_tasksChanged, 1);
    const auto link = ContactWriter::linkedTask(db, key);
    QCOMPARE(link->codimp, task);
    QCOMPARE(link->id, u"Birthday of Ann (70)"_s);
}

void ContactDialogTest::searchLinksAnExistingTask_data()
{
    QTest::addColumn<QStringList>("tasks");
    QTest::addColumn<QList<MessageBox::Answer>>("answers");
    QTest::addColumn<int>("linked"); // index into tasks, -1 none
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("yearlySearch");

    const auto yes = MessageBox::Answer::Yes;
    const auto no = MessageBox::Answer::No;
    // Each message text is compared exactly, leading space included. "Party for ANN" is offered
    // for "Ann", so matching ignores letter case.
    const QString nothing = u"I have not find a yearly task to associate with \"Ann\""_s;
    const QString first = u" Link \"Ann\" with the task \"Birthday of Ann\""_s;
    const QString second = u" Link \"Ann\" with the task \"Party for ANN\""_s;

    // Candidates are asked in task order until one answer is Yes. The search text is sent once per
    // search, with the name when a link was made and empty otherwise.
    QTest::newRow("nothing found") << QStringList{u"Christmas"_s} << QList<MessageBox::Answer>{} << -1
                                   << QStringList{nothing} << QString();
    QTest::newRow("first") << QStringList{u"Birthday of Ann"_s, u"Party for ANN"_s}
                           << QList<MessageBox::Answer>{yes} << 0 << QStringList{first} << u"Ann"_s;
    QTest::newRow("no, then yes") << QStringList{u"Birthday of Ann"_s, u"Party for ANN"_s}
                                  << QList<MessageBox::Answer>{no, yes} << 1 << QStringList{first, second}
                                  << u"Ann"_s;
    QTest::newRow("all no") << QStringList{u"Birthday of Ann"_s, u"Party for ANN"_s}
                            << QList<MessageBox::Answer>{no, no} << -1 << QStringList{first, second} << QString();
}

void ContactDialogTest::searchLinksAnExistingTask()
{
    QFETCH(QStringList, tasks);
    QFETCH(QList<MessageBox::Answer>, answers);
    QFETCH(int, linked);
    QFETCH(QStringList, messages);
    QFETCH(QString, yearlySearch);
    const QSqlDatabase db = m_archive->db();
    const qint64 key = storeContact(db, u"Ann"_s);
    const qint64 other = storeContact(db, u"Other"_s);
    QList<qint64> keys;
    for (int i = 0; i < tasks.size(); ++i)
        // The second task belongs to another Contact: it is offered too.
        keys << addTask(db, tasks.at(i), i == 1 ? QVariant(other) : QVariant(), u"0%1/01"_s.arg(i + 1));

    QPointer<ContactDialog> dialog = openModify(key);
    // Answers are queued before the trigger, because the scripted boxes reply during the call.
    MessageBox::setNextAnswers(answers);
    action(dialog->birthdayMenu(), u"ActionBirthdaySearch"_s)->trigger();

    QCOMPARE(MessageBox::shownTexts(), messages);
    QCOMPARE(m_yearlySearch, QStringList{yearlySearch});
    const auto link = ContactWriter::linkedTask(db, key);
    QCOMPARE(link.has_value(), linked >= 0);
    QCOMPARE(m_tasksChanged, linked >= 0 ? 1 : 0);
    if (linked >= 0) {
        QCOMPARE(link->codimp, keys.at(linked));
        QCOMPARE(button(dialog, u"SpeedButtonBirthday"_s)->text(), u"20 March"_s);
    } else {
        QCOMPARE(button(dialog, u"SpeedButtonBirthday"_s)->text(), u"Birthday"_s);
    }
    // When the second task is not chosen, it stays linked to the other contact.
    if (keys.size() > 1 && linked != 1)
        QCOMPARE(dayindexOf(db, keys.at(1)).toLongLong(), other);
}

void ContactDialogTest::unlinkKeepsTheTask()
{
    const QSqlDatabase db = m_archive->db();
    const qint64 key = storeContact(db, u"Ann"_s);
    const qint64 task = addTask(db, u"Birthday of Ann"_s, key);
    QPointer<ContactDialog> dialog = openModify(key);
    const QString question = u" Delete the link of \"Ann\" with the task \"Birthday of Ann\""_s;

    // No leaves the link in place. Yes sets dayindex to 0 and keeps the task row.
    MessageBox::setNextAnswers({MessageBox::Answer::No});
    action(dialog->birthdayMenu(), u"ActionBirthdayUnlink"_s)->trigger();
    QCOMPARE(MessageBox::shownTexts(), QStringList{question});
    QCOMPARE(dayindexOf(db, task).toLongLong(), key);
    QCOMPARE(m_tasksChanged, 0);

    MessageBox::setNextAnswers({MessageBox::Answer::Yes});
    action(dialog->birthdayMenu(), u"ActionBirthdayUnlink"_s)->trigger();
    QCOMPARE(dayindexOf(db, task).toInt(), 0);
    QCOMPARE(m_tasksChanged, 1);
    QCOMPARE(button(dialog, u"SpeedButtonBirthday"_s)->text(), u"Birthday"_s);
    QVERIFY(!action(dialog->birthdayMenu(), u"ActionBirthdayUnlink"_s)->isEnabled());
    QVERIFY(action(dialog->birthdayMenu(), u"ActionBirthdaySearch"_s)->isEnabled());
}

void ContactDialogTest::deleteRunsTheYearlyCommand()
{
    const QSqlDatabase db = m_archive->db();
    const qint64 key = storeContact(db, u"Ann"_s);
    const qint64 task = addTask(db, u"Birthday of Ann"_s, key);
    bool confirm = false;
    // Stands in for the yearly delete command. It records each request but deletes only when
    // confirm is set, so the dialog reports a change and resets the button only when the task is
    // really gone.
    m_context.deleteYearlyTask = [&](qint64 codimp) {
        m_deleteRequests << codimp;
        if (confirm)
            agenda::deleteTask(db, codimp);
    };
    QPointer<ContactDialog> dialog = openModify(key);

    action(dialog->birthdayMenu(), u"ActionBirthdayDelete"_s)->trigger();
    QCOMPARE(m_deleteRequests, QList<qint64>{task});
    QCOMPARE(m_tasksChanged, 0);
    QCOMPARE(button(dialog, u"SpeedButtonBirthday"_s)->text(), u"20 March"_s);

    confirm = true;
    action(dialog->birthdayMenu(), u"ActionBirthdayDelete"_s)->trigger();
    QCOMPARE(m_deleteRequests, (QList<qint64>{task, task}));
    QCOMPARE(m_tasksChanged, 1);
    QCOMPARE(button(dialog, u"SpeedButtonBirthday"_s)->text(), u"Birthday"_s);
    QVERIFY(!ContactWriter::linkedTask(db, key));
}

void ContactDialogTest::photoChoice()
{
    // The pics folder exists but the picture lies outside it; the chosen full path is kept as it
    // is.
    QVERIFY(QDir(programFolder()).mkpath(u"pics"_s));
    QTemporaryDir outside;
    const QString picture = writePicture(outside.filePath(u"portrait.jpeg"_s));
    // A text file with a .jpg name, which cannot be read as a picture.
    const QString notAPicture = outside.filePath(u"notes.jpg"_s);
    {
        QFile file(notAPicture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    const qint64 key = storeContact(m_archive->db(), u"Ann"_s);
    QPointer<ContactDialog> dialog = openModify(key);
    auto* box = child<QLabel>(dialog, u"Image_Foto"_s);
    QCOMPARE(box->text(), u"Photo"_s);

    platform::FileDialog::setNextNames({picture});
    press(dialog, u"SpeedButtonFoto"_s);
    QVERIFY(dialog->photoMenu()->isVisible());
    action(dialog->photoMenu(), u"ActionFotoOpen"_s)->trigger();
    QCOMPARE(dialog->photoPath(), picture);
    // A loaded picture replaces the "Photo" placeholder text.
    QVERIFY(!box->pixmap().isNull());
    QVERIFY(box->text().isEmpty());

    // A file that is no picture is refused and the shown one stays.
    platform::FileDialog::setNextNames({notAPicture});
    action(dialog->photoMenu(), u"ActionFotoOpen"_s)->trigger();
    QCOMPARE(MessageBox::shownTexts(), QStringList{u"The picture \""_s + notAPicture + u"\" cannot be read."_s});
    QCOMPARE(dialog->photoPath(), picture);

    press(dialog, u"SpeedButtonMod"_s);
    QCOMPARE(ContactWriter::load(m_archive->db(), key)->foto, picture);

    dialog = openModify(key);
    QCOMPARE(dialog->photoPath(), picture);
    // Deleting the photo clears the path and restores the placeholder, and the saved foto becomes
    // empty.
    action(dialog->photoMenu(), u"ActionFotoDelete"_s)->trigger();
    QCOMPARE(child<QLabel>(dialog, u"Image_Foto"_s)->text(), u"Photo"_s);
    press(dialog, u"SpeedButtonMod"_s);
    QCOMPARE(ContactWriter::load(m_archive->db(), key)->foto, u""_s);
}

void ContactDialogTest::photoOfTheStoredContact_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("held"); // "pics" for the namesake in pics
    QTest::addColumn<bool>("shown");

    // When the stored file is gone but pics holds a file of the same name, the dialog uses and
    // saves that path. Backslash paths are split on their file name too. Without a namesake, the
    // stored path is kept and no picture is shown.
    QTest::newRow("moved into pics") << u"/gone/away/ann.jpg"_s << u"pics"_s << true;
    QTest::newRow("written on Windows") << u"C:\\Brivane\\pics\\ann.jpg"_s << u"pics"_s << true;
    QTest::newRow("lost") << u"/gone/away/nobody.jpg"_s << u"/gone/away/nobody.jpg"_s << false;
}

void ContactDialogTest::photoOfTheStoredContact()
{
    QFETCH(QString, stored);
    QFETCH(QString, held);
    QFETCH(bool, shown);
    QVERIFY(QDir(programFolder()).mkpath(u"pics"_s));
    const QString inPics = writePicture(programFolder() + u"pics/ann.jpg"_s);
    if (held == u"pics"_s)
        held = inPics;

    Contact contact;
    contact.ragsoc = u"Ann"_s;
    contact.foto = stored;
    const qint64 key = ContactWriter::insert(m_archive->db(), contact);
    QPointer<ContactDialog> dialog = openModify(key);
    // cleanPath on both sides, since the two paths can be written differently for the same file.
    QCOMPARE(QDir::cleanPath(dialog->photoPath()), QDir::cleanPath(held));
    QCOMPARE(!child<QLabel>(dialog, u"Image_Foto"_s)->pixmap().isNull(), shown);
    press(dialog, u"SpeedButtonMod"_s);
    QCOMPARE(QDir::cleanPath(ContactWriter::load(m_archive->db(), key)->foto), QDir::cleanPath(held));
}

void ContactDialogTest::noteAreasHoldTheSameText()
{
    Contact contact;
    contact.ragsoc = u"Ann"_s;
    contact.note = u"first line\nsecond line"_s;
    const qint64 key = ContactWriter::insert(m_archive->db(), contact);

    QPointer<ContactDialog> dialog = openModify(key);
    auto* small = child<QPlainTextEdit>(dialog, u"Edit_note"_s);
    auto* big = child<QPlainTextEdit>(dialog, u"Memo_note_fullscreen"_s);
    auto* zoom = button(dialog, u"SpeedButtonZoomNote"_s);
    QCOMPARE(zoom->text(), u"+"_s);
    QCOMPARE(zoom->toolTip(), u"Expand / Collapse edit notes area"_s);
    QVERIFY(!dialog->isBigNoteShown());
    QCOMPARE(dialog->focusWidget(), edit(dialog, u"Edit_ragsoc"_s));

    // The cursor is placed at 5. Expanding copies the text and that cursor position into the big
    // area, focuses it and hides the field panel.
    QTextCursor cursor = small->textCursor();
    cursor.setPosition(5);
    small->setTextCursor(cursor);
    QTest::mouseClick(zoom, Qt::LeftButton);
    QVERIFY(dialog->isBigNoteShown());
    QVERIFY(zoom->isVisible());
    QCOMPARE(zoom->text(), u"-"_s);
    QVERIFY(!child<QWidget>(dialog, u"Panel_Fields"_s)->isVisible());
    QCOMPARE(big->toPlainText(), contact.note);
    QCOMPARE(big->textCursor().position(), 5);
    QCOMPARE(dialog->focusWidget(), big);

    // Typing in the big area shows in the small one at once. After collapsing, the small cursor
    // sits after the new X, at 6.
    QTest::keyClicks(big, u"X"_s);
    QCOMPARE(small->toPlainText(), u"firstX line\nsecond line"_s);
    QTest::mouseClick(zoom, Qt::LeftButton);
    QVERIFY(!dialog->isBigNoteShown());
    QCOMPARE(small->textCursor().position(), 6);
    QCOMPARE(zoom->text(), u"+"_s);
    press(dialog, u"SpeedButtonMod"_s);
    QCOMPARE(ContactWriter::load(m_archive->db(), key)->note, u"firstX line\nsecond line"_s);

    // Opened from the note mark: expanded from the start.
    dialog = openModify(key, true);
    QVERIFY(dialog->isBigNoteShown());
    QCOMPARE(child<QPlainTextEdit>(dialog, u"Memo_note_fullscreen"_s)->toPlainText(),
             u"firstX line\nsecond line"_s);
}

void ContactDialogTest::attachments()
{
    QPointer<ContactDialog> dialog = openAdd();
    QLineEdit* second = edit(dialog, u"Edit_Allegato2"_s);
    QPushButton* clear = button(dialog, u"SpeedButtonClearAllegato2"_s);
    QVERIFY(!clear->isEnabled());

    // A file under the program's "allegati" folder is shown by its name alone, in both the text
    // and the tooltip, and the clear button becomes enabled.
    platform::FileDialog::setNextNames({programFolder() + u"allegati/offer.pdf"_s});
    press(dialog, u"SpeedButtonAttachFile2"_s);
    QCOMPARE(second->text(), u"offer.pdf"_s);
    QCOMPARE(second->toolTip(), u"offer.pdf"_s);
    QVERIFY(clear->isEnabled());

    // A 301-character path is refused with a message, and the field keeps its previous value.
    platform::FileDialog::setNextNames({u"/"_s + QString(300, u'd')});
    press(dialog, u"SpeedButtonAttachFolder2"_s);
    QCOMPARE(MessageBox::shownTexts(), QStringList{u"The path is longer than 255 characters and cannot be attached."_s});
    QCOMPARE(second->text(), u"offer.pdf"_s);

    press(dialog, u"SpeedButtonClearAllegato2"_s);
    QCOMPARE(second->text(), QString());
    QVERIFY(!clear->isEnabled());

    // A path typed under "attaches" is also cut down to the file name.
    type(edit(dialog, u"Edit_Allegato3"_s), programFolder() + u"attaches/map.png"_s);
    QCOMPARE(edit(dialog, u"Edit_Allegato3"_s)->text(), u"map.png"_s);
    type(edit(dialog, u"Edit_ragsoc"_s), u"Ann"_s);
    press(dialog, u"SpeedButtonAddClose"_s);
    QSqlQuery row(u"SELECT allegato, allegato2, allegato3 FROM BRcon63"_s, m_archive->db());
    QVERIFY(row.next());
    // The first attachment was never set, and the second was cleared before the save.
    QCOMPARE(row.value(0).toString(), u""_s);
    QCOMPARE(row.value(2).toString(), u"map.png"_s);
}

void ContactDialogTest::hintAndPrint()
{
    QPointer<ContactDialog> add = openAdd();
    // The add and modify dialogs show different hint texts, with sections separated by carriage
    // returns.
    press(add, u"SpeedButtonSpiegazione"_s);
    QVERIFY(MessageBox::shownTexts().value(0).startsWith(
        u"DESCRIPTION:\r\rThis module allows you to enter a new contact in Address Book."_s));
    QVERIFY(MessageBox::shownTexts().value(0).contains(u"skype:username?call"_s));
    add->close();

    // Clears the recorded texts so the modify hint is at index 0.
    MessageBox::clearShown();
    const qint64 key = storeContact(m_archive->db(), u"Ann"_s);
    QPointer<ContactDialog> modify = openModify(key);
    press(modify, u"SpeedButtonSpiegazione"_s);
    QVERIFY(MessageBox::shownTexts().value(0).startsWith(
        u"DESCRIPTION:\r\rThis module allows you to update contact informations."_s));

    QTemporaryDir out;
    const QString pdf = out.filePath(u"contact.pdf"_s);
    // Clears the recorded shell opens so the check below sees only what the PDF save does.
    platform::Shell::clearOpened();
    platform::FileDialog::setNextNames({pdf});
    press(modify, u"SpeedButtonPrintContact"_s);
    auto* menu = modify->findChild<QMenu*>(u"PopupMenuPrint"_s);
    QVERIFY(menu);
    menu->findChild<QAction*>(u"MenuItem_SavePdf"_s)->trigger();
    // Polls until the PDF has content, in case it is written after the trigger returns.
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    // Saving a PDF opens nothing through the shell and leaves the dialog open.
    QVERIFY(platform::Shell::opened().isEmpty());
    QVERIFY(modify->isVisible());
}

// Builds a main() on QApplication, which the widget tests need.
QTEST_MAIN(ContactDialogTest)
#include "tst_contactdialog_gui.moc"
