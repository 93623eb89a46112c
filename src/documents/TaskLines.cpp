/*
 * Formats the pieces shared by the task documents: times with blanks shown as underscores, notes
 * cut at a zero character, lines joined with blanks, and yes/no columns tested against "Y".
 */
#include "documents/TaskLines.h"

#include "agenda/TimeText.h"

#include <QRegularExpression>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::documents {

QString documentTime(const QString& stored)
{
    if (!agenda::isBlankTime(stored))
        return stored;
    // A five-character blank keeps its character at index 2 as the separator; a blank of any other
    // length uses ':'.
    const QString separator = stored.size() == 5 ? stored.mid(2, 1) : u":"_s;
    return u"__"_s + separator + u"__"_s;
}

QString taskLine(const QSqlRecord& task)
{
    return taskLine(task.value(u"orario"_s).toString(),
                    task.value(u"orario2"_s).toString(),
                    task.value(u"id"_s).toString());
}

QString taskLine(const QString& from, const QString& to, const QString& description)
{
    return documentTime(from) + u" - "_s + documentTime(to) + u"   "_s +
           description;
}

QString taskNote(const QSqlRecord& task)
{
    return taskNote(task.value(u"note"_s).toString());
}

QString taskNote(const QString& note)
{
    // Text after the first zero character is dropped; a note without one is returned whole.
    const qsizetype zero = note.indexOf(QChar(0));
    return zero < 0 ? note : note.left(zero);
}

QString joinedLines(const QString& text)
{
    if (text.isEmpty())
        return text;
    // \r\n is tried first, so a Windows break counts as one break, not two.
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    QString result;
    for (const QString& line : text.split(lineBreak))
        result += line + QLatin1Char(' ');
    return result;
}

bool isYes(const QSqlRecord& record, const QString& column)
{
    return record.value(column).toString() == QLatin1String("Y");
}

} // namespace brivane::documents
