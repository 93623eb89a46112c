#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QVariantMap>

#include <initializer_list>

namespace brivane::test {

// Rows of every kind and option, as the entry dialogs write them and as
// older or damaged archives may hold them (empty flagscad, a null scadenza
// or start, a parity code that is no code, "T" on a yearly row, junk times),
// with starts gathered at the turn of the year, where week-years and ISO
// week 53 live.
class TaskGenerator
{
public:
    explicit TaskGenerator(quint32 seed) : m_random(seed) {}

    // Inserts `count` rows in one transaction; false when a statement fails.
    bool insert(QSqlDatabase db, int count);

private:
    int pick(int n) { return int(m_random.bounded(n)); }
    bool chance(double p) { return m_random.generateDouble() < p; }
    template <typename T> T oneOf(std::initializer_list<T> values)
    {
        return values.begin()[pick(int(values.size()))];
    }
    QDate startDate();
    QVariantMap next(int index);

    QRandomGenerator m_random;
};

} // namespace brivane::test
