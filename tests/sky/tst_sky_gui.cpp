#include "ui/DialogChrome.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "sky/MoonImage.h"
#include "sky/widgets/MoonPicture.h"
#include "sky/widgets/TimeCalculatorDialog.h"
#include "store/SettingsRecord.h"
#include "platform/ColorText.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTest>
#include <QTimeEdit>
#include <QScopeGuard>

#include <ctime>

using namespace Qt::StringLiterals;
using namespace brivane;
using platform::MessageBox;
using sky::widgets::MoonPicture;
using sky::widgets::TimeCalculatorDialog;
using test::child;
using test::click;

namespace {

// What the strip's Moon must show for a moment: the small classic picture, landing marked.
QImage expectedMoon(const QDateTime& moment)
{
    sky::MoonPictureOptions options;
    options.size = sky::MoonSize::ms32;
    return sky::moonPicture(options, moment, sky::pictureAngle(moment));
}

} // namespace

class SkyGuiTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        test::scriptPlatform(test::kWindowDoubles);
    }

    void init() { test::forgetScripts(); }

    void stripFollowsTheViewedDate()
    {
        test::MockClock clock(QDateTime(QDate(2024, 1, 20), QTime(9, 30)));
        const test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* strip = child<QWidget>(&window, u"Panel_SegnoStagione"_s);
        QVERIFY(child<QWidget>(&window, u"Panel_LATO"_s)->isAncestorOf(strip));
        auto* sign = child<QLabel>(strip, u"Label_Segno"_s);
        auto* season = child<QLabel>(strip, u"Label_Stagione"_s);
        auto* moon = child<MoonPicture>(strip, u"Moon"_s);
        // Until the side panel is first shown, the design captions.
        QCOMPARE(sign->text(), u" Zodiaco"_s);
        QCOMPARE(season->text(), u" Stagione"_s);
        QCOMPARE(moon->size(), QSize(32, 32));
        QCOMPARE(moon->date(), QDateTime(QDate(2024, 1, 20), QTime(9, 30)));

        // A new archive shows the side panel at the first show.
        QTRY_VERIFY(!window.isFirstShowPending());
        QCOMPARE(sign->text(), u" Capricorn"_s);
        QCOMPARE(season->text(), u" Winter"_s);
        QCOMPARE(sign->toolTip(), u"Capricorn\nfrom 22 December to 20 January"_s);
        QCOMPARE(season->toolTip(), u"Winter\nfrom 22 December to 20 March"_s);

        // Stepping keeps the time of day.
        click(&window, u"SpeedButtonNextDay"_s);
        QCOMPARE(sign->text(), u" Aquarius"_s);
        QCOMPARE(moon->date(), QDateTime(QDate(2024, 1, 21), QTime(9, 30)));
        QCOMPARE(moon->image(), expectedMoon(moon->date()));
        QCOMPARE(moon->pixmap().toImage().convertToFormat(QImage::Format_RGB32), moon->image());
        click(&window, u"SpeedButton_Mese_Successivo"_s);
        QCOMPARE(sign->text(), u" Aquarius"_s);
        QCOMPARE(moon->date(), QDateTime(QDate(2024, 2, 1), QTime(9, 30)));
        click(&window, u"SpeedButton_Mese_Precedente"_s);
        QCOMPARE(moon->date(), QDateTime(QDate(2024, 1, 31), QTime(9, 30)));

        // With the panel hidden the labels stay; the Moon still follows.
        click(&window, u"SpeedButtonClendarioLato"_s);
        QVERIFY(!strip->isVisible());
        child<QDateEdit>(&window, u"DateTimePickerTODAY"_s)->setDate(QDate(2024, 3, 21));
        QCOMPARE(sign->text(), u" Aquarius"_s);
        QCOMPARE(season->text(), u" Winter"_s);
        QCOMPARE(moon->date(), QDateTime(QDate(2024, 3, 21), QTime(9, 30)));
        // Showing it brings them up to date for the shown day.
        click(&window, u"SpeedButtonClendarioLato"_s);
        QVERIFY(strip->isVisible());
        QCOMPARE(sign->text(), u" Aries"_s);
        QCOMPARE(season->text(), u" Spring"_s);

        // Today brings in the current time of day.
        clock.setNow(QDateTime(QDate(2024, 1, 25), QTime(17, 54)));
        click(&window, u"SpeedButtonToday"_s);
        QCOMPARE(moon->date(), QDateTime(QDate(2024, 1, 25), QTime(17, 54)));
        QCOMPARE(sign->text(), u" Aquarius"_s);
        QCOMPARE(moon->image(), expectedMoon(moon->date()));
        // The full Moon: the centre row is lit but for one limb pixel.
        int dark = 0;
        for (int x = 1; x <= 29; ++x)
            dark += moon->image().pixel(x, 14) == qRgb(0, 0, 0);
        QCOMPARE(dark, 1);
        // The landing site is lit at full Moon, so it shows red.
        QCOMPARE(moon->image().pixel(20, 15), qRgb(255, 0, 0));
    }

    // Stepping onto the day summer time starts keeps a time of day the
    // clocks skip: the Moon is that of the moment just past the gap.
    void theMoonOnTheDaySummerTimeStarts()
    {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Rome");
        tzset();
        const auto restore = qScopeGuard([&zone] {
            qputenv("TZ", zone);
            tzset();
        });
        test::MockClock clock(QDateTime(QDate(2024, 3, 30), QTime(2, 30)));
        const test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(!window.isFirstShowPending());
        auto* moon = child<MoonPicture>(&window, u"Moon"_s);
        click(&window, u"SpeedButtonNextDay"_s);
        const QDateTime pastTheGap(QDate(2024, 3, 31), QTime(3, 30));
        QVERIFY(pastTheGap.isValid());
        QCOMPARE(moon->date(), pastTheGap);
        QCOMPARE(moon->image(), expectedMoon(pastTheGap));
    }

    void calculatorOpensFromTheOptionsTab()
    {
        const test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(!window.isFirstShowPending());
        MessageBox::clearShown();
        auto* button = child<QAbstractButton>(&window, u"SpeedButton_TimeCalculator"_s);
        QVERIFY(child<QWidget>(&window, u"Panel_special"_s)->isAncestorOf(button));
        QCOMPARE(button->text(), u"Time Duration Calculator"_s);
        QCOMPARE(button->toolTip(), u"Calculate duration between 2 dates or 2 times"_s);
        button->click();
        QPointer<TimeCalculatorDialog> dialog = window.findChild<TimeCalculatorDialog*>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(child<QLabel>(dialog, u"Label_Giorni"_s)->text(), u"0"_s);
        // Framed in the Options colour, the title written in the tab caption colour.
        const QColor options = brivane::platform::colorFromText(store::SettingsRecord::defaultSectionColors().value(8));
        auto* title = dialog->findChild<ui::DialogTitleBar*>();
        QCOMPARE(title->palette().color(QPalette::Window), options);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(Qt::black));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void calculator_data()
    {
        QTest::addColumn<QDate>("firstDate");
        QTest::addColumn<QDate>("secondDate");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("years");
        QTest::newRow("a leap year") << QDate(2020, 1, 1) << QDate(2021, 1, 1) << u"366"_s << u"1"_s;
        QTest::newRow("365 days") << QDate(2021, 3, 1) << QDate(2022, 3, 1) << u"365"_s << u"0"_s;
        QTest::newRow("backwards") << QDate(2022, 5, 10) << QDate(2022, 5, 1) << u"-9"_s << u"0"_s;
    }

    void calculator()
    {
        QFETCH(QDate, firstDate);
        QFETCH(QDate, secondDate);
        QFETCH(QString, days);
        QFETCH(QString, years);
        test::MockClock clock(QDateTime(QDate(2024, 5, 6), QTime(14, 3, 7)));
        QWidget parent;
        QPointer<TimeCalculatorDialog> dialog = sky::widgets::openTimeCalculator(&parent, {});
        QCOMPARE(dialog->windowTitle(), u"Time Duration Calculator"_s);
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        auto* date1 = child<QDateEdit>(dialog, u"DateTimePicker_Data1"_s);
        auto* date2 = child<QDateEdit>(dialog, u"DateTimePicker_Data2"_s);
        auto* time1 = child<QTimeEdit>(dialog, u"DateTimePicker_Ora1"_s);
        auto* time2 = child<QTimeEdit>(dialog, u"DateTimePicker_Ora2"_s);
        QCOMPARE(date1->date(), QDate(2024, 5, 6));
        QCOMPARE(date2->date(), QDate(2024, 5, 6));
        QCOMPARE(time1->time(), QTime(14, 3, 7));
        QCOMPARE(time2->time(), QTime(14, 3, 7));
        const QStringList results{u"Label_Giorni"_s, u"Label_Anni"_s,    u"Label_Ore"_s,
                                  u"Label_Minuti"_s, u"Label_Secondi"_s, u"Label_Millisecondi"_s};
        for (const QString& name : results)
            QCOMPARE(child<QLabel>(dialog, name)->text(), u"0"_s);
        // The six result boxes are alike, those beside a picker or not.
        QTRY_VERIFY(dialog->isVisible());
        dialog->layout()->activate();
        for (const QString& name : results)
            QCOMPARE(child<QLabel>(dialog, name)->height(),
                     child<QLabel>(dialog, u"Label_Giorni"_s)->height());

        date1->setDate(firstDate);
        date2->setDate(secondDate);
        click(dialog, u"Button_Calcola_Date"_s);
        QCOMPARE(child<QLabel>(dialog, u"Label_Giorni"_s)->text(), days);
        QCOMPARE(child<QLabel>(dialog, u"Label_Anni"_s)->text(), years);
        QCOMPARE(child<QLabel>(dialog, u"Label_Ore"_s)->text(), u"0"_s);

        // The times, in both orders.
        for (const auto& [first, second] :
             {std::pair(QTime(8, 30), QTime(10, 15, 30)), std::pair(QTime(10, 15, 30), QTime(8, 30))}) {
            time1->setTime(first);
            time2->setTime(second);
            click(dialog, u"Button_Calcola_Ore"_s);
            QCOMPARE(child<QLabel>(dialog, u"Label_Ore"_s)->text(), u"1"_s);
            QCOMPARE(child<QLabel>(dialog, u"Label_Minuti"_s)->text(), u"105"_s);
            QCOMPARE(child<QLabel>(dialog, u"Label_Secondi"_s)->text(), u"6330"_s);
            QCOMPARE(child<QLabel>(dialog, u"Label_Millisecondi"_s)->text(), u"6330000"_s);
        }

        click(dialog, u"SpeedButton_Help"_s);
        QCOMPARE(
            MessageBox::shownTexts(),
            QStringList{
                u"In this module you can get the calculation of the time elapsed between 2 dates or times."_s});
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
    }

    // The date typed is the date taken: 29 February typed over a date of a
    // year without it, before its year, is not cut to the 28th.
    void calculatorTakesTheTypedDate_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDateTimeEdit::Section>("first");
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("month/day/year") << QLocale(QLocale::English, QLocale::UnitedStates)
                                        << QDateTimeEdit::MonthSection << QStringList{u"2"_s, u"29"_s, u"2024"_s};
        QTest::newRow("day month year") << QLocale::c() << QDateTimeEdit::DaySection
                                        << QStringList{u"29"_s, u"Feb"_s, u"2024"_s};
    }
    void calculatorTakesTheTypedDate()
    {
        QFETCH(QLocale, locale);
        QFETCH(QDateTimeEdit::Section, first);
        QFETCH(QStringList, typed);
        QLocale::setDefault(locale);
        test::MockClock clock(QDateTime(QDate(2022, 6, 15), QTime(9, 0)));
        QWidget parent;
        QPointer<TimeCalculatorDialog> dialog = sky::widgets::openTimeCalculator(&parent, {});
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* date1 = child<QDateEdit>(dialog, u"DateTimePicker_Data1"_s);
        date1->setFocus();
        QTRY_VERIFY(date1->hasFocus());
        date1->setSelectedSection(first);
        for (const QString& section : typed)
            QTest::keyClicks(date1, section);
        QTest::mouseClick(child<QAbstractButton>(dialog, u"Button_Calcola_Date"_s), Qt::LeftButton);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(date1->date(), QDate(2024, 2, 29));
        // From 29 February 2024 to 15 June 2022.
        QCOMPARE(child<QLabel>(dialog, u"Label_Giorni"_s)->text(), u"-624"_s);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(dialog.isNull());
    }

    void calculatorClosesAndColoursTheFocusedPicker()
    {
        QWidget parent;
        sky::widgets::TimeCalculatorSetup setup;
        setup.focusColor = QColor(0x54, 0xA5, 0x58);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QPointer<TimeCalculatorDialog> dialog = sky::widgets::openTimeCalculator(&parent, setup);
            QTest::keyClick(dialog, key);
            QTRY_VERIFY(dialog.isNull());
        }
        QPointer<TimeCalculatorDialog> dialog = sky::widgets::openTimeCalculator(&parent, setup);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* date1 = child<QDateEdit>(dialog, u"DateTimePicker_Data1"_s);
        auto* time1 = child<QTimeEdit>(dialog, u"DateTimePicker_Ora1"_s);
        date1->setFocus();
        QTRY_COMPARE(date1->palette().color(QPalette::Base), setup.focusColor);
        QCOMPARE(time1->palette().color(QPalette::Base), QColor(Qt::white));
        time1->setFocus();
        QTRY_COMPARE(time1->palette().color(QPalette::Base), setup.focusColor);
        QCOMPARE(date1->palette().color(QPalette::Base), QColor(Qt::white));
        click(dialog, u"Button_Close"_s);
        QTRY_VERIFY(dialog.isNull());
    }
};

QTEST_MAIN(SkyGuiTest)
#include "tst_sky_gui.moc"
