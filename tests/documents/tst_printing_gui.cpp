// Printing to a real printer: a print server of the test's own (cupsd on a
// Unix socket in a temporary folder) with one queue, the real printer
// dialog, and the print menu picked with the mouse inside a running event
// loop, as in the program.
#include "notes/widgets/NotesTab.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "support/PrivateCups.h"
#include "support/WindowHome.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace brivane;
using namespace Qt::StringLiterals;
using platform::MessageBox;
using test::child;

class PrintingTest : public QObject
{
    Q_OBJECT

public:
    // Presses `button`, picks "Print" in the menu it pops up with a mouse
    // click, and answers the printer dialog with its "Print" button. The
    // click runs inside an event loop, as every click of the program does.
    void printThroughTheMenu(QAbstractButton* button)
    {
        QVERIFY(button && button->isEnabled());
        button->click();
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = button->findChild<QMenu*>(u"PopupMenuPrint"_s)) && menu->isVisible());
        QAction* print = child<QAction>(menu, u"MenuItem_Print"_s);
        QVERIFY(print);

        QString printerName;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            answer.stop();
            printerName = dialog->printer()->printerName();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        answer.start();
        // The loop runs until the dialog has been answered and neither it nor
        // the printing progress is on screen: the printing is over.
        QEventLoop loop;
        QTimer done;
        done.setInterval(10);
        connect(&done, &QTimer::timeout, &loop, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!printerName.isEmpty() && !qobject_cast<QPrintDialog*>(modal) && !qobject_cast<QProgressDialog*>(modal))
                loop.quit();
        });
        QTimer::singleShot(0, &loop, [&] {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(print).center());
            done.start();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(printerName, QString::fromLatin1(test::PrivateCups::kQueue));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_cups.outputFile()).size() > 0, 60000);
        QFile printed(m_cups.outputFile());
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.readAll().contains("%PDF-"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        if (!m_cups.start(&error))
            QFAIL(qPrintable(u"the test's print server did not start: "_s + error));
        test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog);
    }

    void init() { QFile::remove(m_cups.outputFile()); }

    // The note prints with the line just typed, and the line is still there
    // afterwards, ready to be saved.
    void aNotePrintsAndKeepsItsUnsavedLine()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s,
                              u"INSERT INTO BRnot80 (id, note) VALUES ('Shopping', 'Milk and bread')"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        window.tabs()->setCurrentIndex(shell::MainWindow::TabNotes);
        auto* notes = child<notes::widgets::NotesTab>(&window, u"TabSheetNote"_s);
        auto* editor = child<QPlainTextEdit>(&window, u"Editor"_s);
        QVERIFY(notes && editor);
        QTRY_COMPARE(editor->toPlainText(), u"Milk and bread"_s);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, u" and eggs"_s);
        QVERIFY(notes->hasUnsavedNote());

        printThroughTheMenu(child<QAbstractButton>(&window, u"SpeedButtonPrintNote"_s));

        QVERIFY(test::pdfText(m_cups.outputFile()).contains(u"Milk and bread and eggs"_s));
        QVERIFY(window.isVisible());
        QVERIFY(notes->hasUnsavedNote());
        QCOMPARE(editor->toPlainText(), u"Milk and bread and eggs"_s);
        child<QAbstractButton>(&window, u"SpeedButtonUpdate"_s)->click();
        QCOMPARE(home.value(u"SELECT note FROM BRnot80"_s).toString(), u"Milk and bread and eggs"_s);
    }

    // A Modify dialog prints its picture and stays open with its change.
    void aModifyDialogPrintsAndKeepsItsChange()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s,
                              u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, fatto, sospeso) "
                              "VALUES ('O', 'Dentist', '2026-03-10', 'Tue', '1876-01-01', 'N')"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        window.tabs()->setCurrentIndex(shell::MainWindow::TabOneShot);
        auto* list = child<QTableView>(&window, u"DBGrid_Shot"_s);
        QTRY_COMPARE(list->model()->rowCount(), 1);
        list->selectRow(0);
        child<QAbstractButton>(&window, u"SpeedButtonModShot"_s)->click();
        QPointer<QWidget> dialog;
        QTRY_VERIFY((dialog = test::shownWindow(u"TModShotForm"_s)));
        auto* description = child<QLineEdit>(dialog, u"Edit_id"_s);
        description->selectAll();
        QTest::keyClicks(description, u"Dentist at ten"_s);

        printThroughTheMenu(child<QAbstractButton>(dialog, u"SpeedButtonPrintContact"_s));

        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(description->text(), u"Dentist at ten"_s);
        child<QAbstractButton>(dialog, u"SpeedButtonMod"_s)->click();
        QTRY_VERIFY(!dialog);
        QCOMPARE(home.value(u"SELECT id FROM BRarc66"_s).toString(), u"Dentist at ten"_s);
    }

private:
    test::PrivateCups m_cups;
};

QTEST_MAIN(PrintingTest)
#include "tst_printing_gui.moc"
