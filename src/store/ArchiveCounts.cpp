/*
 * Maps a one-letter section code to a count query and a caption. 'O', 'Y', 'M' and 'W' count rows
 * of BRarc66 by their flag, while 'C', 'N', 'L' and 'D' each count a whole table. total() runs the
 * count and gives -1 for an unknown code or a failed query; the other two methods only format
 * numbers.
 */
#include "store/ArchiveCounts.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::store {

QString ArchiveCounts::countStatement(QChar section)
{
    switch (section.unicode()) {
    case 'O': return u"SELECT count(*) FROM BRarc66 WHERE flag = 'O'"_s;
    case 'Y': return u"SELECT count(*) FROM BRarc66 WHERE flag = 'Y'"_s;
    case 'M': return u"SELECT count(*) FROM BRarc66 WHERE flag = 'M'"_s;
    case 'W': return u"SELECT count(*) FROM BRarc66 WHERE flag = 'W'"_s;
    case 'C': return u"SELECT count(*) FROM BRcon63"_s;
    case 'N': return u"SELECT count(*) FROM BRnot80"_s;
    case 'L': return u"SELECT count(*) FROM BRtod63"_s;
    case 'D': return u"SELECT count(*) FROM BRshot80"_s;
    // An unknown code gives an empty text, which total() takes as its signal to return -1 without
    // touching the database.
    default: return QString();
    }
}

int ArchiveCounts::total(const QSqlDatabase& db, QChar section)
{
    const QString statement = countStatement(section);
    if (statement.isEmpty())
        return -1;
    QSqlQuery query(db);
    // A query that yields no row is treated like one that failed, so -1 never stands for a real
    // count.
    if (!query.exec(statement) || !query.next())
        return -1;
    return query.value(0).toInt();
}

QString ArchiveCounts::counterCaption(int listed, int total)
{
    // Example: 12 listed of 12 gives "12   ", and 5 of 12 gives "5 / 12   ".
    if (listed == total)
        return QString::number(listed) + u"   "_s;
    return QString::number(listed) + u" / "_s + QString::number(total) + u"   "_s;
}

QString ArchiveCounts::summaryText(QChar section, int total)
{
    const char* label = nullptr;
    switch (section.unicode()) {
    case 'O': label = "One Shot: "; break;
    case 'Y': label = "Yearly: "; break;
    case 'M': label = "Monthly: "; break;
    case 'W': label = "Weekly: "; break;
    case 'C': label = "Contacts: "; break;
    case 'N': label = "Note: "; break;
    case 'L': label = "To-Do: "; break;
    case 'D': label = "Repository: "; break;
    default: return QString();
    }
    return QLatin1String(label) + QString::number(total);
}

} // namespace brivane::store
