/*
 * Checks the report pipeline at two levels. Report builders such as todayReport, taskListReport
 * and contactsReport feed layoutReport, and the tests inspect its pages, started rows and
 * role-tagged items directly. The main window's print menus, export buttons and Documents page are
 * then driven through scripted platform doubles, and the PDF, CSV and text files they write are
 * read back. initTestCase installs the doubles once, and init clears queued scripts before every
 * test, so each test queues its own file names or answers just before the click that consumes
 * them. The tests that read PDFs need pdftotext and skip without it.
 */
#include "agenda/TaskEntry.h"
#include "documents/ReportLayout.h"
#include "documents/ReportPainter.h"
#include "documents/Reports.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PrintDialogs.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QSqlField>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QApplication>

using namespace brivane;
using namespace brivane::documents;
using namespace Qt::StringLiterals;
using platform::MessageBox;
using test::child;

namespace {

// Builds a record shaped like a task row with four string fields: the description goes in the id
// field, the start is fixed at 09:00 and the end is "  :  ". The plain-text plan prints that end
// as "__:__".
QSqlRecord task(const QString& description, const QString& note = {})
{
    QSqlRecord row;
    // The fields must be appended first, because setValue with a name the record does not hold
    // sets nothing.
    for (const QString& name : {u"orario"_s, u"orario2"_s, u"id"_s, u"note"_s})
        row.append(QSqlField(name, QMetaType(QMetaType::QString)));
    row.setValue(u"orario"_s, u"09:00"_s);
    row.setValue(u"orario2"_s, u"  :  "_s);
    row.setValue(u"id"_s, description);
    row.setValue(u"note"_s, note);
    return row;
}

// Builds numbered contacts with zero-padded names, so that sorting by name keeps their order. For
// i = 7 the row holds "Contact 0007", "555 7" and an address split over two lines.
QList<QSqlRecord> contactRows(int count)
{
    QList<QSqlRecord> rows;
    for (int i = 0; i < count; ++i) {
        QSqlRecord row;
        for (const QString& name : {u"ragsoc"_s, u"tel"_s, u"indirizzo"_s})
            row.append(QSqlField(name, QMetaType(QMetaType::QString)));
        row.setValue(u"ragsoc"_s, u"Contact %1"_s.arg(i, 4, 10, QLatin1Char('0')));
        row.setValue(u"tel"_s, u"555 %1"_s.arg(i));
        row.setValue(u"indirizzo"_s, u"%1 Long Street\nSome Town"_s.arg(i));
        rows << row;
    }
    return rows;
}

// Returns pointers into page.items, so they stay valid only while that page exists and is
// unchanged.
QList<const ReportItem*> items(const ReportPage& page, ReportItem::Role role)
{
    QList<const ReportItem*> found;
    for (const ReportItem& item : page.items)
        if (item.role == role)
            found << &item;
    return found;
}

// A caption wrapped over several lines is joined with spaces, so it can be compared as one string.
QStringList captionTexts(const ReportPage& page)
{
    QStringList texts;
    for (const ReportItem* item : items(page, ReportItem::Role::Caption))
        texts << item->lines.join(u' ');
    return texts;
}

// Four contacts and a one-shot task with a note, in the home the window starts on.
bool holdsContactsAndATask(const test::WindowHome& home)
{
    QList<QVariantMap> contacts;
    for (const auto& [name, tel] : {std::pair{u"Rossi Mario"_s, u"111"_s},
                                    {u"Bianchi Anna"_s, u"222"_s},
                                    {u"Rossetti Luca"_s, u"333"_s},
                                    {u"Verdi Carla"_s, u"444"_s}})
        contacts << QVariantMap{{u"ragsoc"_s, name}, {u"tel"_s, tel}};
    agenda::TaskEntry entry;
    entry.kind = agenda::TaskKind::OneShot;
    // The working date and the expiry are both 5 March 2012, the day the window tests set on the
    // mock clock.
    entry.workingDate = entry.expiry = QDate(2012, 3, 5);
    entry.from = u"09:00"_s;
    entry.to = u"  :  "_s;
    entry.description = u"Dentist, upstairs"_s;
    entry.note = u"bring\nthe card"_s;
    // The steps are joined by &&, so a failed prepare or insert stops the rest and the helper
    // returns false.
    return home.prepare() && home.insert(u"BRcon63"_s, contacts) && home.insertTasks({entry}, entry.workingDate);
}

// Presses a Print button and picks an entry of the print menu it pops up.
void printFrom(QWidget* window, const QString& button, const QString& entry)
{
    auto* print = child<QAbstractButton>(window, button);
    QVERIFY2(print->isVisibleTo(window) && print->isEnabled(), qPrintable(button));
    print->click();
    // The menu is looked up only after the click, as a child of the button that popped it up.
    auto* menu = print->findChild<QMenu*>(u"PopupMenuPrint"_s);
    QVERIFY(menu);
    auto* action = menu->findChild<QAction*>(u"MenuItem_"_s + entry);
    QVERIFY2(action, qPrintable(entry));
    action->trigger();
    // The chosen entry runs once the menu has finished with the click.
    QCoreApplication::sendPostedEvents();
}

} // namespace

class ReportsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window, file dialog and print dialog doubles stay installed for the whole run.
    void initTestCase()
    {
        test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog | test::Double::PrintDialogs);
    }
    // Queued file names and answers from a test that failed early must not be taken by the next
    // test.
    void init() { test::forgetScripts(); }

    void emptyDayHasATitleAndNoDetail()
    {
        // With no tasks, the layout must still give one page carrying the title, the date, the
        // column headers, the entry count and the footer.
        const ReportLayout layout = layoutReport(todayReport({}, QDate(2012, 3, 5)), a4PageSize(true));
        QCOMPARE(layout.pages.size(), 1);
        const ReportPage& page = layout.pages.first();
        QVERIFY(page.rows.isEmpty());
        QVERIFY(items(page, ReportItem::Role::Detail).isEmpty());
        const QStringList captions = captionTexts(page);
        // The caption that follows "Entries:" is the count, so an empty day must show "0".
        QCOMPARE(captions.at(captions.indexOf(u"Entries:"_s) + 1), u"0"_s);
        QCOMPARE(items(page, ReportItem::Role::Title).first()->lines, QStringList{u"  Daily Plan  "_s});
        QCOMPARE(items(page, ReportItem::Role::DateLabel).first()->lines,
                 QStringList{u" Monday 5 March 2012 "_s});
        QCOMPARE(page.footer, u"Page: 1"_s);
        // One header item is expected for each of the four columns, even when there are no rows.
        QCOMPARE(items(page, ReportItem::Role::Header).size(), 4);
    }

    // Long texts wrap inside their columns, word for word, and a row taller
    // than a page goes on over the next pages without losing a line.
    void longTextsWrapWithinTheirColumns_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("noteLines");
        // 120 words cannot fit on one line of the description column, so that text has to wrap.
        QTest::newRow("long description") << 120 << 1;
        // 120 note lines are taller than a page, so row 1 has to run on over later pages.
        QTest::newRow("note longer than a page") << 5 << 120;
    }
    void longTextsWrapWithinTheirColumns()
    {
        QFETCH(int, words);
        QFETCH(int, noteLines);
        QStringList description;
        for (int i = 0; i < words; ++i)
            description << u"word%1"_s.arg(i);
        QStringList note;
        for (int i = 0; i < noteLines; ++i)
            note << u"line %1"_s.arg(i);
        // The long task sits between two short ones, so it is row 1, and the test can check that
        // the rows on either side of it stay whole.
        const ReportData data =
            todayReport({task(u"first"_s), task(description.join(u' '), note.join(u'\n')), task(u"last"_s)},
                        QDate(2012, 3, 5));
        const ReportLayout layout = layoutReport(data, a4PageSize(true));
        QStringList descriptionLines;
        QStringList noteLinesPrinted;
        QList<int> rowsStarted;
        for (const ReportPage& page : layout.pages) {
            rowsStarted += page.rows;
            for (const ReportItem* item : items(page, ReportItem::Role::Detail)) {
                // No detail item may reach past the bottom margin, including items on continuation
                // pages.
                QVERIFY(item->rect.bottom() <= a4PageSize(true).height() - kReportMargin);
                for (const QString& line : item->lines)
                    QVERIFY2(QFontMetricsF(item->font).horizontalAdvance(line) <= item->rect.width(),
                             qPrintable(line));
                // In row 1, column 2 holds the description and column 3 the note. Their pieces are
                // collected from every page in order.
                if (item->row == 1 && item->column == 2)
                    descriptionLines += item->lines;
                if (item->row == 1 && item->column == 3)
                    noteLinesPrinted += item->lines;
            }
        }
        // page.rows lists only the rows that start on a page. A row continued on later pages must
        // not be listed again, so the pages together give exactly 0, 1, 2.
        QCOMPARE(rowsStarted, (QList<int>{0, 1, 2}));
        // Rejoining the wrapped lines with spaces must rebuild the text exactly, so wrapping may
        // break only at spaces and may drop no word.
        QCOMPARE(descriptionLines.join(u' '), description.join(u' '));
        // The note keeps its own line breaks: each note line is printed as one line, in order.
        QCOMPARE(noteLinesPrinted, note);
        // These thresholds only confirm that the data row really wrapped or overflowed, so the
        // checks above tested something.
        if (words > 20)
            QVERIFY(descriptionLines.size() > 1);
        if (noteLines > 100)
            QVERIFY(layout.pages.size() >= 2);
    }

    // The One Shot and Yearly reports print every date on one line, also the
    // long ones that come only after the first page.
    void longDatesKeepToOneLineOnEveryPage_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("format");
        // "O" selects the One Shot list with a year in the date format, and "Y" selects the Yearly
        // list, whose format has no year.
        QTest::newRow("one shot") << u"O"_s << u"dddd d mmmm yyyy"_s;
        QTest::newRow("yearly") << u"Y"_s << u"dddd d mmmm"_s;
    }
    void longDatesKeepToOneLineOnEveryPage()
    {
        QFETCH(QString, flag);
        QFETCH(QString, format);
        QList<QSqlRecord> rows;
        for (int i = 0; i < 120; ++i) {
            QSqlRecord row = task(u"task %1"_s.arg(i));
            // taskListReport reads the date from datefull, which the task helper does not add.
            row.append(QSqlField(u"datefull"_s, QMetaType(QMetaType::QString)));
            // Short dates first; Wednesday 27 September only far down the list.
            row.setValue(u"datefull"_s, i < 100 ? u"2026-05-01"_s : u"2028-09-27"_s);
            rows << row;
        }
        // 120 rows make more than two pages, so the long dates in rows 100 to 119 fall on a later
        // page.
        const ReportLayout layout = layoutReport(taskListReport(flag, rows, format), a4PageSize(true));
        QVERIFY(layout.pages.size() > 2);
        int longDates = 0;
        for (const ReportPage& page : layout.pages) {
            for (const ReportItem* item : items(page, ReportItem::Role::Detail)) {
                // Column 0 holds the date. The other columns may wrap freely.
                if (item->column != 0)
                    continue;
                QCOMPARE(item->lines.size(), 1);
                // The bool adds 1 for each long date. Rows 100 to 119 give the 20 expected.
                longDates += item->lines.first().startsWith(u"Wednesday"_s);
            }
        }
        QCOMPARE(longDates, 20);
    }

    void unfilteredContactsShowTuttiOnEveryPage()
    {
        // An empty group filter makes contactsReport label every page with the group "Tutti".
        const ReportLayout layout = layoutReport(contactsReport(contactRows(150), {}), a4PageSize(true));
        QVERIFY(layout.pages.size() > 2);
        QList<int> rows;
        for (int i = 0; i < layout.pages.size(); ++i) {
            const ReportPage& page = layout.pages[i];
            // The footer joins the page number and the group with five spaces, for example "Page:
            // 2     Group: Tutti" on the second page.
            QCOMPARE(page.footer, u"Page: %1     Group: Tutti"_s.arg(i + 1));
            QCOMPARE(items(page, ReportItem::Role::Header).first()->lines, QStringList{u"Name"_s});
            // No page may hold only continuations: each page starts at least one contact.
            QVERIFY(!page.rows.isEmpty());
            rows += page.rows;
        }
        QVERIFY(captionTexts(layout.pages.first()).contains(u"Tutti"_s));
        QVERIFY(captionTexts(layout.pages.at(1)).isEmpty()); // the title band is on the first page only
        // The started rows of all pages together must be 0 to 149, in order and each once.
        QCOMPARE(rows.size(), 150);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i], i);
    }

    // The Documents window opens over the main window, not in a corner of the screen.
    void theDocumentsWindowOpensOverTheMainWindow()
    {
        // The mock clock fixes today at 5 March 2012, the date of the fixture's task.
        test::MockClock clock(QDateTime(QDate(2012, 3, 5), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsContactsAndATask(fixture));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        // The window system can apply a move later, so the position is polled before the Documents
        // window opens.
        window.move(300, 150);
        QTRY_COMPARE(window.pos(), QPoint(300, 150));
        child<QAbstractButton>(&window, u"SpeedButton_Documents"_s)->click();
        auto* documents = child<QWidget>(&window, u"Form_Documents"_s);
        QTRY_VERIFY(documents->isVisible());
        // It is enough that the Documents window's centre lies inside the main window's frame. On
        // failure, the message gives the window's actual position.
        QVERIFY2(window.frameGeometry().contains(documents->frameGeometry().center()),
                 qPrintable(u"%1,%2"_s.arg(documents->x()).arg(documents->y())));
    }

    // One PDF read back: its text, and its first page as a picture.
    void pdfReadsBack()
    {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"contacts.pdf"_s);
        ReportData data = contactsReport(contactRows(60), u"Friends"_s);
        // A fixed print time puts "Monday 5 March 2012" in the output, so the text check does not
        // depend on today's date.
        data.definition.printedAt = QDateTime(QDate(2012, 3, 5), QTime(10, 30));
        data.definition.sectionColor = QColor(0xC0, 0xE0, 0xFF);
        QString error;
        QVERIFY2(writeReportPdf(data, pdf, &error), qPrintable(error));
        const QString text = test::pdfText(pdf, true);
        for (const QString& expected :
             {u"Contacts"_s, u"Entries:"_s, u"60"_s, u"Contact 0000"_s, u"Contact 0059"_s, u"Page: 2"_s,
              u"Group: Friends"_s, u"Monday 5 March 2012"_s})
            QVERIFY2(text.contains(expected), qPrintable(expected + u" missing in:\n"_s + text));
        // Setting BRIVANE_REPORT_PNG keeps the rendered page at a chosen path. Otherwise it goes
        // to the temporary folder and is removed with it.
        const QString png = qEnvironmentVariable("BRIVANE_REPORT_PNG", dir.filePath(u"page"_s));
        // pdftoppm renders only page 1 as PNG at 60 dpi. -singlefile makes the output name exactly
        // png plus ".png", which the next line opens.
        QCOMPARE(QProcess::execute(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-f"_s, u"1"_s, u"-l"_s,
                                                   u"1"_s, u"-singlefile"_s, pdf, png}),
                 0);
        const QImage page(png + u".png"_s);
        QVERIFY(!page.isNull());
        QVERIFY(page.width() > page.height()); // landscape
        // The pixel 60% across and 30 px down lies in the title box, which must be painted in the
        // sectionColor set above.
        QCOMPARE(page.pixelColor(page.width() * 6 / 10, 30),
                 QColor(0xC0, 0xE0, 0xFF)); // the title box colour
    }

    // The window's wiring: the contact list filtered by a search prints only
    // the contacts found; the Today export and the Documents page write
    // their files; a file that cannot be written is named, and the viewed
    // date comes back all the same.
    void mainWindowPrintsAndProducesWhatTheListsShow()
    {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        test::MockClock clock(QDateTime(QDate(2012, 3, 5), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsContactsAndATask(fixture));
        shell::MainWindow window({});
        QVERIFY(window.create());
        // The contacts tab must be current, or its search field and print button are not the ones
        // in use.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabContacts);
        auto* search = child<QLineEdit>(&window, u"Edit_ragsoc"_s);
        // "ross" matches Rossi Mario and Rossetti Luca but not Bianchi Anna or Verdi Carla, so the
        // printout shows whether the search was applied.
        search->setText(u"ross"_s);
        QTest::keyClick(search, Qt::Key_Return);
        // The print button is polled because it becomes usable only after the list reacts to
        // Return.
        QTRY_COMPARE(window.findChild<QWidget*>(u"SpeedButtonPrint_Contact"_s)->isEnabled(), true);

        const QString preview = fixture.path() + u"/preview.pdf"_s;
        // The print dialogs double writes the preview to this file, where it is read back.
        platform::PrintDialogs::setOutputFile(preview);
        printFrom(&window, u"SpeedButtonPrint_Contact"_s, u"Preview"_s);
        QCOMPARE(platform::PrintDialogs::requests(), QStringList{u"Preview"_s});
        const QString text = test::pdfText(preview, true);
        QVERIFY2(text.contains(u"Rossi Mario"_s) && text.contains(u"Rossetti Luca"_s), qPrintable(text));
        QVERIFY2(!text.contains(u"Bianchi"_s) && !text.contains(u"Verdi"_s), qPrintable(text));
        // The search does not change the group, so the report is still labelled "Tutti".
        QVERIFY(text.contains(u"Tutti"_s));

        // Save as PDF of the Today report.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
        const QString saved = fixture.path() + u"/today.pdf"_s;
        // The file dialog double hands out the queued name instead of asking the user.
        platform::FileDialog::setNextNames({saved});
        printFrom(&window, u"SpeedButtonPrintToday"_s, u"SavePdf"_s);
        QVERIFY2(test::pdfText(saved, true).contains(u"Dentist, upstairs"_s), qPrintable(test::pdfText(saved, true)));

        // The Today CSV: the description with a comma stays in its column.
        const QString csv = fixture.path() + u"/today.csv"_s;
        platform::FileDialog::setNextNames({csv});
        child<QAbstractButton>(&window, u"SpeedButtonEportToday"_s)->click();
        QFile csvFile(csv);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        // The CSV uses CRLF line ends. The description with a comma is quoted, and the note's line
        // break becomes a space.
        QCOMPARE(
            csvFile.readAll(),
            QByteArray("\xEF\xBB\xBF"
                       "FROM,TO,DESCRIPTION,NOTE\r\n09:00,  :  ,\"Dentist, upstairs\",bring the card\r\n"));

        // The daily plan from the Documents page, into a folder that does not exist.
        auto* picker = child<QDateEdit>(&window, u"DateTimePickerTODAY"_s);
        // The viewed date is set to 1 March. The produced plan must not move it.
        picker->setDate(QDate(2012, 3, 1));
        // The two range pickers get 6 and 5 March, and the file below heads its range as 5 to 6
        // March.
        child<QDateEdit>(&window, u"DateTimePickerArrivo"_s)->setDate(QDate(2012, 3, 6));
        child<QDateEdit>(&window, u"DateTimePickerPartenza"_s)->setDate(QDate(2012, 3, 5));
        // The folder does not exist, so writing fails and one message box must name the path in
        // native separators.
        const QString unwritable = fixture.path() + u"/no/such/folder/plan.txt"_s;
        platform::FileDialog::setNextNames({unwritable});
        child<QAbstractButton>(&window, u"SpeedButton_ProduceTasks"_s)->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shownTexts().first().contains(QDir::toNativeSeparators(unwritable)),
                 qPrintable(MessageBox::shownTexts().first()));
        // The viewed date is still 1 March after the failed write.
        QCOMPARE(picker->date(), QDate(2012, 3, 1));

        const QString plan = fixture.path() + u"/plan.txt"_s;
        platform::FileDialog::setNextNames({plan});
        child<QAbstractButton>(&window, u"SpeedButton_ProduceTasks"_s)->click();
        QFile planFile(plan);
        QVERIFY(planFile.open(QIODevice::ReadOnly));
        // The plan gives the range, then each day's heading and its tasks, with the blank end time
        // printed as "__:__".
        QCOMPARE(planFile.readAll(), QByteArray("TASKS FROM 5-03-2012 TO 6-03-2012\n\n\nMonday 5 March 2012\n"
                                                "09:00 - __:__   Dentist, upstairs\n"));
        QCOMPARE(picker->date(), QDate(2012, 3, 1));
    }

    // In the real save dialog the typed extension decides between RTF and
    // text, whatever the "Files of type" box shows.
    void theTypedExtensionDecidesTheDocumentType_data()
    {
        QTest::addColumn<QString>("chosenType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rtf");
        // Each row pairs a type filter with a typed name whose extension disagrees with it, or has
        // none, so the filter alone would give the other result.
        QTest::newRow(".txt typed, RTF chosen") << u"Rich Text Format (RTF) (*.rtf)"_s << u"plan.txt"_s << false;
        QTest::newRow(".rtf typed, text chosen") << u"Text file (TXT) (*.txt)"_s << u"plan.rtf"_s << true;
        QTest::newRow("no extension, text chosen") << u"Text file (TXT) (*.txt)"_s << u"plan"_s << false;
    }
    void theTypedExtensionDecidesTheDocumentType()
    {
        QFETCH(QString, chosenType);
        QFETCH(QString, name);
        QFETCH(bool, rtf);
        test::MockClock clock(QDateTime(QDate(2012, 3, 5), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsContactsAndATask(fixture));
        shell::MainWindow window({});
        QVERIFY(window.create());
        const QString path = fixture.path() + u'/' + name;
        bool answered = false;
        // The handler runs when the next QFileDialog becomes modal. It sets the filter and the
        // name, then queues the Save click so that the click happens only after the handler
        // returns.
        test::answerNextModal<QFileDialog>(&window, [&](QFileDialog* dialog) {
            answered = true;
            dialog->selectNameFilter(chosenType);
            dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
            QMetaObject::invokeMethod(dialog->findChild<QDialogButtonBox*>(u"buttonBox"_s)->button(QDialogButtonBox::Save),
                                      &QAbstractButton::click, Qt::QueuedConnection);
        });
        // Scripting is turned off only around this click, so the real dialog appears, and it is
        // turned back on for the tests that follow.
        platform::FileDialog::setScripted(false);
        child<QAbstractButton>(&window, u"SpeedButton_ProduceTasks"_s)->click();
        platform::FileDialog::setScripted(true);
        QVERIFY(answered);
        // A name typed without an extension is saved with ".txt" added.
        QFile file(QFileInfo(path).suffix().isEmpty() ? path + u".txt"_s : path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QByteArray written = file.readAll();
        // An RTF file starts with "{\rtf", so that prefix alone tells the two types apart. On
        // failure, the first 40 bytes are shown.
        QVERIFY2(written.startsWith("{\\rtf") == rtf, written.left(40).constData());
    }
};

QTEST_MAIN(ReportsTest)
#include "tst_reports_gui.moc"
