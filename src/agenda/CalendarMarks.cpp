/*
 * Works out which days of one month have tasks of each kind, and which colours the calendar marks
 * use. markMonth runs the one statement from markingStatement for each day of the month. That
 * statement has one EXISTS column per kind letter, built from the clauses markingClauses picks.
 * Each true column is recorded in a MonthMarks, which keeps a lit flag and a mark text per day.
 * The colour helpers turn section colour texts into highlight and per-kind colours, and fall back
 * to built-in values.
 */
#include "agenda/CalendarMarks.h"

#include "agenda/ErrorReport.h"
#include "platform/ColorText.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

// The section used when no single kind is highlighted. The kind sections are 0 to 3 (the choice
// minus one).
constexpr int kTodaySection = 4;
// Each day's text starts as this placeholder. addTask overwrites the character at the index of the
// kind's letter in kKindLetters.
const auto kUnmarked = u"XXXX"_s;

} // namespace

QStringList highlightEntries()
{
    return {u"All"_s, u"One Shot"_s, u"Yearly"_s, u"Monthly"_s, u"Weekly"_s};
}

QStringList excludeEntries()
{
    return {u"None"_s, u"One Shot"_s, u"Yearly"_s, u"Monthly"_s, u"Weekly"_s};
}

// The choices after Any index kKindLetters in order (value minus one), so their order must follow
// the letters.
QString choiceFlag(KindChoice choice)
{
    if (choice == KindChoice::Any)
        return {};
    return MonthMarks::kKindLetters.at(int(choice) - 1);
}

// An exclusion takes precedence over a highlight. Excluding "O" also removes EveryDay, because
// clausesOfKind("O") holds both.
DayClauses markingClauses(const MarkingOptions& options)
{
    if (options.excluding())
        return AllDayClauses & ~clausesOfKind(choiceFlag(options.exclude));
    if (options.highlight == KindChoice::Any)
        return AllDayClauses;
    return clausesOfKind(choiceFlag(options.highlight));
}

// Both lists have one entry per day of the month, so day() - 1 indexes them. An invalid date gives
// an invalid first day, and covers() is then always false.
MonthMarks::MonthMarks(const QDate& anyDay)
    : m_firstDay(anyDay.year(), anyDay.month(), 1), m_lit(anyDay.daysInMonth(), false),
      m_texts(anyDay.daysInMonth(), kUnmarked)
{
}

bool MonthMarks::covers(const QDate& day) const
{
    return m_firstDay.isValid() && day.isValid() && day.year() == m_firstDay.year() &&
           day.month() == m_firstDay.month();
}

bool MonthMarks::isLit(const QDate& day) const
{
    return covers(day) && m_lit.at(day.day() - 1);
}

QString MonthMarks::markText(const QDate& day) const
{
    return covers(day) ? m_texts.at(day.day() - 1) : kUnmarked;
}

// An unknown letter gives false; otherwise the result compares the day's text at that letter's
// position.
bool MonthMarks::hasKind(const QDate& day, QChar flag) const
{
    const qsizetype place = kKindLetters.indexOf(flag);
    return place >= 0 && markText(day).at(place) == flag;
}

QList<QDate> MonthMarks::litDays() const
{
    QList<QDate> days;
    for (int index = 0; index < m_lit.size(); ++index) {
        if (m_lit.at(index))
            days << m_firstDay.addDays(index);
    }
    return days;
}

// The day is lit even when the flag is not a single kind letter. Such a day lights without a kind
// mark.
void MonthMarks::addTask(const QDate& day, const QString& flag)
{
    if (!covers(day))
        return;
    const int index = day.day() - 1;
    m_lit[index] = true;
    const qsizetype place = flag.size() == 1 ? kKindLetters.indexOf(flag.at(0)) : -1;
    if (place >= 0)
        m_texts[index][place] = flag.at(0);
}

// The statement has one column per kind letter. Each column keeps only the chosen clauses of that
// kind. An excluded kind therefore gets no clauses, which gives "1 = 0", so its column is always
// false.
QString markingStatement(const MarkingOptions& options)
{
    const DayClauses clauses = markingClauses(options);
    const auto exists = [&options](DayClauses some) -> QString {
        return u"EXISTS("_s + calendarStatement(some, options.showSuspended) + u")"_s;
    };
    QStringList answers;
    for (const QChar letter : MonthMarks::kKindLetters)
        answers << exists(clauses & clausesOfKind(letter));
    return u"SELECT "_s + answers.join(u",\n"_s);
}

std::optional<MonthMarks> markMonth(const QSqlDatabase& db, const QDate& viewedDate,
                                    const MarkingOptions& options, QString* error, const QLocale& locale)
{
    if (!viewedDate.isValid()) {
        reportError(error, u"No date to mark"_s);
        return std::nullopt;
    }
    MonthMarks marks(viewedDate);
    const QString statement = markingStatement(options);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A day whose query returns no row is left unmarked.
    for (QDate day = marks.firstDay(); marks.covers(day); day = day.addDays(1)) {
        // The same text every day: selectDay prepares it once and only binds.
        if (!selectDay(query, statement, day, error, locale))
            return std::nullopt;
        if (!query.next())
            continue;
        // The column order is the kKindLetters order, so the column index is also the letter
        // index.
        for (int kind = 0; kind < MonthMarks::kKindLetters.size(); ++kind) {
            if (query.value(kind).toBool())
                marks.addTask(day, MonthMarks::kKindLetters.at(kind));
        }
    }
    return marks;
}

QDate lastDayOfPreviousMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1).addDays(-1);
}

QDate firstDayOfNextMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), 1).addMonths(1);
}

int highlightSection(const MarkingOptions& options)
{
    if (options.excluding() || options.highlight == KindChoice::Any)
        return kTodaySection;
    return int(options.highlight) - 1;
}

// A missing, unparsable or black colour becomes mid grey, and white becomes yellow.
QColor lightColor(const QString& sectionColorText)
{
    const QColor color = platform::colorFromText(sectionColorText);
    if (!color.isValid() || color == QColor(Qt::black))
        return QColor(0x80, 0x80, 0x80);
    if (color == QColor(Qt::white))
        return QColor(Qt::yellow);
    return color;
}

QColor highlightColor(const QStringList& sectionColors, const MarkingOptions& options)
{
    return lightColor(sectionColors.value(highlightSection(options)));
}

// When sectionColors is shorter than the built-in list, value() gives an empty text for the
// missing sections. Those sections are then read with the built-in colour as the fallback.
QList<QColor> kindColors(const QStringList& sectionColors, bool builtIn)
{
    if (builtIn)
        return builtInKindColors();
    const QList<QColor> fallback = builtInKindColors();
    QList<QColor> colors;
    for (int kind = 0; kind < fallback.size(); ++kind)
        colors << platform::colorFromText(sectionColors.value(kind), fallback.at(kind));
    return colors;
}

// The default colour of each of the four kind sections. kindColors also uses this list as its
// fallback.
QList<QColor> builtInKindColors()
{
    return {
        platform::colorFromText(u"$00A6A6D2"_s),
        platform::colorFromText(u"$00A7E3F5"_s),
        platform::colorFromText(u"$0058A554"_s),
        platform::colorFromText(u"$00BC8F07"_s),
    };
}

} // namespace brivane::agenda
