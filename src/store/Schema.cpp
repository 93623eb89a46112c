/*
 * Checks whether an archive's tables, indexes and settings columns are all in place, and creates
 * or upgrades whatever is missing. There are two checks: one works through a QSqlDatabase and its
 * Dialect, the other works on a bare sqlite3 connection and asks SQLite's catalogue directly.
 * createAndUpgrade() does all its work inside one write transaction, in this order: the drop asked
 * for by a DROPSET marker, missing tables, the stepwise settings columns, the group columns and
 * their seeds, the indexes, the exchange links, and a final settings reload. Any failure rolls the
 * whole transaction back. The marker file is removed only after the commit.
 */
#include "store/Schema.h"

#include "store/Dialect.h"
#include "store/EngineRead.h"
#include "store/engines/SqliteDialect.h"
#include "store/SettingsStore.h"
#include "store/TableDefinitions.h"
#include "store/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

struct SettingsStep
{
    QStringList columns; // added by one step, first one probed
    QString type;
    QString update;      // the default the step gives its columns
    // When true, the settings record is loaded again after the step; when false, the step's
    // columns are just appended to the record's known column list.
    bool reload;
};

// The columns the settings table gained over the years, oldest first, each
// step with the value it gives the existing row.
QList<SettingsStep> settingsSteps(const Dialect& dialect, bool legacyArchivePresent)
{
    // The type names come from the dialect, so the same steps give each engine its own column
    // types.
    const QString logical = dialect.columnType(ColumnKind::Logical);
    const QString text = dialect.columnType(ColumnKind::Text);
    const QString integer = dialect.columnType(ColumnKind::Integer);
    // The eight tab columns form a single step: all are added before the one UPDATE sets them
    // true, and only TabShotVisible is probed.
    const QStringList tabColumns = {
        u"TabShotVisible"_s,  u"TabYearVisible"_s,     u"TabMonthVisible"_s,
        u"TabWeekVisible"_s,  u"TabTodayVisible"_s,    u"TabContactsVisible"_s,
        u"TabNotesVisible"_s, u"TabToDoVisible"_s};
    QStringList tabUpdates;
    for (const QString& column : tabColumns)
        tabUpdates << column + u" = true"_s;

    // Order matters: a step is skipped once its first column exists, so each archive resumes at
    // the first step it lacks.
    return {
        {{u"futuro_flag"_s}, logical, u"UPDATE BRset63 SET futuro_flag = false"_s, false},
        {{u"futuro_days"_s}, integer, u"UPDATE BRset63 SET futuro_days = 5"_s, true},
        {{u"scala_index"_s}, integer, u"UPDATE BRset63 SET scala_index = 0"_s, true},
        {{u"ampm"_s}, logical, u"UPDATE BRset63 SET ampm = false"_s, true},
        {{u"theme_name"_s}, text, u"UPDATE BRset63 SET theme_name = 'default'"_s, true},
        {tabColumns, logical, u"UPDATE BRset63 SET "_s + tabUpdates.join(u", "_s), true},
        {{u"centralino"_s}, logical, u"UPDATE BRset63 SET centralino = false"_s, true},
        {{u"charset"_s}, integer, u"UPDATE BRset63 SET charset = 0"_s, true},
        {{u"gridmode"_s}, logical, u"UPDATE BRset63 SET gridmode = false"_s, true},
        {{u"hidetips"_s}, logical, u"UPDATE BRset63 SET hidetips = false"_s, true},
        {{u"migrationinfo"_s}, logical,
         legacyArchivePresent ? u"UPDATE BRset63 SET migrationinfo = true"_s
                                : u"UPDATE BRset63 SET migrationinfo = false"_s,
         true},
        {{u"solalettura"_s}, logical, u"UPDATE BRset63 SET solalettura = false"_s, false},
        {{u"desknotify"_s}, logical, u"UPDATE BRset63 SET desknotify = true"_s, true},
    };
}

// Where each section remembers the group it showed last.
constexpr const char* kGroupMemoryColumns[] = {"mem_group_contact", "mem_group_note", "mem_group_list"};

// The name an index statement creates ("CREATE INDEX IF NOT EXISTS name ON ...").
QString indexName(const QString& statement)
{
    // For "CREATE INDEX IF NOT EXISTS idx_x ON t(a)" this captures "idx_x"; a statement without
    // that shape yields an empty name.
    static const QRegularExpression name(u"IF NOT EXISTS (\\w+) ON"_s);
    return name.match(statement).captured(1);
}

QString created(const char* name)
{
    // Gives, for example, "-> Archive GROUPS <<created>>\r" for the report.
    return u"-> Archive "_s + QLatin1String(name) + u" <<created>>\r"_s;
}

} // namespace

Schema::Schema(QSqlDatabase db, QString archiveFolder, QString programFolder)
    : m_db(std::move(db)), m_archiveFolder(std::move(archiveFolder)), m_programFolder(std::move(programFolder))
{
}

QStringList Schema::tableNames()
{
    return {u"BRcat80"_s, u"BRnot80"_s,  u"BRtod63"_s,
            u"BRarc66"_s, u"BRshot80"_s, u"BRcon63"_s,
            u"BRset63"_s};
}

// `error` may be null; on failure it receives the engine's error text when given.
bool Schema::run(const QString& statement, QString* error)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement)) {
        if (error)
            *error = archiveErrorText(query.lastError());
        return false;
    }
    return true;
}

bool Schema::isCurrent() const
{
    // A pending DROPSET marker always counts as out of date, so createAndUpgrade runs and performs
    // the drop.
    if (QFile::exists(QDir(m_archiveFolder).filePath(u"DROPSET"_s)))
        return false;
    const Dialect& dialect = Dialect::of(m_db);
    const QStringList names = dialect.layoutObjects(m_db);
    QStringList wanted;
    for (const QString& table : tableNames())
        wanted << table.toLower();
    // Only the indexes the dialect wants are required; a dialect that declines an index is not
    // failed for lacking it.
    for (const QString& index : tables::createTaskIndexes() + tables::createContactIndexes()
                                    + tables::createExchangeLinkIndexes()) {
        if (dialect.wantsIndex(indexName(index)))
            wanted << indexName(index).toLower();
    }
    wanted << u"brlink26"_s;
    QStringList settingsColumns;
    for (const SettingsStep& step : settingsSteps(dialect, false))
        settingsColumns << step.columns;
    for (const char* column : kGroupMemoryColumns)
        settingsColumns << QLatin1String(column);
    // Each wanted name is lowercased before the lookup, so the present lists are expected to hold
    // lowercase names.
    const auto holdsAll = [](const QStringList& present, const QStringList& names) {
        return std::all_of(names.cbegin(), names.cend(),
                           [&present](const QString& name) { return present.contains(name.toLower()); });
    };
    if (!holdsAll(names, wanted) || !holdsAll(dialect.columnsOf(m_db, u"BRset63"_s), settingsColumns)
        || !dialect.columnsOf(m_db, u"BRnot80"_s).contains(QLatin1String("gruppo"))
        || !dialect.columnsOf(m_db, u"BRtod63"_s).contains(QLatin1String("gruppo"))
        || !dialect.extraLayoutPresent(m_db))
        return false;
    // The archive's identity row, which the links step gives every archive.
    QSqlQuery identity(m_db);
    // The layout can be complete yet lack the identity row; both are needed for the archive to
    // count as current.
    return identity.exec(u"SELECT uid FROM BRlink26 WHERE sezione = 'I' LIMIT 1"_s) && identity.next();
}

bool Schema::isCurrent(sqlite3* connection, const QString& archiveFolder)
{
    if (QFile::exists(QDir(archiveFolder).filePath(u"DROPSET"_s)))
        return false;
    // Runs `statement`, binding every parameter to `table`, and appends column 0 of each row in
    // lowercase; it is false when the statement failed.
    const auto namesOf = [connection](const QString& statement, const QString& table, QStringList* names) {
        EngineStatement read(connection, statement, [&table](const QString&) { return QVariant(table); });
        while (read.next())
            names->append(QString::fromUtf8(read.text(0)).toLower());
        return !read.failed();
    };
    QStringList names;
    if (!namesOf(u"SELECT name FROM sqlite_master WHERE type IN ('table', 'index')"_s, QString(), &names))
        return false;
    QStringList wanted;
    for (const QString& table : tableNames())
        wanted << table.toLower();
    // Unlike the Dialect check, every index is required here, and the dialect's extra layout is
    // not probed.
    for (const QString& index : tables::createTaskIndexes() + tables::createContactIndexes()
                                    + tables::createExchangeLinkIndexes())
        wanted << indexName(index).toLower();
    wanted << u"brlink26"_s;

    QStringList settingsColumns;
    for (const SettingsStep& step : settingsSteps(SqliteDialect(), false))
        settingsColumns << step.columns;
    for (const char* column : kGroupMemoryColumns)
        settingsColumns << QLatin1String(column);
    const QString columnsOf = u"SELECT name FROM pragma_table_info(:table)"_s;
    QStringList settings;
    QStringList notes;
    QStringList toDo;
    if (!namesOf(columnsOf, u"BRset63"_s, &settings) || !namesOf(columnsOf, u"BRnot80"_s, &notes)
        || !namesOf(columnsOf, u"BRtod63"_s, &toDo))
        return false;
    const auto holdsAll = [](const QStringList& present, const QStringList& names) {
        return std::all_of(names.cbegin(), names.cend(),
                           [&present](const QString& name) { return present.contains(name.toLower()); });
    };
    if (!holdsAll(names, wanted) || !holdsAll(settings, settingsColumns) || !notes.contains(QLatin1String("gruppo"))
        || !toDo.contains(QLatin1String("gruppo")))
        return false;
    // The archive's identity row, which the links step gives every archive.
    QStringList identity;
    // The identity query binds nothing; an empty result means no identity row.
    return namesOf(u"SELECT uid FROM BRlink26 WHERE sezione = 'I' LIMIT 1"_s, QString(), &identity)
           && !identity.isEmpty();
}

bool Schema::tableExists(const QString& table) const
{
    return Dialect::of(m_db).tableExists(m_db, table);
}

bool Schema::seedGroups(const QStringList& names, const QString& section, QString* error)
{
    QSqlQuery query(m_db);
    query.prepare(u"INSERT INTO BRcat80\n(id,sezione)\nvalues (:id,:sezione)"_s);
    for (const QString& name : names) {
        // A null name is bound as an empty string rather than as SQL NULL. One prepared statement
        // serves every name, and the first failing insert stops the loop.
        query.bindValue(u":id"_s, name.isNull() ? u""_s : name);
        query.bindValue(u":sezione"_s, section);
        if (!query.exec()) {
            if (error)
                *error = store::archiveErrorText(query.lastError());
            return false;
        }
    }
    return true;
}

bool Schema::addColumn(const QString& table, const QString& column, const QString& type, QString* error)
{
    // Identifiers cannot be bound, so table, column and type go straight into the statement text.
    return run(u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(table, column, type), error);
}

bool Schema::create(const QString& statement, QString* error)
{
    return run(tables::inTypesOf(Dialect::of(m_db), statement), error);
}

bool Schema::legacyArchivePresent() const
{
    const QDir archive(m_archiveFolder);
    // All four legacy .DB files must be in the archive folder and a BDE folder in the program
    // folder; any one missing gives false.
    for (const char* file : {"BRarc66.DB", "BRcon63.DB", "BRtod63.DB", "BRset63.DB"}) {
        if (!archive.exists(QLatin1String(file)))
            return false;
    }
    return QDir(QDir(m_programFolder).filePath(u"BDE"_s)).exists();
}

bool Schema::upgradeExchangeLinks(QString* error)
{
    // This runs on every upgrade, so the exchange-link statements are issued each time
    // createAndUpgrade reaches this point.
    if (!create(tables::createExchangeLinks(), error))
        return false;
    for (const QString& index : tables::createExchangeLinkIndexes()) {
        if (Dialect::of(m_db).wantsIndex(indexName(index)) && !run(index, error))
            return false;
    }
    QSqlQuery query(m_db);
    // Each call binds a freshly generated uid.
    query.prepare(tables::insertArchiveIdentity());
    query.bindValue(u":uid"_s, QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!query.exec()) {
        if (error)
            *error = archiveErrorText(query.lastError());
        return false;
    }
    return true;
}

bool Schema::upgradeSettings(SettingsRecord& settings, QString* error)
{
    SettingsStore store(m_db);
    const auto reload = [&] { return store.load(settings, error); };

    // No futuro_flag means not even the first step ever ran.
    if (!settings.hasColumn(u"futuro_flag"_s)) {
        // An archive older than every upgrade: its contacts' legacy group goes.
        QSqlQuery query(m_db);
        query.prepare(u"UPDATE BRcon63\nSET gruppo = :gruppo WHERE "_s + Dialect::of(m_db).upper(u"gruppo"_s) +
                      u" = 'UNCATEGORIZED'"_s);
        // A null QString variant binds SQL NULL, so the matching contacts are left with no group.
        query.bindValue(u":gruppo"_s, QVariant(QMetaType(QMetaType::QString)));
        if (!query.exec()) {
            if (error)
                *error = store::archiveErrorText(query.lastError());
            return false;
        }
    }

    const QList<SettingsStep> steps = settingsSteps(Dialect::of(m_db), legacyArchivePresent());
    for (const SettingsStep& step : steps) {
        // Only the first column is probed, so a step that stopped halfway is not resumed here.
        if (settings.hasColumn(step.columns.first()))
            continue;
        for (const QString& column : step.columns) {
            if (!addColumn(u"BRset63"_s, column, step.type, error))
                return false;
        }
        // The UPDATE fills the column in the existing settings row.
        if (!run(step.update, error))
            return false;
        // Without a reload the next probes still see the old column list;
        // adding a column twice is what that must never cause, so the list
        // of known columns grows here in every case.
        if (step.reload) {
            // The reload replaces `settings`, including its column list, so later hasColumn()
            // calls see the new columns.
            if (!reload())
                return false;
        } else {
            // Without this, a later step's probe would see the old column list and the same column
            // could be added twice.
            settings.columns << step.columns;
        }
    }
    return true;
}

bool Schema::createAndUpgrade(SchemaResult& result, QString* error)
{
    // The result is reset so that nothing from a previous call survives a failure.
    result = SchemaResult();
    const QString dropMarker = QDir(m_archiveFolder).filePath(u"DROPSET"_s);
    bool dropMarkerUsed = false;

    // The write lock comes first: another computer starting at the same
    // moment waits here instead of failing between a probe and its ALTER.
    WriteTransaction transaction(m_db);
    // If begin() fails, nothing has been touched and there is nothing to roll back.
    if (!transaction.begin(error))
        return false;
    // Every failure after begin() goes through this lambda, so no partial upgrade is ever
    // committed.
    const auto fail = [&] {
        transaction.rollback();
        return false;
    };

    // The settings table is dropped here and recreated with its initial row further down, inside
    // the same transaction.
    if (QFile::exists(dropMarker) && tableExists(u"BRset63"_s)) {
        if (!run(u"DROP TABLE BRset63"_s, error))
            return fail();
        dropMarkerUsed = true;
    }

    // Contact groups are seeded only when the groups table itself is new, so an existing archive
    // never gets them twice.
    if (!tableExists(u"BRcat80"_s)) {
        if (!create(tables::createGroups(), error))
            return fail();
        result.report << created("GROUPS");
        if (!seedGroups(tables::contactGroupSeeds(), u"C"_s, error))
            return fail();
        result.contactGroupsSeeded = true;
    }

    struct Creation
    {
        const char* table;
        QString statement;
        const char* reportName;
    };
    // Each table is created only when absent, and each creation adds its own report line.
    const QList<Creation> creations = {
        {"BRnot80", tables::createNotes(), "NOTE"},
        {"BRtod63", tables::createToDo(), "TO-DO"},
        {"BRarc66", tables::createTasks(), "TASKS"},
        {"BRshot80", tables::createRepository(), "REPOSITORY"},
        {"BRcon63", tables::createContacts(), "CONTACTS"},
    };
    for (const Creation& creation : creations) {
        if (tableExists(QLatin1String(creation.table)))
            continue;
        if (!create(creation.statement, error))
            return fail();
        result.report << created(creation.reportName);
    }

    SettingsStore store(m_db);
    // A new settings table gets its initial row at once, so store.load() below finds a row to
    // read.
    if (!tableExists(u"BRset63"_s)) {
        if (!create(tables::createSettings(), error) || !store.insertInitialRow(error))
            return fail();
        result.report << created("OPTIONS");
    }

    SettingsRecord settings;
    // upgradeSettings needs the current column list, so the settings are loaded before it runs.
    if (!store.load(settings, error))
        return fail();
    if (!upgradeSettings(settings, error))
        return fail();

    const Dialect& dialect = Dialect::of(m_db);
    const QString text = dialect.columnType(ColumnKind::Text);
    // Note groups ("N") and to-do groups ("L") are seeded only on the run that adds the gruppo
    // column.
    if (!dialect.columnsOf(m_db, u"BRnot80"_s).contains(u"gruppo"_s)) {
        if (!addColumn(u"BRnot80"_s, u"gruppo"_s, text, error)
            || !seedGroups(tables::noteGroupSeeds(), u"N"_s, error))
            return fail();
        result.noteGroupsSeeded = true;
    }
    if (!dialect.columnsOf(m_db, u"BRtod63"_s).contains(u"gruppo"_s)) {
        if (!addColumn(u"BRtod63"_s, u"gruppo"_s, text, error)
            || !seedGroups(tables::toDoGroupSeeds(), u"L"_s, error))
            return fail();
        result.toDoGroupsSeeded = true;
    }

    // After each added column the settings are reloaded, so the record's column list stays
    // accurate.
    for (const char* column : kGroupMemoryColumns) {
        if (settings.hasColumn(QLatin1String(column)))
            continue;
        if (!addColumn(u"BRset63"_s, QLatin1String(column), text, error)
            || !store.load(settings, error))
            return fail();
    }

    // An index already there is not created again: on a server even a
    // CREATE INDEX IF NOT EXISTS waits for other machines' writes.
    const QStringList present = dialect.layoutObjects(m_db);
    // The list of present objects is read once before this loop, and names are compared in
    // lowercase.
    for (const QString& index : tables::createTaskIndexes() + tables::createContactIndexes()) {
        const QString name = indexName(index);
        if (dialect.wantsIndex(name) && !present.contains(name.toLower()) && !run(index, error))
            return fail();
    }

    // This runs whether or not the links table already existed.
    if (!upgradeExchangeLinks(error))
        return fail();
    // The extra layout statements run only when the dialect reports its extra layout missing, and
    // they run as a group.
    if (!dialect.extraLayoutPresent(m_db)) {
        for (const QString& statement : dialect.extraLayoutStatements()) {
            if (!run(statement, error))
                return fail();
        }
    }

    // The final load makes result.settings carry every column added above.
    if (!store.load(settings, error))
        return fail();
    if (!transaction.commit(error))
        return fail();
    // The marker is removed only after a successful commit, so after a rollback the next run
    // performs the drop again.
    if (dropMarkerUsed)
        QFile::remove(dropMarker);
    result.settings = settings;
    return true;
}

} // namespace brivane::store
