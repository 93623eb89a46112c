/*
 * Drives calendar and vCard import and export through the main window's buttons, menus and
 * drag-and-drop. init builds a fresh mock clock and started window for every test, running one
 * extra statement on the home before the window starts, and cleanup destroys them in the reverse
 * order. Each test queues file names and message-box answers before the action that uses them. It
 * then checks the shown message texts and the row counts in BRarc66, BRtod63 and BRcon63.
 */
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace brivane;
using namespace Qt::StringLiterals;
using platform::FileDialog;
using platform::MessageBox;

namespace {

const QDateTime kNow(QDate(2026, 12, 13), QTime(8, 0));

// BRIVANE_TEST_DATA is joined to the literal at compile time, so it must expand to a string
// literal.
QString sample(const QString& name)
{
    return QStringLiteral(BRIVANE_TEST_DATA "/exchange/") + name;
}

// Searches every widget in the application rather than one parent's children, and returns the
// first one whose name and type both match, or nullptr.
template <typename T> T* anyWidget(const QString& name)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == name) {
            if (auto* found = qobject_cast<T*>(widget))
                return found;
        }
    }
    return nullptr;
}

// Looks only at the menu's direct actions, not at submenus. A null menu gives nullptr.
QAction* action(QMenu* menu, const QString& name)
{
    for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

class TestExchangeWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::MockClock> m_clock;
    // The window is created after the clock and destroyed before it, so the clock outlives the
    // window.
    std::unique_ptr<test::StartedWindow> m_window;
    shell::MainWindow* window() const { return m_window->window(); }
    test::WindowHome& home() const { return m_window->home(); }

private Q_SLOTS:
    void initTestCase()
    {
        test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog);
    }
    void init()
    {
        test::forgetScripts();
        m_clock = std::make_unique<test::MockClock>(kNow);
        m_window = std::make_unique<test::StartedWindow>();
        // The extra statement runs while the home is prepared, before the window starts and reads
        // it.
        QVERIFY(home().prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s}));
        QVERIFY(m_window->start());
        QVERIFY(m_window->reveal());
        // Messages shown while the window starts are dropped, so shownTexts holds only this test's
        // messages.
        MessageBox::clearShown();
    }
    void cleanup()
    {
        m_window.reset();
        m_clock.reset();
    }

    // The Documents page's Calendar tab: the summary comes first and only
    // Yes writes; the lists show the new tasks at once.
    void documentsPageImportsAfterTheSummary_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void documentsPageImportsAfterTheSummary()
    {
        QFETCH(bool, confirmed);
        auto* button = anyWidget<QToolButton>(u"SpeedButton_ImportCalendar"_s);
        QVERIFY(button);
        FileDialog::setNextNames({sample(u"thunderbird.ics"_s)});
        // The queued answer replies to the summary box. Only Yes may write rows.
        MessageBox::setNextAnswers({confirmed ? MessageBox::Answer::Yes : MessageBox::Answer::No});
        button->click();
        const QStringList shown = MessageBox::shownTexts();
        QVERIFY(!shown.isEmpty());
        // The summary must come first and must give the file's counts before listing titles such
        // as "Team meeting".
        QVERIFY2(
            shown.first().startsWith(u"thunderbird.ics: 5 events, 1 to-do item.\nKept exactly: 4 events as 6 "
                                     "tasks; 1 to-do item.\n  \"Team meeting\""_s),
            qPrintable(shown.first()));
        QVERIFY(shown.first().endsWith(u"\n\nImport these tasks and to-do items?"_s));
        // With Yes, 8 task rows and 1 to-do row are written. With No, the tables stay empty.
        QCOMPARE(home().value(u"SELECT count(*) FROM BRarc66"_s).toInt(), confirmed ? 8 : 0);
        QCOMPARE(home().value(u"SELECT count(*) FROM BRtod63"_s).toInt(), confirmed ? 1 : 0);
        if (!confirmed)
            return;
        // The second message reports the import, after the summary.
        QCOMPARE(shown.value(1), u"Imported 8 tasks and 1 to-do item."_s);
        window()->tabs()->setCurrentIndex(shell::MainWindow::TabWeekly);
        auto* weekly = window()->findChild<QTableView*>(u"DBGrid_Week"_s);
        // The weekly grid is polled until it shows the new tasks without a manual refresh.
        QTRY_COMPARE(weekly->model()->rowCount(), 6);
    }

    void documentsPageExports()
    {
        // One dated task is inserted directly, so the export has exactly one event.
        QVERIFY(home().run(
            {u"INSERT INTO BRarc66 (flag, id, datefull, orario, orario2, flagscad, dayofweek) VALUES "
             "('O', 'Dentist', '2027-01-12', '09:30', '10:00', 'N', '')"_s}));
        QTemporaryDir out;
        // The name is given without an extension, and the file is expected at that name plus
        // ".ics".
        const QString path = out.filePath(u"mine"_s);
        FileDialog::setNextNames({path});
        anyWidget<QToolButton>(u"SpeedButton_ExportCalendar"_s)->click();
        QFile file(path + u".ics"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The line must end in CRLF, as the check spells out.
        QVERIFY(text.contains("SUMMARY:Dentist\r\n"));
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{u"The calendar \"%1.ics\" was written: 1 task and 0 to-do items."_s.arg(path)});
    }

    // The task lists' pop-up menu offers both commands.
    void taskListMenuImports()
    {
        window()->tabs()->setCurrentIndex(shell::MainWindow::TabOneShot);
        auto* grid = window()->findChild<QTableView*>(u"DBGrid_Shot"_s);
        QTRY_VERIFY(grid->isVisible());
        QMenu* menu = test::rightClick(grid->viewport(), QPoint(10, 10));
        QVERIFY(menu);
        QAction* import = action(menu, u"MenuImportCalendar"_s);
        QVERIFY(import && import->isVisible() && import->isEnabled());
        QVERIFY(action(menu, u"MenuExportCalendar"_s)->isVisible());
        // The menu is closed before the action is triggered, so no popup is left open while the
        // import dialogs run.
        menu->close();
        FileDialog::setNextNames({sample(u"multi_calendar.ics"_s)});
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        import->trigger();
        QCOMPARE(home().value(u"SELECT count(*) FROM BRarc66"_s).toInt(), 2);
    }

    // The contacts' buttons: "Export vCard" writes the listed contacts;
    // "Import vCard" shows the summary and imports.
    void contactButtonsExportAndImport()
    {
        window()->tabs()->setCurrentIndex(shell::MainWindow::TabContacts);
        auto* importButton = window()->findChild<QToolButton*>(u"SpeedButtonBOC"_s);
        // The import commands sit in this button's menu.
        QVERIFY(importButton && importButton->menu());
        QAction* importVCard = action(importButton->menu(), u"MenuItem_VCardImport"_s);
        QVERIFY(importVCard);
        FileDialog::setNextNames({sample(u"google_contacts.vcf"_s)});
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        importVCard->trigger();
        // The summary is checked only at its start: it must name the file and count 3 new
        // contacts.
        QVERIFY(MessageBox::shownTexts().value(0).startsWith(
            u"google_contacts.vcf: 3 cards.\nNew contacts: 3"_s));
        QCOMPARE(home().value(u"SELECT count(*) FROM BRcon63"_s).toInt(), 3);
        auto* grid = window()->findChild<QTableView*>(u"DBGrid_Contact"_s);
        // The contact grid is polled until the three imported contacts appear.
        QTRY_COMPARE(grid->model()->rowCount(), 3);

        auto* exportButton = window()->findChild<QToolButton*>(u"SpeedButtonCSV"_s);
        QAction* exportVCard = action(exportButton->menu(), u"MenuItem_VCardExport"_s);
        QVERIFY(exportVCard);
        QTemporaryDir out;
        FileDialog::setNextNames({out.filePath(u"book.vcf"_s)});
        // Messages from the import are cleared, so the export starts with an empty record of shown
        // messages.
        MessageBox::clearShown();
        exportVCard->trigger();
        QFile file(out.filePath(u"book.vcf"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The three contacts on the list give three cards, each starting with the same header.
        QCOMPARE(file.readAll().count("BEGIN:VCARD\r\nVERSION:4.0\r\n"), 3);
    }

    // A .vcf dropped on the window offers its import; other files are not taken.
    void droppedFileOffersTheImport()
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(sample(u"nextcloud_contacts.vcf"_s))});
        // The drag-enter event must be accepted for a .vcf, or the drop below would not be
        // offered.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window(), &enter);
        QVERIFY(enter.isAccepted());
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window(), &drop);
        // The count is polled until the drop's import has written the contact.
        QTRY_COMPARE(home().value(u"SELECT count(*) FROM BRcon63"_s).toInt(), 1);
        QVERIFY(MessageBox::shownTexts().value(0).startsWith(u"nextcloud_contacts.vcf: 1 card."_s));

        QMimeData other;
        other.setUrls({QUrl::fromLocalFile(sample(u"../contacts/modes.csv"_s))});
        QDragEnterEvent refused(QPoint(20, 20), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
        // QEvent starts out accepted, so the event is first marked ignored. The check below passes
        // only if the window leaves it unaccepted.
        refused.ignore();
        QApplication::sendEvent(window(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    // A file that cannot be imported is named with its reason; nothing is written.
    void badFileIsReported()
    {
        // No answer is queued, because the file must be rejected before any summary is shown.
        FileDialog::setNextNames({sample(u"bad_unknown_tzid.ics"_s)});
        anyWidget<QToolButton>(u"SpeedButton_ImportCalendar"_s)->click();
        // The error is the only message. It names the zone and its line and says that nothing was
        // imported.
        QCOMPARE(
            MessageBox::shownTexts(),
            QStringList{u"The time zone \"Mars/Olympus_Mons\" (line 7) is not defined in the file and is "
                        "unknown: nothing was imported."_s});
        // The failed import leaves the task table empty.
        QCOMPARE(home().value(u"SELECT count(*) FROM BRarc66"_s).toInt(), 0);
    }
};

QTEST_MAIN(TestExchangeWindow)
#include "tst_exchange_gui.moc"
