/*
 * Moves the single settings row of BRset63 between the archive and SettingsRecord. load reads the
 * row with SELECT * and fills each field through the text, integer and boolean helpers, which fall
 * back when a column is absent or NULL. Each writer builds an UPDATE or INSERT text and passes it,
 * with a map from names to values, to run, which prepares, binds and executes it on the store's
 * connection. Texts go through nonNull before binding, so an unset string is written as empty
 * text. saveColumn writes one column at a time, and only for a name found in singleColumns.
 */
#include "store/SettingsStore.h"

#include "store/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// The column names saveColumn accepts, twenty-seven in all. The function-local static is built on
// the first call and then shared. A name passes only on an exact, case-sensitive match, so 'ampm'
// is accepted and 'AMPM' is refused.
const QStringList& singleColumns()
{
    static const QStringList columns = {
        u"futuro_flag"_s,       u"futuro_days"_s,    u"scala_index"_s,
        u"ampm"_s,              u"theme_name"_s,     u"hidetips"_s,
        u"solalettura"_s,       u"migrationinfo"_s,  u"gridmode"_s,
        u"mem_group_contact"_s, u"mem_group_note"_s, u"mem_group_list"_s,
        u"TabShotVisible"_s,    u"TabYearVisible"_s, u"TabMonthVisible"_s,
        u"TabWeekVisible"_s,    u"TabTodayVisible"_s,
        u"TabContactsVisible"_s, u"TabNotesVisible"_s, u"TabToDoVisible"_s,
        u"psw"_s,               u"blocco"_s,         u"autostart"_s,
        u"startab"_s,           u"wavesound"_s,      u"centralino"_s,
        u"desknotify"_s,
    };
    return columns;
}

// Looks the column up by name in the row. A column the archive lacks (index -1) and a NULL value
// both give the fallback, which by default is a null QString, not the default SettingsRecord holds
// for that field.
QString text(const QSqlRecord& row, const char* name, const QString& fallback = QString())
{
    const int index = row.indexOf(QLatin1String(name));
    if (index < 0 || row.isNull(index))
        return fallback;
    return row.value(index).toString();
}

// Works like text, except that a value that does not convert to an int also gives the fallback: a
// stored 'abc' yields the fallback, while '12' yields 12.
int integer(const QSqlRecord& row, const char* name, int fallback)
{
    const int index = row.indexOf(QLatin1String(name));
    if (index < 0 || row.isNull(index))
        return fallback;
    bool ok = false;
    const int value = row.value(index).toInt(&ok);
    return ok ? value : fallback;
}

// Booleans are 0/1; older rows or tools may hold 'true'/'false' texts.
bool boolean(const QSqlRecord& row, const char* name, bool fallback)
{
    const int index = row.indexOf(QLatin1String(name));
    if (index < 0 || row.isNull(index))
        return fallback;
    // The text is trimmed and lower-cased first, so ' T ' reads as true. Any other text goes
    // through toInt, so '1' and '2' read as true, while '0', 'yes' and '' read as false because
    // toInt gives 0 for them.
    const QString value = row.value(index).toString().trimmed().toLower();
    if (value == QLatin1String("true") || value == QLatin1String("t"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("f"))
        return false;
    return value.toInt() != 0;
}

// A null QString would bind as SQL NULL; this turns it into an empty text, so the column holds ''
// instead.
QString nonNull(const QString& value)
{
    return value.isNull() ? u""_s : value;
}

} // namespace

// Every writer goes through here. The statement is prepared on m_db, and each map key is bound as
// ':' followed by the key before the statement runs. When prepare or exec fails, the engine's
// error goes through archiveErrorText into error (only when error is given) and the call returns
// false.
bool SettingsStore::run(const QString& statement, const QVariantMap& values, QString* error) const
{
    QSqlQuery query(m_db);
    if (!query.prepare(statement)) {
        if (error)
            *error = store::archiveErrorText(query.lastError());
        return false;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    if (!query.exec()) {
        if (error)
            *error = store::archiveErrorText(query.lastError());
        return false;
    }
    return true;
}

// Only the first row the SELECT returns is read. When the SELECT fails, record is left as it was;
// otherwise it is replaced as a whole by loaded, which starts from the struct defaults.
bool SettingsStore::load(SettingsRecord& record, QString* error) const
{
    QSqlQuery query(m_db);
    if (!query.exec(u"SELECT * FROM BRset63"_s)) {
        if (error)
            *error = store::archiveErrorText(query.lastError());
        return false;
    }
    const bool hasRow = query.next();
    const QSqlRecord row = hasRow ? query.record() : query.record();
    SettingsRecord loaded;
    // columns is rebuilt from the result's field names, so hasColumn answers for this archive. An
    // empty table still yields its column names, with every other field at its default.
    loaded.columns.clear();
    for (int i = 0; i < row.count(); ++i)
        loaded.columns << row.fieldName(i);
    if (!hasRow) {
        record = loaded;
        return true;
    }

    // A text field read without a fallback becomes a null string when its column is missing or
    // NULL, which replaces the struct default. fontsize keeps 8 in that case because its own
    // default is passed as the fallback.
    loaded.autostart = text(row, "autostart");
    loaded.minimized = text(row, "minimized");
    loaded.soundon = text(row, "soundon");
    loaded.wavesound = text(row, "wavesound");
    loaded.breakline = text(row, "breakline");
    loaded.formatbar = text(row, "formatbar");
    loaded.fontname = text(row, "fontname");
    loaded.fontcolor = text(row, "fontcolor");
    loaded.fontsize = integer(row, "fontsize", loaded.fontsize);
    loaded.backcolor = text(row, "backcolor");
    loaded.timecheck = text(row, "timecheck");
    // Colour i of the record comes from the column that sectionColorColumns names at position i,
    // so both lists follow the same tab order.
    const QStringList colorColumns = SettingsRecord::sectionColorColumns();
    for (int i = 0; i < colorColumns.size(); ++i)
        loaded.sectionColors[i] = text(row, colorColumns[i].toLatin1().constData());
    loaded.dataShot = text(row, "DataShot");
    loaded.dataYear = text(row, "DataYear");
    loaded.dataShotIndex = integer(row, "DataShotIndex", 0);
    loaded.dataYearIndex = integer(row, "DataYearIndex", 0);
    loaded.winWidth = integer(row, "WinWidth", SettingsRecord::kMinimumWidth);
    loaded.winHeight = integer(row, "WinHeight", SettingsRecord::kMinimumHeight);
    loaded.winStato = text(row, "WinStato");
    loaded.psw = text(row, "psw");
    loaded.blocco = text(row, "blocco");
    loaded.showcale = text(row, "showcale");
    loaded.startab = text(row, "startab");

    // These columns are outside both the table createSettings builds and insertInitialRow. On a
    // row that lacks them, each field takes the fallback given here, for example futuroDays 5 and
    // every tab visible.
    loaded.futuroFlag = boolean(row, "futuro_flag", false);
    loaded.futuroDays = integer(row, "futuro_days", 5);
    loaded.scalaIndex = integer(row, "scala_index", 0);
    loaded.ampm = boolean(row, "ampm", false);
    loaded.themeName = text(row, "theme_name", u"default"_s);
    static const char* const tabColumns[] = {"TabShotVisible",     "TabYearVisible",  "TabMonthVisible",
                                             "TabWeekVisible",     "TabTodayVisible", "TabContactsVisible",
                                             "TabNotesVisible",    "TabToDoVisible"};
    // tabColumns and tabVisible both hold eight entries in the same tab order; a missing or NULL
    // flag leaves the tab shown.
    for (int i = 0; i < 8; ++i)
        loaded.tabVisible[i] = boolean(row, tabColumns[i], true);
    loaded.centralino = boolean(row, "centralino", false);
    loaded.charset = integer(row, "charset", 0);
    loaded.gridmode = boolean(row, "gridmode", false);
    loaded.hidetips = boolean(row, "hidetips", false);
    loaded.migrationinfo = boolean(row, "migrationinfo", false);
    loaded.solalettura = boolean(row, "solalettura", false);
    loaded.desknotify = boolean(row, "desknotify", true);
    loaded.memGroupContact = text(row, "mem_group_contact");
    loaded.memGroupNote = text(row, "mem_group_note");
    loaded.memGroupList = text(row, "mem_group_list");
    record = loaded;
    return true;
}

// Inserts one row built from a default SettingsRecord, covering only the columns createSettings
// defines. psw is bound as empty text rather than the record's null string. Columns outside this
// list stay NULL, and load falls back to its defaults for them.
bool SettingsStore::insertInitialRow(QString* error) const
{
    const SettingsRecord initial;
    const QString statement = QStringList{
        u"INSERT INTO BRset63"_s,
        u"       ( autostart, minimized, soundon, wavesound, breakline, formatbar, fontname, "
                       "fontcolor, fontsize, backcolor, timecheck,"_s,
        u"         ShotColor, YearColor, MonthColor, WeekColor, TodayColor, ContactColor, "
                       "NotesColor, TodoColor, UserColor, DataShot, DataYear, DataShotIndex, DataYearIndex, "
                       "WinWidth, WinHeight, WinStato, psw, blocco, showcale, startab)"_s,
        u"values (:autostart,:minimized,:soundon, :wavesound, :breakline,:formatbar,:fontname,"
                       ":fontcolor,:fontsize,:backcolor, :timecheck,"_s,
        u"        :ShotColor,:YearColor,:MonthColor,:WeekColor,:TodayColor,:ContactColor,"
                       ":NotesColor,:TodoColor,:UserColor,:DataShot,:DataYear,:DataShotIndex,:DataYearIndex,"
                       ":WinWidth,:WinHeight, :WinStato, :psw, :blocco, :showcale, :startab)"_s,
    }.join(QLatin1Char('\n'));
    QVariantMap values{
        {u"autostart"_s, initial.autostart},   {u"minimized"_s, initial.minimized},
        {u"soundon"_s, initial.soundon},       {u"wavesound"_s, initial.wavesound},
        {u"breakline"_s, initial.breakline},   {u"formatbar"_s, initial.formatbar},
        {u"fontname"_s, initial.fontname},     {u"fontcolor"_s, initial.fontcolor},
        {u"fontsize"_s, initial.fontsize},     {u"backcolor"_s, initial.backcolor},
        {u"timecheck"_s, initial.timecheck},   {u"DataShot"_s, initial.dataShot},
        {u"DataYear"_s, initial.dataYear},     {u"DataShotIndex"_s, initial.dataShotIndex},
        {u"DataYearIndex"_s, initial.dataYearIndex},
        {u"WinWidth"_s, initial.winWidth},     {u"WinHeight"_s, initial.winHeight},
        {u"WinStato"_s, initial.winStato},     {u"psw"_s, u""_s},
        {u"blocco"_s, initial.blocco},         {u"showcale"_s, initial.showcale},
        {u"startab"_s, initial.startab},
    };
    // The nine colour placeholders in the statement (:ShotColor to :UserColor) are bound by the
    // names sectionColorColumns gives, so those names must match them.
    const QStringList colorColumns = SettingsRecord::sectionColorColumns();
    for (int i = 0; i < colorColumns.size(); ++i)
        values.insert(colorColumns[i], initial.sectionColors[i]);
    return run(statement, values, error);
}

// There is no WHERE clause, so every row BRset63 holds is updated. Fonts, colours, window size and
// the later columns are left to their own writers.
QString SettingsStore::fullSaveStatement()
{
    return QStringList{
        u"UPDATE BRset63"_s,
        u"SET autostart = :autostart,"_s,
        u"    minimized = :minimized,"_s,
        u"    soundon   = :soundon,"_s,
        u"    wavesound = :wavesound,"_s,
        u"    breakline = :breakline,"_s,
        u"    formatbar = :formatbar,"_s,
        u"    timecheck = :timecheck,"_s,
        u"    DataShot  = :DataShot,"_s,
        u"    DataYear  = :DataYear,"_s,
        u"    DataShotIndex  = :DataShotIndex,"_s,
        u"    DataYearIndex  = :DataYearIndex,"_s,
        u"    psw       = :psw,"_s,
        u"    blocco    = :blocco,"_s,
        u"    showcale    = :showcale,"_s,
        u"    startab     = :startab"_s,
    }.join(QLatin1Char('\n'));
}

// Each text is bound through nonNull, so an unset field is stored as ''; the two indexes are bound
// as integers.
bool SettingsStore::fullSave(const SettingsRecord& r, QString* error) const
{
    return run(fullSaveStatement(),
               {{u"autostart"_s, nonNull(r.autostart)},
                {u"minimized"_s, nonNull(r.minimized)},
                {u"soundon"_s, nonNull(r.soundon)},
                {u"wavesound"_s, nonNull(r.wavesound)},
                {u"breakline"_s, nonNull(r.breakline)},
                {u"formatbar"_s, nonNull(r.formatbar)},
                {u"timecheck"_s, nonNull(r.timecheck)},
                {u"DataShot"_s, nonNull(r.dataShot)},
                {u"DataYear"_s, nonNull(r.dataYear)},
                {u"DataShotIndex"_s, r.dataShotIndex},
                {u"DataYearIndex"_s, r.dataYearIndex},
                {u"psw"_s, nonNull(r.psw)},
                {u"blocco"_s, nonNull(r.blocco)},
                {u"showcale"_s, nonNull(r.showcale)},
                {u"startab"_s, nonNull(r.startab)}},
               error);
}

// Builds one 'name = :name' line per colour column, with each name padded to 14 characters. The
// first line starts with SET and the others with four spaces; all but the last end with a comma.
// For a column named ShotColor the line is 'SET ShotColor     = :ShotColor,'.
QString SettingsStore::colourSaveStatement()
{
    QStringList lines{u"UPDATE BRset63"_s};
    const QStringList columns = SettingsRecord::sectionColorColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString head = i == 0 ? u"SET "_s : u"    "_s;
        lines << head + columns[i].leftJustified(14) + u"= :"_s + columns[i]
                     + (i + 1 < columns.size() ? u","_s : QString());
    }
    return lines.join(QLatin1Char('\n'));
}

// When the list is shorter than the column list, value(i) gives null strings for the missing
// positions and nonNull writes them as ''. Entries beyond the column count are ignored.
bool SettingsStore::colourSave(const QStringList& sectionColors, QString* error) const
{
    QVariantMap values;
    const QStringList columns = SettingsRecord::sectionColorColumns();
    for (int i = 0; i < columns.size(); ++i)
        values.insert(columns[i], nonNull(sectionColors.value(i)));
    return run(colourSaveStatement(), values, error);
}

QString SettingsStore::editorSaveStatement()
{
    return QStringList{
        u"UPDATE BRset63"_s,
        u"SET fontname  = :fontname,"_s,
        u"    fontcolor = :fontcolor,"_s,
        u"    fontsize  = :fontsize,"_s,
        u"    charset  = :charset,"_s,
        u"    backcolor = :backcolor"_s,
    }.join(QLatin1Char('\n'));
}

bool SettingsStore::editorSave(const QString& fontName, const QString& fontColor, int fontSize, int charset,
                               const QString& backColor, QString* error) const
{
    return run(editorSaveStatement(),
               {{u"fontname"_s, nonNull(fontName)},
                {u"fontcolor"_s, nonNull(fontColor)},
                {u"fontsize"_s, fontSize},
                {u"charset"_s, charset},
                {u"backcolor"_s, nonNull(backColor)}},
               error);
}

// A maximised window writes only WinStato, so WinWidth and WinHeight keep the last size written
// for a normal window. Otherwise all three columns are written, with WinStato set to wsNormal.
bool SettingsStore::saveWindowSize(bool maximised, int width, int height, QString* error) const
{
    if (maximised)
        return run(u"UPDATE BRset63\nSET WinStato  = :WinStato"_s,
                   {{u"WinStato"_s, u"wsMaximized"_s}}, error);
    return run(u"UPDATE BRset63\nSET WinWidth  = :WinWidth,\n    WinHeight = :WinHeight,\n"
                              "    WinStato  = :WinStato"_s,
               {{u"WinWidth"_s, width},
                {u"WinHeight"_s, height},
                {u"WinStato"_s, u"wsNormal"_s}},
               error);
}

// The column name goes into the statement text itself, because a placeholder can stand only for a
// value. A name that fails the check sets error and returns false without touching the archive.
bool SettingsStore::saveColumn(const QString& column, const QVariant& value, QString* error) const
{
    // Column names come from this fixed list only, never from the user.
    if (!singleColumns().contains(column)) {
        if (error)
            *error = u"Unknown settings column: %1"_s.arg(column);
        return false;
    }
    // A bool stays a bool: SQLite stores 1/0 from it, a server's boolean
    // column refuses an integer.
    return run(u"UPDATE BRset63\nSET "_s + column + u" = :value"_s,
               {{u"value"_s, value}}, error);
}

} // namespace brivane::store
