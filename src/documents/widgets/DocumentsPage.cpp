/*
 * Builds the tabbed options of the five documents and reads them back when the controller asks.
 * Each tab is made by page from a list of option widgets and a help text, with a Produce button
 * that emits produceRequested with the document number. The option readers find each check box
 * again by its object name through ticked, so the names used when building and when reading must
 * match. The two date pickers are kept as members, and the end picker pulls the start back.
 */
#include "documents/widgets/DocumentsPage.h"

#include "platform/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "ui/TypedDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::documents::widgets {

namespace {
// These names serve both as check box labels and as parts of their object names; weeklyOptions
// builds the same names from this array.
const char* const kWeekDays[7] = {"Mon", "Teu", "Wed", "Thu", "Fri", "Sat", "Sun"};
}

DocumentsPage::DocumentsPage(QWidget* parent) : QTabWidget(parent)
{
    setObjectName(u"PageControlDocuments"_s);
    const QDate today = platform::Clock::instance().today();
    // Both pickers start at today.
    m_start = new ui::TypedDateEdit(today);
    m_start->setObjectName(u"DateTimePickerPartenza"_s);
    m_end = new ui::TypedDateEdit(today);
    m_end->setObjectName(u"DateTimePickerArrivo"_s);
    for (QDateEdit* picker : {m_start, m_end}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(u"dd/MM/yyyy"_s);
    }
    // An end before the start takes the start with it.
    connect(m_end, &QDateEdit::dateChanged, this, [this](const QDate& end) {
        // Only changes of the end are watched; moving the start past the end changes neither
        // picker.
        if (end < m_start->date())
            m_start->setDate(end);
    });
    auto* dates = new QWidget;
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->setContentsMargins(0, 0, 0, 0);
    dateRow->addWidget(new QLabel(u"Produce plan from this date..."_s));
    dateRow->addWidget(m_start);
    dateRow->addWidget(new QLabel(u"... to this date"_s));
    dateRow->addWidget(m_end);
    dateRow->addStretch();
    // The four kind boxes start ticked, so every kind is in the plan until one is cleared.
    addTab(page(DailyPlan,
                {dates, box(u"CheckBox_DocFree"_s, u"Free"_s),
                 box(u"CheckBox_DocNote"_s, u"Note"_s),
                 box(u"CheckBox_DocSuspend"_s, u"Suspend"_s),
                 box(u"CheckBox_DocChecked"_s, u"Checked"_s),
                 box(u"CheckBox_DocO"_s, u"O"_s, true),
                 box(u"CheckBox_DocY"_s, u"Y"_s, true),
                 box(u"CheckBox_DocM"_s, u"M"_s, true),
                 box(u"CheckBox_DocW"_s, u"W"_s, true)},
                QString()),
           u"Tasks"_s);

    m_section = new QComboBox;
    m_section->setObjectName(u"ComboBox_GAMS"_s);
    // The combo index is the section number that flagOfSection and listSectionNames use.
    m_section->addItems(listSectionNames());
    addTab(page(List,
                {m_section, box(u"CheckBox_ListChecked"_s, u"Checked"_s),
                 box(u"CheckBox_ListNote"_s, u"Note"_s),
                 box(u"CheckBox_ListSuspend"_s, u"Suspend"_s)},
                u"The document will list the tasks that are visible at this time in the section chosen."_s),
           u"O Y M W"_s);

    QList<QWidget*> week;
    for (int i = 0; i < 7; ++i)
        week << box(u"CheckBox_Week"_s + QLatin1String(kWeekDays[i]),
                    QLatin1String(kWeekDays[i]), i < 6);
    week << box(u"CheckBox_WeekNote"_s, u"Note"_s);
    addTab(page(Week, week,
                u"The document will list only the tasks in the the week that contains the selected day "
                    "in the today section."_s),
           u"Week"_s);

    QList<QWidget*> fields;
    for (const char* field :
         {"Company", "Phone", "Mobile", "E-mail", "Fax", "Address", "Group", "Note", "Skype", "Web"})
        fields << box(u"CheckBox_Contact"_s +
                          QString::fromLatin1(field).remove(QLatin1Char('-')),
                      QLatin1String(field));
    addTab(page(Contacts, fields,
                u"The document will list the contact that are visible at this time in the contacts tab."_s),
           u"Contacts"_s);

    addTab(
        page(ToDo,
             {box(u"CheckBox_ToDoChecked"_s, u"Checked"_s),
              box(u"CheckBox_ToDoNote"_s, u"Note"_s),
              box(u"CheckBox_ToDoPriority"_s, u"Priority"_s),
              box(u"CheckBox_ToDoPercentage"_s, u"Percentage"_s)},
             u"The document will list the tasks that are visible at this time in the list."_s),
        u"To Do"_s);
}

QCheckBox* DocumentsPage::box(const QString& objectName, const QString& text, bool checked)
{
    auto* check = new QCheckBox(text);
    check->setObjectName(objectName);
    check->setChecked(checked);
    return check;
}

bool DocumentsPage::ticked(const QString& objectName) const
{
    const auto* check = findChild<QCheckBox*>(objectName);
    // A name with no check box reads as false.
    return check && check->isChecked();
}

QWidget* DocumentsPage::page(int document, const QList<QWidget*>& options, const QString& help)
{
    // Indexed by the document number, so the order must follow the values of the document
    // enumerators.
    static const char* const names[] = {"SpeedButton_ProduceTasks", "SpeedButton_ProduceList",
                                        "SpeedButton_ProduceWeek", "SpeedButton_ProduceContacts",
                                        "SpeedButton_ProduceToDo"};
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    auto* grid = new QGridLayout;
    int slot = 0;
    for (QWidget* option : options) {
        // A wide control (the dates) takes a row of its own.
        if (!qobject_cast<QCheckBox*>(option)) {
            grid->addWidget(option, slot / 5, 0, 1, 5);
            slot += 5 - slot % 5;
            continue;
        }
        grid->addWidget(option, slot / 5, slot % 5);
        ++slot;
    }
    layout->addLayout(grid);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    auto* produce = new QToolButton;
    produce->setObjectName(QLatin1String(names[document]));
    produce->setText(u"Produce document"_s);
    produce->setToolTip(u"Generate the document and asks where to save"_s);
    produce->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The page only emits the number; attachPage connects it to the controller.
    connect(produce, &QToolButton::clicked, this, [this, document] { Q_EMIT produceRequested(document); });
    buttons->addWidget(produce);
    buttons->addStretch();
    // With no help text, as on the Tasks tab, no "?" button is added.
    if (!help.isEmpty()) {
        auto* hint = new QToolButton;
        hint->setObjectName(QLatin1String(names[document]) + u"Help"_s);
        hint->setText(u"?"_s);
        hint->setToolTip(u"Hint"_s);
        connect(hint, &QToolButton::clicked, this,
                [this, help] { platform::MessageBox::information(this, help); });
        buttons->addWidget(hint);
    }
    layout->addLayout(buttons);
    return widget;
}

DailyPlanOptions DocumentsPage::dailyPlanOptions() const
{
    DailyPlanOptions options;
    options.start = m_start->date();
    options.end = m_end->date();
    options.freeDays = ticked(u"CheckBox_DocFree"_s);
    options.notes = ticked(u"CheckBox_DocNote"_s);
    options.suspended = ticked(u"CheckBox_DocSuspend"_s);
    options.checked = ticked(u"CheckBox_DocChecked"_s);
    // kinds holds the ticked letters in O, Y, M, W order, and buildDailyPlan compares each row's
    // kind with them.
    options.kinds.clear();
    for (const QString& kind :
         {u"O"_s, u"Y"_s, u"M"_s, u"W"_s})
        if (ticked(u"CheckBox_Doc"_s + kind))
            options.kinds += kind;
    return options;
}

void DocumentsPage::setPlanDates(const QDate& start, const QDate& end)
{
    // The start is set first, then the end; an end before the new start pulls the start back to
    // it.
    m_start->setDate(start);
    m_end->setDate(end);
}

int DocumentsPage::listSection() const
{
    // Returns -1 when the combo has no current item.
    return m_section->currentIndex();
}

ListOptions DocumentsPage::listOptions() const
{
    // Initialised by position, so the order of the ticks must follow the ListOptions members.
    return {ticked(u"CheckBox_ListChecked"_s), ticked(u"CheckBox_ListNote"_s),
            ticked(u"CheckBox_ListSuspend"_s)};
}

WeeklyOptions DocumentsPage::weeklyOptions() const
{
    WeeklyOptions options;
    for (int i = 0; i < 7; ++i)
        options.days[i] = ticked(u"CheckBox_Week"_s + QLatin1String(kWeekDays[i]));
    options.notes = ticked(u"CheckBox_WeekNote"_s);
    return options;
}

ContactFields DocumentsPage::contactFields() const
{
    auto on = [this](const char* field) {
        return ticked(u"CheckBox_Contact"_s + QLatin1String(field));
    };
    ContactFields fields;
    fields.company = on("Company");
    fields.phone = on("Phone");
    fields.mobile = on("Mobile");
    // "Email" without the dash matches the object name built in the constructor.
    fields.email = on("Email");
    fields.fax = on("Fax");
    fields.address = on("Address");
    fields.group = on("Group");
    fields.note = on("Note");
    fields.skype = on("Skype");
    fields.web = on("Web");
    return fields;
}

ToDoOptions DocumentsPage::toDoOptions() const
{
    return {ticked(u"CheckBox_ToDoChecked"_s), ticked(u"CheckBox_ToDoNote"_s),
            ticked(u"CheckBox_ToDoPriority"_s),
            ticked(u"CheckBox_ToDoPercentage"_s)};
}

} // namespace brivane::documents::widgets
