#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

typedef struct _icaltimezone icaltimezone;

namespace brivane::exchange {

// The limits of one calendar import.
struct IcsLimits
{
    static constexpr int kMaxEvents = 50000;
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;
    static constexpr qsizetype kMaxFileBytes = 256 * 1024 * 1024;
};

// A calendar file cut into its pieces without parsing them all at once:
// the text of every event and to-do item (each parsed on its own later, so
// a file of many events never sits in memory as one tree), the zones its
// VTIMEZONE blocks define, and what makes the whole file unusable. Events
// that share a UID (a series and its moved occurrences) form one group.
class IcsFile
{
public:
    struct Block
    {
        QByteArray text;   // BEGIN:... to END:..., CR LF line ends
        int firstLine = 0; // 1-based line of its BEGIN
        QString uid;
        bool isOverride = false; // holds a RECURRENCE-ID
    };
    struct EventGroup
    {
        Block master;           // the series, or a single event
        QList<Block> overrides; // moved or changed occurrences
        bool hasMaster = false;
    };

    IcsFile() = default;
    ~IcsFile();
    Q_DISABLE_COPY_MOVE(IcsFile)

    // Reads the bytes of a file; false with a message for the user (which
    // names the file by `name`) when nothing can be imported from it.
    bool read(const QByteArray& bytes, const QString& name);

    QString error() const { return m_error; }
    int calendars() const { return m_calendars; }
    const QList<EventGroup>& events() const { return m_events; }
    const QList<Block>& toDoItems() const { return m_toDoItems; }
    int journals() const { return m_journals; }

    // The zone a TZID names: a VTIMEZONE of the file, a zone libical knows
    // (its own ids with their prefixes included), or a Windows zone name;
    // nullptr when unknown.
    icaltimezone* zone(const QByteArray& tzid) const;

private:
    bool scan(const QByteArray& text, const QString& name);
    void addZone(const QByteArray& block);
    icaltimezone* knownZone(const QByteArray& tzid) const;

    QString m_error;
    int m_calendars = 0;
    int m_journals = 0;
    QList<EventGroup> m_events;
    QList<Block> m_toDoItems;
    QHash<QByteArray, icaltimezone*> m_fileZones;
    mutable QHash<QByteArray, icaltimezone*> m_knownZones;
};

} // namespace brivane::exchange
