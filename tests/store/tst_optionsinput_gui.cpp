/*
 * GUI tests for the options tab of the main window, each run on a freshly started window. The
 * platform dialogs are replaced once per test case, and any scripted answers are cleared before
 * each test. A test drives a control by wheel, keyboard or mouse events, then compares what the
 * control shows and the stored settings, flattened into one text, with their values from before.
 * Layout checks resize the window and inspect the page's scroll area and section boxes.
 */
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;


using namespace brivane;
using platform::MessageBox;

namespace {

// The settings a stray wheel or a lost focus could change, as one text.
QString settingsText(const store::SettingsRecord& s)
{
    // Fields are joined with '|', and hidetips is written as hide or show, so two records give
    // equal text only if every listed field matches.
    return QStringList{QString::number(s.dataShotIndex), QString::number(s.dataYearIndex),
                       QString::number(s.scalaIndex),    s.startab,
                       QString::number(s.futuroDays),    s.fontname,
                       QString::number(s.fontsize),      s.soundon,
                       s.blocco,                         s.timecheck,
                       s.hidetips ? u"hide"_s : u"show"_s}
        .join(QLatin1Char('|'));
}

// The value a control shows, as text.
QString shownValue(QWidget* control)
{
    // Controls of any other type give an empty text, which would make two readings compare as
    // equal without showing anything.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        return QString::number(spin->value());
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? u"on"_s : u"off"_s;
    return {};
}

} // namespace

// Each test starts its own window, so no state carries over from one test to the next.
class TestOptionsInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once for the whole test case: the window doubles and the file and colour dialogs
        // answer from scripts instead of opening real dialogs.
        test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog | test::Double::ColorDialog);
    }

    // Clears answers queued by an earlier test, so each test starts with none left.
    void init() { test::forgetScripts(); }

    // One notch of the wheel over a list or a number while scrolling the
    // page writes nothing and shows the same value.
    void wheelNeverChangesASetting_data()
    {
        QTest::addColumn<QString>("control");
        // The column holds widget object names, which are looked up inside the options page.
        QTest::newRow("one-shot date format") << u"ComboBox_FormatoDataShot"_s;
        QTest::newRow("yearly date format") << u"ComboBox_FormatoDataYear"_s;
        QTest::newRow("dialog scale") << u"ComboBoxScala"_s;
        QTest::newRow("start tab") << u"ComboBox_Startab"_s;
        QTest::newRow("look-ahead days") << u"SpinEditFuturo"_s;
        QTest::newRow("editor font") << u"ComboBox_Fonts"_s;
        QTest::newRow("editor font size") << u"SpinEdit_Size"_s;
    }
    void wheelNeverChangesASetting()
    {
        QFETCH(QString, control);
        test::StartedWindow window;
        QVERIFY(window.startActiveOnTab(shell::MainWindow::TabOptions));
        // The day count is enabled only with the look-ahead notice.
        window->findChild<QCheckBox*>(u"CheckBoxFuturo"_s)->click();
        // The notes' format bar has controls of the same names.
        auto* target = window->findChild<QWidget*>(u"TabSheetOptions"_s)->findChild<QWidget*>(control);
        // A missing or disabled control would ignore the wheel, and the test would pass without
        // proving anything.
        QVERIFY(target && target->isEnabled());
        const QString before = settingsText(window.home().storedSettings());
        const QString shown = shownValue(target);

        // The four notches add up to -240, so a control that took the wheel would end away from
        // its starting value.
        for (const int delta : {-120, -120, 120, -120}) {
            const QPointF centre = QRectF(target->rect()).center();
            // Only the angle delta is vertical and nonzero; there is no pixel delta, no button, no
            // modifier and no scroll phase, and the direction is not inverted.
            QWheelEvent wheel(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        }
        QCOMPARE(shownValue(target), shown);
        QCOMPARE(settingsText(window.home().storedSettings()), before);
        // The font save button must stay disabled, which shows that no unsaved editor font change
        // was recorded.
        QVERIFY(!window->findChild<QWidget*>(u"TabSheetOptions"_s)
                     ->findChild<QAbstractButton*>(u"SpeedButton_Aggiorna_Editor_Setup"_s)
                     ->isEnabled());
    }

    // A change made from the keyboard is written, and the focus stays on the
    // control, so the next key acts where the user is.
    void settingsWriteKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shownAfter");
        // The expected value after the key assumes the starting state: the sound box starts on, so
        // Space turns it off.
        QTest::newRow("sound alarm box") << u"CheckBox_Soundon"_s << int(Qt::Key_Space)
                                         << u"off"_s;
        // From its starting entry, Down moves the yearly list to the entry shown as "dd mmmm".
        QTest::newRow("yearly format list") << u"ComboBox_FormatoDataYear"_s << int(Qt::Key_Down)
                                            << u"dd mmmm"_s;
        QTest::newRow("hide hints box") << u"CheckBoxHideTips"_s << int(Qt::Key_Space)
                                        << u"on"_s;
        QTest::newRow("lock on startup box") << u"CheckBox_Blocco"_s << int(Qt::Key_Space)
                                             << u"off"_s;
    }
    void settingsWriteKeepsTheFocus()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, shownAfter);
        test::StartedWindow window;
        QVERIFY(window.startActiveOnTab(shell::MainWindow::TabOptions));
        auto* target = window->findChild<QWidget*>(control);
        QVERIFY(target);
        // The special menu's boxes are reached by opening the menu first.
        if (!target->isVisibleTo(window.window()))
            window->findChild<QAbstractButton*>(u"SpeedButton_VaiSpeciale"_s)->click();
        QVERIFY(target->isVisible());
        const QString before = settingsText(window.home().storedSettings());
        // The focus can only be taken and checked because the window was started active.
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);

        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(shownValue(target), shownAfter);
        // Only a difference from the earlier text is checked, not which field changed.
        QVERIFY2(settingsText(window.home().storedSettings()) != before, "the change was not written");
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // Font choices not saved yet stay on screen over another settings write,
    // and "Save" then writes them.
    void unsavedEditorFontSurvivesOtherWrites()
    {
        test::StartedWindow window;
        QVERIFY(window.startActiveOnTab(shell::MainWindow::TabOptions));
        QWidget* page = window->findChild<QWidget*>(u"TabSheetOptions"_s);
        auto* size = page->findChild<QSpinBox*>(u"SpinEdit_Size"_s);
        auto* save = page->findChild<QAbstractButton*>(u"SpeedButton_Aggiorna_Editor_Setup"_s);
        // Changing the size leaves an unsaved font choice, which enables the save button.
        size->setValue(21);
        QVERIFY(save->isEnabled());
        // Two other settings are written in between; the unsaved size must survive both writes.
        window->findChild<QCheckBox*>(u"CheckBox_Soundon"_s)->click();
        window->findChild<QCheckBox*>(u"CheckBoxHideTips"_s)->click();
        QCOMPARE(size->value(), 21);
        QVERIFY(save->isEnabled());
        save->click();
        // Saving stores 21 and disables the button again.
        QCOMPARE(window.home().storedSettings().fontsize, 21);
        QVERIFY(!save->isEnabled());
    }

    // Clicking the caption of a box toggles it like clicking the box.
    void captionTogglesItsBox()
    {
        test::StartedWindow window;
        QVERIFY(window.startActiveOnTab(shell::MainWindow::TabOptions));
        auto* box = window->findChild<QCheckBox*>(u"CheckBox_TimeCheck"_s);
        const bool wasOn = box->isChecked();
        // The click goes to the label, not to the box itself.
        QTest::mouseClick(window->findChild<QLabel*>(u"Label_TimeCheck"_s), Qt::LeftButton);
        QCOMPARE(box->isChecked(), !wasOn);
        // The setting is stored as "Y" or "N", the opposite of its state before the click.
        QCOMPARE(window.home().storedSettings().timecheck, wasOn ? u"N"_s : u"Y"_s);
    }

    // The whole page shows at the default window size; a maximised window
    // does not stretch its sections to fill the screen.
    void fitsTheDefaultWindow_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<bool>("scrolls");
        // Both rows expect no scrolling: 670x592 is the default window size, and the large size
        // checks that the sections do not stretch.
        QTest::newRow("default size") << QSize(670, 592) << false;
        QTest::newRow("large window") << QSize(1600, 1100) << false;
    }
    void fitsTheDefaultWindow()
    {
        QFETCH(QSize, windowSize);
        QFETCH(bool, scrolls);
        test::StartedWindow window;
        QVERIFY(window.startActiveOnTab(shell::MainWindow::TabOptions));
        window->resize(windowSize);
        auto* page = window->findChild<QWidget*>(u"TabSheetOptions"_s);
        auto* scroll = page->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // Waits until the layout has given the page a width before the scroll ranges are read.
        QTRY_COMPARE(page->size().width() > 0, true);
        QApplication::processEvents();
        QCOMPARE(scroll->verticalScrollBar()->maximum() > 0, scrolls);
        QCOMPARE(scroll->horizontalScrollBar()->maximum() > 0, scrolls);
        // Only section boxes placed directly in the scrolled widget are checked, each against one
        // and a half times its size hint: a hint of 100 allows at most 150.
        for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
            if (box->parent() == scroll->widget())
                QVERIFY2(box->height() <= box->sizeHint().height() * 3 / 2, qPrintable(box->title()));
        }
    }
};

// Widgets need a full application object, unlike the GUI-less tests.
QTEST_MAIN(TestOptionsInput)
#include "tst_optionsinput_gui.moc"
