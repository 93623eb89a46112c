/*
 * Keeps the done state of a task in BRarc66 and changes it. `fatto` holds the last date the task
 * was ticked and `flagfatto` holds the tick, and a task counts as done for a day when `fatto` is
 * that day or later. The pure helpers turn a read state into the next one. toggleDone and tickDone
 * wrap them in changeDone, which reads the row, derives the next state and writes it back inside
 * one write transaction.
 */
#include "agenda/DoneState.h"

#include "agenda/ErrorReport.h"
#include "store/SqlDate.h"
#include "store/Statement.h"
#include "store/WriteTransaction.h"

#include <QStringList>
#include <QVariant>

#include <string_view>

using namespace Qt::StringLiterals;

namespace brivane::agenda {

QDate undoneDate(const QDate& viewed)
{
    // About 410 years back, so no real viewed day can be on or before it, and isDoneFor stays
    // false for every later date.
    return viewed.addDays(-150000);
}

DoneState notDone(const QDate& viewed)
{
    return {undoneDate(viewed), false};
}

bool isDoneFor(const QDate& fatto, const QDate& day)
{
    return fatto.isValid() && fatto >= day;
}

bool isDoneForText(QStringView fatto, QStringView day)
{
    // Stored text may carry a time after the date; only its first ten characters, the yyyy-MM-dd
    // part, are compared.
    const QStringView date = fatto.left(10);
    // Zero-padded yyyy-MM-dd text sorts in date order, so a plain text comparison gives fatto >=
    // day. The date parse runs only when that comparison already holds, and it rejects text that
    // sorts high but is no date.
    return date >= day && QDate::fromString(date, u"yyyy-MM-dd").isValid();
}

bool isDoneForText(QByteArrayView fatto, QByteArrayView day)
{
    // A real date is ASCII, so its first ten bytes are its first ten characters.
    const QByteArrayView date = fatto.first(qMin<qsizetype>(10, fatto.size()));
    // std::string_view compares the raw bytes, which matches character order for the ASCII digits
    // and dashes of a date.
    return std::string_view(date.data(), size_t(date.size())) >= std::string_view(day.data(), size_t(day.size()))
           && QDate::fromString(QLatin1StringView(date), u"yyyy-MM-dd").isValid();
}

DoneState toggledDone(const DoneState& current, const QDate& viewed)
{
    // Only a tick that still covers the viewed day is cleared. A tick left over from an earlier
    // day is re-ticked for the viewed day.
    if (current.ticked && isDoneFor(current.fatto, viewed))
        return notDone(viewed);
    return {viewed, true};
}

QString doneUpdateStatement()
{
    const QStringList lines{
        u"UPDATE BRarc66"_s,
        u"SET fatto = :fatto,"_s,
        u"flagfatto = :flagfatto"_s,
        u"WHERE codimp = :codimp"_s,
    };
    return lines.join(u'\n');
}

bool writeDone(QSqlDatabase db, qint64 codimp, const DoneState& state, QString* error)
{
    store::Statement query(db, doneUpdateStatement());
    return query.bind(u":fatto"_s, store::toSqlDate(state.fatto))
        .bind(u":flagfatto"_s, state.ticked ? u"Y"_s : u"N"_s)
        .bind(u":codimp"_s, codimp)
        .exec(error);
}

namespace {

// Reads the row's done state, derives the next one and writes it back, in
// one write transaction.
template<typename Next>
std::optional<DoneState> changeDone(QSqlDatabase db, qint64 codimp, QString* error, Next next)
{
    store::WriteTransaction transaction(db);
    if (!transaction.begin(error))
        return std::nullopt;
    store::Statement query(db, u"SELECT fatto, flagfatto FROM BRarc66 WHERE codimp = :codimp"_s);
    if (!query.bind(u":codimp"_s, codimp).exec(error))
        return std::nullopt;
    if (!query.next()) {
        reportError(error, u"No task with key %1."_s.arg(codimp));
        return std::nullopt;
    }
    // flagfatto is 'Y' when ticked, and any other value, null included, reads as not ticked.
    const DoneState current{store::fromSqlDate(query.value(0)), query.value(1).toString() == u"Y"};
    // Closes the read before the UPDATE on the same row runs inside the transaction.
    query.finish();

    const DoneState written = next(current);
    // An unchanged state sends no UPDATE, but the transaction is still committed.
    if (written != current && !writeDone(db, codimp, written, error))
        return std::nullopt;
    if (!transaction.commit(error))
        return std::nullopt;
    return written;
}

} // namespace

std::optional<DoneState> toggleDone(QSqlDatabase db, qint64 codimp, const QDate& viewed, QString* error)
{
    return changeDone(db, codimp, error, [&viewed](const DoneState& current) { return toggledDone(current, viewed); });
}

std::optional<DoneState> tickDone(QSqlDatabase db, qint64 codimp, const QDate& day, QString* error)
{
    return changeDone(db, codimp, error, [&day](const DoneState& current) {
        // When the task is not already done for the day, toggledDone always returns a tick for the
        // day, so this command can never clear a task.
        return current.ticked && isDoneFor(current.fatto, day) ? current : toggledDone(current, day);
    });
}

} // namespace brivane::agenda
