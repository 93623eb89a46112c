/*
 * Holds the statement texts that build an archive: a CREATE TABLE text for each table, written
 * with SQLite type words, the indexes for tasks, contacts and exchange links, the identity insert,
 * and lists of group names. inTypesOf rewrites the column types of a CREATE TABLE text for another
 * Dialect, so each table is written once and adapted to each engine. BRarc66 and BRshot80 are
 * built from one shared layout.
 */
#include "store/TableDefinitions.h"

#include "store/Dialect.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace brivane::store::tables {

namespace {

QString join(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

// BRarc66 and BRshot80 share their nineteen columns, key included, so that a
// deposit copies rows one to one.
QString createTaskLayout(const QString& table)
{
    return join({
        u"CREATE TABLE "_s + table,
        u"("_s,
        u"codimp      INTEGER PRIMARY KEY AUTOINCREMENT,"_s,
        u"id          TEXT,"_s,
        u"note        TEXT,"_s,
        u"dayofweek   TEXT,"_s,
        u"dayindex    REAL,"_s,
        u"dayofmonth  TEXT,"_s,
        u"datefull    TEXT,"_s,
        u"data        TEXT,"_s,
        u"orario      TEXT,"_s,
        u"orario2     TEXT,"_s,
        u"flag        TEXT,"_s,
        u"ricerca     TEXT,"_s,
        u"allegato    TEXT,"_s,
        u"fatto       TEXT,"_s,
        u"flagfatto   TEXT,"_s,
        u"anticipa    TEXT,"_s,
        u"sospeso     TEXT,"_s,
        u"flagscad    TEXT,"_s,
        u"scadenza    TEXT"_s,
        u")"_s,
    });
}

} // namespace

// This and the other plain CREATE TABLE texts fail when the table already exists; only
// createExchangeLinks adds IF NOT EXISTS.
QString createGroups()
{
    return join({
        u"CREATE TABLE BRcat80"_s,
        u"("_s,
        u"codcat      INTEGER PRIMARY KEY AUTOINCREMENT,"_s,
        u"id          TEXT,"_s,
        u"sezione     TEXT"_s,
        u")"_s,
    });
}

QString createNotes()
{
    return join({
        u"CREATE TABLE BRnot80"_s,
        u"("_s,
        u"codnot      INTEGER PRIMARY KEY AUTOINCREMENT,"_s,
        u"id          TEXT,"_s,
        u"note        TEXT"_s,
        u")"_s,
    });
}

QString createToDo()
{
    return join({
        u"CREATE TABLE BRtod63"_s,
        u"("_s,
        u"codtod      INTEGER PRIMARY KEY AUTOINCREMENT,"_s,
        u"id          TEXT,"_s,
        u"note        TEXT,"_s,
        u"priority    REAL,"_s,
        u"flag        TEXT,"_s,
        u"percento    REAL,"_s,
        u"allegato    TEXT,"_s,
        u"ricerca     TEXT"_s,
        u")"_s,
    });
}

// BRarc66 and BRshot80 differ only in name.
QString createTasks()
{
    return createTaskLayout(u"BRarc66"_s);
}

QString createRepository()
{
    return createTaskLayout(u"BRshot80"_s);
}

QString createContacts()
{
    return join({
        u"CREATE TABLE BRcon63"_s,
        u"("_s,
        u"codcon      INTEGER PRIMARY KEY AUTOINCREMENT,"_s,
        u"ragsoc      TEXT,"_s,
        u"indirizzo   TEXT,"_s,
        u"tel         TEXT,"_s,
        u"email       TEXT,"_s,
        u"note        TEXT,"_s,
        u"fax         TEXT,"_s,
        u"gruppo      TEXT,"_s,
        u"site        TEXT,"_s,
        u"company     TEXT,"_s,
        u"mobile      TEXT,"_s,
        u"allegato    TEXT,"_s,
        u"allegato2   TEXT,"_s,
        u"allegato3   TEXT,"_s,
        u"foto        TEXT,"_s,
        u"skype       TEXT"_s,
        u")"_s,
    });
}

// Thirty-one columns and no key column. Later settings such as futuro_flag, the tab flags and
// desknotify are not among them.
QString createSettings()
{
    return join({
        u"CREATE TABLE BRset63"_s,
        u"("_s,
        u"autostart      TEXT,"_s,
        u"minimized      TEXT,"_s,
        u"soundon        TEXT,"_s,
        u"wavesound      TEXT,"_s,
        u"breakline      TEXT,"_s,
        u"formatbar      TEXT,"_s,
        u"fontname       TEXT,"_s,
        u"fontcolor      TEXT,"_s,
        u"fontsize       INTEGER,"_s,
        u"backcolor      TEXT,"_s,
        u"timecheck      TEXT,"_s,
        u"shotcolor      TEXT,"_s,
        u"yearcolor      TEXT,"_s,
        u"monthcolor     TEXT,"_s,
        u"weekcolor      TEXT,"_s,
        u"todaycolor     TEXT,"_s,
        u"contactcolor   TEXT,"_s,
        u"notescolor     TEXT,"_s,
        u"todocolor      TEXT,"_s,
        u"usercolor      TEXT,"_s,
        u"DataShot       TEXT,"_s,
        u"DataYear       TEXT,"_s,
        u"DataShotIndex  INTEGER,"_s,
        u"DataYearIndex  INTEGER,"_s,
        u"WinWidth       INTEGER,"_s,
        u"WinHeight      INTEGER,"_s,
        u"WinStato       TEXT,"_s,
        u"psw            TEXT,"_s,
        u"blocco         TEXT,"_s,
        u"showcale       TEXT,"_s,
        u"startab        TEXT"_s,
        u")"_s,
    });
}

QStringList createTaskIndexes()
{
    // One index per clause of the day-selection queries, so SQLite answers
    // their OR of clauses as a union of index look-ups instead of a scan.
    return {
        u"CREATE INDEX IF NOT EXISTS BRarc66_flag_datefull ON BRarc66 (flag, datefull)"_s,
        u"CREATE INDEX IF NOT EXISTS BRarc66_span ON BRarc66 (flag, flagscad, scadenza, datefull)"_s,
        u"CREATE INDEX IF NOT EXISTS BRarc66_flag_dayofmonth ON BRarc66 (flag, dayofmonth, datefull)"_s,
        u"CREATE INDEX IF NOT EXISTS BRarc66_flag_dayofweek ON BRarc66 (flag, dayofweek, datefull)"_s,
        u"CREATE INDEX IF NOT EXISTS BRarc66_flag_data ON BRarc66 (flag, data, datefull)"_s,
        u"CREATE INDEX IF NOT EXISTS BRarc66_dayofweek_datefull ON BRarc66 (dayofweek, datefull)"_s,
        // The lists of the four kinds: their order and their description
        // search come from these alone, so a keystroke counts the matches
        // without reading the table and a page reads only its own rows.
        u"CREATE INDEX IF NOT EXISTS BRarc66_list_O ON BRarc66 (flag, datefull, orario, orario2, id)"_s,
        u"CREATE INDEX IF NOT EXISTS BRarc66_list_Y ON BRarc66 (flag, data, orario, orario2, id, datefull)"_s,
        u"CREATE INDEX IF NOT EXISTS BRarc66_list_M ON BRarc66 (flag, dayofmonth, orario, orario2, id)"_s,
        u"CREATE INDEX IF NOT EXISTS BRarc66_list_W ON BRarc66 (flag, dayindex, dayofweek, orario, orario2, id)"_s,
        // A note search counts its matches from this one, without reading
        // the rows of the kind one by one.
        u"CREATE INDEX IF NOT EXISTS BRarc66_flag_note ON BRarc66 (flag, note)"_s,
    };
}

QStringList createContactIndexes()
{
    // The alphabetical order of the contact list without sorting.
    return {u"CREATE INDEX IF NOT EXISTS BRcon63_byname ON BRcon63 (ragsoc, company, gruppo)"_s};
}

// Names an index on BRarc66 that createTaskIndexes does not build.
QStringList formerIndexNames()
{
    return {u"BRarc66_flag_scadenza"_s};
}

// Unlike the other tables, this one is created only when absent, so the statement can run on an
// archive that already has it.
QString createExchangeLinks()
{
    return join({
        u"CREATE TABLE IF NOT EXISTS BRlink26"_s,
        u"("_s,
        u"codlink     INTEGER PRIMARY KEY AUTOINCREMENT,"_s,
        u"uid         TEXT,"_s,
        u"parte       TEXT,"_s,
        u"sezione     TEXT,"_s,
        u"codice      INTEGER"_s,
        u")"_s,
    });
}

// The first index serves look-ups by section, then uid, then parte; the second serves look-ups by
// section and codice.
QStringList createExchangeLinkIndexes()
{
    return {u"CREATE INDEX IF NOT EXISTS BRlink26_uid ON BRlink26 (sezione, uid, parte)"_s,
            u"CREATE INDEX IF NOT EXISTS BRlink26_codice ON BRlink26 (sezione, codice)"_s};
}

// Adds the identity row (sezione 'I', codice 0, empty parte, uid bound from :uid) only when no 'I'
// row exists, so running it again leaves the table unchanged.
QString insertArchiveIdentity()
{
    return join({
        u"INSERT INTO BRlink26 (uid, parte, sezione, codice)"_s,
        u"SELECT :uid, '', 'I', 0"_s,
        u"WHERE NOT EXISTS (SELECT 1 FROM BRlink26 WHERE sezione = 'I')"_s,
    });
}

// Finds every line of the form 'name TYPE' or 'name TYPE,' with a multiline match and replaces
// only the type word with dialect.columnType for its kind. All text between matches is copied
// unchanged. For 'id          TEXT,' the name and its padding are kept, TEXT becomes the dialect's
// text type and the comma stays. Lines such as 'CREATE TABLE BRcat80' or '(' do not match and pass
// through, as does any line with a type other than the four listed.
QString inTypesOf(const Dialect& dialect, const QString& statement)
{
    static const QRegularExpression column(
        u"^(\\w+\\s+)(INTEGER PRIMARY KEY AUTOINCREMENT|TEXT|REAL|INTEGER)(,?)$"_s,
        QRegularExpression::MultilineOption);
    QString result;
    qsizetype done = 0;
    for (auto match = column.globalMatch(statement); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        const QString type = line.captured(2);
        const ColumnKind kind = type.startsWith(u"INTEGER PRIMARY"_s) ? ColumnKind::Key
                                : type == u"TEXT"_s                   ? ColumnKind::Text
                                : type == u"REAL"_s                   ? ColumnKind::Real
                                                                      : ColumnKind::Integer;
        // done marks the end of the last replaced type, so the text before each type is copied
        // once and in order.
        result += statement.mid(done, line.capturedStart(2) - done) + dialect.columnType(kind);
        done = line.capturedEnd(2);
    }
    return result + statement.mid(done);
}

// Each seed list begins with a null string ahead of its named groups.
QStringList contactGroupSeeds()
{
    return {QString(),
            u"Business"_s,
            u"Client"_s,
            u"Cool"_s,
            u"Friend"_s,
            u"Gal"_s,
            u"Gump"_s,
            u"Guy"_s,
            u"Hot"_s,
            u"Lover"_s,
            u"NiceAss"_s,
            u"Parent"_s,
            u"Playmate"_s,
            u"PrettyTitties"_s,
            u"Private"_s,
            u"Schoolmate"_s,
            u"Society"_s,
            u"Supplying"_s,
            u"Teacher"_s,
            u"Tunahead"_s};
}

QStringList noteGroupSeeds()
{
    return {QString(),
            u"Dreams"_s,
            u"Favorite"_s,
            u"Health"_s,
            u"Home"_s,
            u"Ideas"_s,
            u"Important"_s,
            u"Personal"_s,
            u"Projects"_s,
            u"Recipes"_s,
            u"Shopping"_s,
            u"Sport"_s,
            u"Stories"_s,
            u"Study"_s,
            u"Work"_s};
}

QStringList toDoGroupSeeds()
{
    return {QString(),
            u"Black"_s,
            u"Cocktails"_s,
            u"Excursion"_s,
            u"Expense"_s,
            u"Gifts"_s,
            u"Shopping"_s,
            u"Wedding"_s};
}

} // namespace brivane::store::tables
