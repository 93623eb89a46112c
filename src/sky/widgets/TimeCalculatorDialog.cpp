/*
 * Frameless dialog that counts the time between two dates and between two times of day. Both pairs
 * of pickers start at the current clock time. Each Calculate button reads its pair and writes the
 * counts from dateDistance() or timeDistance() into selectable labels. An event filter tints the
 * focused picker with the setup's focus colour, and Escape, Return and Enter all close the dialog.
 * openTimeCalculator() creates it so that it deletes itself when closed.
 */
#include "sky/widgets/TimeCalculatorDialog.h"

#include "ui/DialogChrome.h"
#include "platform/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "sky/TimeSpan.h"
#include "ui/TypedDateEdit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::sky::widgets {

using ui::DialogTitleBar;

namespace {

using CaptionedWidgets = QList<std::pair<QString, QWidget*>>;

// A group box of captioned pickers on the left, captioned results on the
// right and the button under the results.
QGroupBox* durationBox(const QString& title, const QString& name, const CaptionedWidgets& pickers,
                       const CaptionedWidgets& results, QWidget* calculate)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    // Pickers fill columns 0 and 1 and results fill columns 2 and 3, both from row 0 down.
    for (int row = 0; row < pickers.size(); ++row) {
        grid->addWidget(new QLabel(pickers[row].first), row, 0);
        grid->addWidget(pickers[row].second, row, 1);
    }
    for (int row = 0; row < results.size(); ++row) {
        grid->addWidget(new QLabel(results[row].first), row, 2);
        grid->addWidget(results[row].second, row, 3);
    }
    // The button goes under the last result: row 2 in the date box, which has two results, and row
    // 4 in the time box, which has four.
    grid->addWidget(calculate, int(results.size()), 3);
    return box;
}

QLabel* resultLabel(const QString& name)
{
    auto* label = new QLabel(u"0"_s);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(90);
    // The text is selectable, so a result can be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* pushButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Buttons are not auto-default, so none of them becomes the dialog's default for Return.
    button->setAutoDefault(false);
    return button;
}

// The locale's short date with the year in full, which a distance in years needs.
QString fullYearDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // For example, "dd/MM/yy" becomes "dd/MM/yyyy", and a format that already holds "yyyy" is left
    // alone.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

void setBackground(QWidget* field, const QColor& color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    field->setPalette(palette);
}

} // namespace

TimeCalculatorDialog::TimeCalculatorDialog(const TimeCalculatorSetup& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_setup(setup)
{
    setObjectName(u"TTimeCalculatorForm"_s);
    setWindowTitle(caption());

    const QDateTime now = platform::Clock::instance().now();
    m_firstDate = new ui::TypedDateEdit(now.date());
    m_firstDate->setObjectName(u"DateTimePicker_Data1"_s);
    m_secondDate = new ui::TypedDateEdit(now.date());
    m_secondDate->setObjectName(u"DateTimePicker_Data2"_s);
    for (QDateEdit* picker : {m_firstDate, m_secondDate}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(fullYearDateFormat());
        // Dates before the year 100 can't be picked.
        picker->setMinimumDate(QDate(100, 1, 1));
    }
    m_firstTime = new QTimeEdit(now.time());
    m_firstTime->setObjectName(u"DateTimePicker_Ora1"_s);
    m_secondTime = new QTimeEdit(now.time());
    m_secondTime->setObjectName(u"DateTimePicker_Ora2"_s);
    for (QTimeEdit* picker : {m_firstTime, m_secondTime})
        picker->setDisplayFormat(u"HH:mm:ss"_s);
    for (QWidget* picker :
         std::initializer_list<QWidget*>{m_firstDate, m_secondDate, m_firstTime, m_secondTime}) {
        setBackground(picker, Qt::white);
        // The dialog filters the pickers' focus events so it can recolour them.
        picker->installEventFilter(this);
    }

    m_days = resultLabel(u"Label_Giorni"_s);
    m_years = resultLabel(u"Label_Anni"_s);
    m_hours = resultLabel(u"Label_Ore"_s);
    m_minutes = resultLabel(u"Label_Minuti"_s);
    m_seconds = resultLabel(u"Label_Secondi"_s);
    m_milliseconds = resultLabel(u"Label_Millisecondi"_s);
    // Every result box as high as the pickers beside the first ones.
    for (QLabel* result : {m_days, m_years, m_hours, m_minutes, m_seconds, m_milliseconds})
        result->setFixedHeight(m_firstTime->sizeHint().height());

    auto* calculateDates = pushButton(u"Button_Calcola_Date"_s, u"Calculate!"_s);
    auto* dates = durationBox(u"  Duration between 2 dates  "_s, u"GroupBox_Date"_s,
                              {{u"First date:"_s, m_firstDate}, {u"Second date:"_s, m_secondDate}},
                              {{u"Day count:"_s, m_days}, {u"Year count:"_s, m_years}},
                              calculateDates);
    auto* calculateTimes = pushButton(u"Button_Calcola_Ore"_s, u"Calculate!"_s);
    auto* times = durationBox(u"  Duration between 2 times  "_s, u"GroupBox_Time"_s,
                              {{u"First time:"_s, m_firstTime}, {u"Second time:"_s, m_secondTime}},
                              {{u"Hour count:"_s, m_hours},
                               {u"Minute count:"_s, m_minutes},
                               {u"Second count:"_s, m_seconds},
                               {u"Millisecond count:"_s, m_milliseconds}},
                              calculateTimes);

    auto* help = pushButton(u"SpeedButton_Help"_s, u"?"_s);
    help->setToolTip(u"Hint"_s);
    auto* close = pushButton(u"Button_Close"_s, u"Close"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* body = new QVBoxLayout;
    body->addWidget(dates);
    body->addWidget(times);
    body->addLayout(buttons);
    ui::frameDialog(this, caption(), setup.frameColor, body);
    // The title bar is looked up after frameDialog(), which builds it; if none is found, the title
    // keeps its palette.
    if (auto* titleBar = findChild<ui::DialogTitleBar*>()) {
        QPalette palette = titleBar->palette();
        palette.setColor(QPalette::WindowText, setup.titleTextColor);
        titleBar->setPalette(palette);
    }

    // Fonts are scaled before fitToContents() at the end, so the size is taken from the scaled
    // fonts.
    ui::scaleFont(this, setup.scalePercent);
    // Tab runs through the date group, then the time group, then Help and Close.
    ui::chainTabOrder(
        {m_firstDate, m_secondDate, calculateDates, m_firstTime, m_secondTime, calculateTimes, help, close});

    connect(calculateDates, &QPushButton::clicked, this, &TimeCalculatorDialog::calculateDates);
    connect(calculateTimes, &QPushButton::clicked, this, &TimeCalculatorDialog::calculateTimes);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] {
        platform::MessageBox::information(
            this,
            u"In this module you can get the calculation of the time elapsed between 2 dates or times."_s);
    });
    ui::fitToContents(this);
}

void TimeCalculatorDialog::calculateDates()
{
    // Both counts are shown as plain decimal numbers.
    const DateDistance distance = dateDistance(m_firstDate->date(), m_secondDate->date());
    m_days->setText(QString::number(distance.days));
    m_years->setText(QString::number(distance.years));
}

void TimeCalculatorDialog::calculateTimes()
{
    const TimeDistance distance = timeDistance(m_firstTime->time(), m_secondTime->time());
    m_hours->setText(QString::number(distance.hours));
    m_minutes->setText(QString::number(distance.minutes));
    m_seconds->setText(QString::number(distance.seconds));
    m_milliseconds->setText(QString::number(distance.milliseconds));
}

void TimeCalculatorDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter close the dialog rather than calculate, so the Calculate buttons need a
        // click or Space.
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TimeCalculatorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* field = qobject_cast<QWidget*>(watched))
            setBackground(field, event->type() == QEvent::FocusIn ? m_setup.focusColor : QColor(Qt::white));
    }
    return QDialog::eventFilter(watched, event);
}

TimeCalculatorDialog* openTimeCalculator(QWidget* parent, const TimeCalculatorSetup& setup)
{
    auto* dialog = new TimeCalculatorDialog(setup, parent);
    // The dialog is deleted on close, so the returned pointer is only good until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal and returns at once.
    dialog->open();
    return dialog;
}

} // namespace brivane::sky::widgets
