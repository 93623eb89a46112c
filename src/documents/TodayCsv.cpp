/*
 * Writes the viewed day's Today rows as a CSV file and proposes a file name built from that day.
 * Each field is quoted only when it needs it.
 */
#include "documents/TodayCsv.h"

#include "agenda/DateFormat.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::documents {

QString todayCsvFileName(const QDate& viewed)
{
    return u"Daily plan -"_s + agenda::formatDate(viewed, u" dddd d mmmm yyyy"_s) +
           u".csv"_s;
}

QString todayCsvFilter()
{
    return u"Comma Separated Value (*.csv)"_s;
}

QString csvField(const QString& text)
{
    QString field = text;
    // Line breaks become spaces first, so every task stays on one CSV line.
    field.replace(QLatin1Char('\r'), QLatin1Char(' '));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')))
        return field;
    // Quotes are doubled and the field is wrapped: say "a" b becomes "say ""a"" b".
    field.replace(u"\""_s, u"\"\""_s);
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QByteArray todayCsv(const QList<QSqlRecord>& tasks)
{
    // The output starts with the UTF-8 byte order mark before the header, and each row ends with
    // CR LF.
    QByteArray out = "\xEF\xBB\xBF"
                     "FROM,TO,DESCRIPTION,NOTE\r\n";
    for (const QSqlRecord& task : tasks) {
        const QString line = csvField(task.value(u"orario"_s).toString()) + QLatin1Char(',') +
                             csvField(task.value(u"orario2"_s).toString()) + QLatin1Char(',') +
                             csvField(task.value(u"id"_s).toString()) + QLatin1Char(',') +
                             csvField(task.value(u"note"_s).toString());
        out += line.toUtf8() + "\r\n";
    }
    return out;
}

} // namespace brivane::documents
