/*
 * A dialog that moves one-shot tasks between in use and deposited for a chosen period, or takes
 * back all deposited ones. openDialog is the entry point: it builds the dialog, sets the period,
 * fills the counters, shows it without blocking and returns it. Each move button calls a
 * Repository built afresh on db(), then afterMove emits moved(), and errorRaised on failure, and
 * re-reads the counters, which also switch the move buttons on or off.
 */
#include "agenda/widgets/RepositoryDialog.h"

#include "agenda/Repository.h"
#include "ui/DialogChrome.h"
#include "platform/widgets/MessageBox.h"
#include "ui/TypedDateEdit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::agenda::widgets {

namespace {

// With autoDefault off, Enter goes only to the button set as default (Close).
QPushButton* pushButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The picker shows day/month/year and opens a popup calendar.
QDateEdit* datePicker(const QString& name)
{
    auto* picker = new ui::TypedDateEdit;
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(u"dd/MM/yyyy"_s);
    picker->setMinimumDate(QDate(1601, 1, 1));
    return picker;
}

} // namespace

// Only the connection name is kept. With WA_DeleteOnClose the dialog deletes itself when closed,
// so the pointer openDialog returns must not be used afterwards.
RepositoryDialog::RepositoryDialog(QSqlDatabase db, const QColor& color, QWidget* parent) : QDialog(parent), m_connection(db.connectionName())
{
    setObjectName(u"TRepositoryForm"_s);
    setWindowTitle(u"One Shot repository"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* text = new QLabel(u"Improve my performance by reducing my workload! Select a time through the 2 "
                                           "calendars below "_s
                            + u"and then click on \"Deposit\" to transfer the one shot tasks in the deposit "_s
                            + u"or click on \"Take\" to turn back the one shot tasks of the period selected "
                                             "again between the commitments that I have to manage."_s);
    text->setObjectName(u"Label_Spiegazione"_s);
    text->setWordWrap(true);

    auto* period = new QGroupBox(u"  Period to be moved  "_s);
    auto* periodLayout = new QGridLayout(period);
    m_from = datePicker(u"DateTimePicker1"_s);
    m_to = datePicker(u"DateTimePicker2"_s);
    periodLayout->addWidget(new QLabel(u"From"_s), 0, 0);
    periodLayout->addWidget(m_from, 0, 1);
    periodLayout->addWidget(new QLabel(u"To"_s), 1, 0);
    periodLayout->addWidget(m_to, 1, 1);

    auto* counters = new QGridLayout;
    m_inUse = new QLabel;
    m_inUse->setObjectName(u"Label_InUso"_s);
    m_deposited = new QLabel;
    m_deposited->setObjectName(u"Label_Depositati"_s);
    m_total = new QLabel;
    m_total->setObjectName(u"Label_Totale"_s);
    counters->addWidget(new QLabel(u"In use"_s), 0, 0);
    counters->addWidget(m_inUse, 0, 1);
    counters->addWidget(new QLabel(u"Deposited"_s), 1, 0);
    counters->addWidget(m_deposited, 1, 1);
    // The total line spans both columns under the two counters.
    counters->addWidget(m_total, 2, 0, 1, 2);

    m_deposit = pushButton(u"Btn_Deposita"_s, u"Deposit"_s);
    m_take = pushButton(u"Btn_Preleva"_s, u"Take"_s);
    m_takeAll = pushButton(u"Btn_Preleva_Tutti"_s, u"Take all"_s);
    auto* close = pushButton(u"Btn_Chiudi"_s, u"Close"_s);
    close->setDefault(true);
    auto* hint = new QToolButton;
    hint->setObjectName(u"SpeedButtonSuggerimento"_s);
    hint->setText(u"?"_s);
    hint->setToolTip(u"Suggerimento"_s);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_deposit);
    buttons->addWidget(m_take);
    buttons->addWidget(m_takeAll);
    buttons->addStretch();
    buttons->addWidget(hint);
    buttons->addWidget(close);

    auto* middle = new QHBoxLayout;
    middle->addWidget(period);
    middle->addLayout(counters);

    auto* layout = new QVBoxLayout;
    layout->addWidget(text);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    ui::frameDialog(this, windowTitle(), color, layout);

    connect(m_deposit, &QPushButton::clicked, this, &RepositoryDialog::deposit);
    connect(m_take, &QPushButton::clicked, this, &RepositoryDialog::take);
    connect(m_takeAll, &QPushButton::clicked, this, &RepositoryDialog::takeAll);
    // Close accepts the dialog, which then deletes itself.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(hint, &QToolButton::clicked, this, [this] {
        platform::MessageBox::information(
            this, u"This module allows to speed up the program by storing some one shot commitments."_s);
    });
}

RepositoryDialog* RepositoryDialog::openDialog(QSqlDatabase db, const QDate& from, const QDate& to, const QDate& today,
                                               int scalePercent, const QColor& color, QWidget* parent)
{
    auto* dialog = new RepositoryDialog(std::move(db), color, parent);
    // Both dates must be valid to be used. Otherwise From is the earliest one-shot date, or today
    // if there is none, and To is today.
    if (from.isValid() && to.isValid()) {
        dialog->m_from->setDate(from);
        dialog->m_to->setDate(to);
    } else {
        const QDate earliest = Repository(dialog->db()).earliestOneShot();
        dialog->m_from->setDate(earliest.isValid() ? earliest : today);
        dialog->m_to->setDate(today);
    }
    // Counters are read before showing, so the buttons start in the right enabled state.
    dialog->refreshCounters();
    ui::scaleFont(dialog, scalePercent);
    ui::fitToContents(dialog);
    // open() returns at once; the caller uses the returned pointer to connect to moved() and
    // errorRaised().
    dialog->open();
    return dialog;
}

void RepositoryDialog::refreshCounters()
{
    Repository::Counts counts;
    QString error;
    // On failure the labels and button states keep their previous values, and the message goes out
    // through errorRaised.
    if (!Repository(db()).counts(counts, &error)) {
        Q_EMIT errorRaised(error);
        return;
    }
    m_inUse->setText(QString::number(counts.inUse));
    m_deposited->setText(QString::number(counts.deposited));
    m_total->setText(u"Totale: "_s + QString::number(counts.total()));
    // Deposit needs tasks in use, and both take buttons need deposited ones. For example, 0 in use
    // and 5 deposited disables Deposit and enables Take and Take all.
    m_deposit->setEnabled(counts.inUse > 0);
    m_take->setEnabled(counts.deposited > 0);
    m_takeAll->setEnabled(counts.deposited > 0);
}

void RepositoryDialog::afterMove(int count, const QString& error)
{
    // A negative count marks a failed move; zero or more counts as success. moved() and the
    // counter refresh follow either way.
    if (count < 0)
        Q_EMIT errorRaised(error);
    Q_EMIT moved();
    refreshCounters();
}

void RepositoryDialog::deposit()
{
    QString error;
    // The period is taken as the two pickers show it when the button is clicked.
    afterMove(Repository(db()).deposit(m_from->date(), m_to->date(), &error), error);
}

void RepositoryDialog::take()
{
    QString error;
    afterMove(Repository(db()).take(m_from->date(), m_to->date(), &error), error);
}

void RepositoryDialog::takeAll()
{
    QString error;
    // Take all ignores the period pickers.
    afterMove(Repository(db()).takeAll(&error), error);
}

} // namespace brivane::agenda::widgets
