/*
 * Cuts a calendar file into separate blocks without building one tree for the whole file. read
 * first rejects files over the size cap, turns UTF-16 into UTF-8 or drops a UTF-8 byte-order mark,
 * and checks the text for a VCALENDAR. scan then splits the text into physical lines and unfolds
 * them into logical lines. It tracks BEGIN/END nesting on a stack and captures the raw text of
 * every VEVENT, VTODO and VTIMEZONE directly inside an outermost VCALENDAR. VTIMEZONE blocks
 * become libical zones owned by m_fileZones, events are grouped by UID, and every TZID the events
 * use must resolve through zone() before the file is accepted.
 */
#include "exchange/IcsFile.h"

#include "platform/TextFileReader.h"

#include <QStringDecoder>
#include <QTimeZone>

#include <libical/ical.h>

using namespace Qt::StringLiterals;

namespace brivane::exchange {

namespace {

// Prefixes calendar programs put before a zone's IANA name.
const char* const kZonePrefixes[] = {
    "/freeassociation.sourceforge.net/Tzfile/",
    "/freeassociation.sourceforge.net/",
    "/mozilla.org/20050126_1/",
    "/mozilla.org/20070129_1/",
    "/softwarestudio.org/Olson_20011030_5/",
    "/citadel.org/20190914_1/",
};

// Word used in error messages for a component name; any name not listed becomes "block".
QString componentWord(const QByteArray& name)
{
    if (name == "VEVENT")
        return u"event"_s;
    if (name == "VTODO")
        return u"to-do item"_s;
    if (name == "VTIMEZONE")
        return u"time zone"_s;
    if (name == "VCALENDAR")
        return u"calendar"_s;
    if (name == "VALARM")
        return u"alarm"_s;
    return u"block"_s;
}

// The name of a content line (before ";" or ":"), upper case.
QByteArray lineName(const QByteArray& line)
{
    // Scans to the first ';' or ':', so "DTSTART;TZID=X:..." gives "DTSTART"; trimming and
    // upper-casing let " begin:" match "BEGIN".
    qsizetype end = 0;
    while (end < line.size() && line[end] != ';' && line[end] != ':')
        ++end;
    return line.first(end).trimmed().toUpper();
}

QByteArray lineValue(const QByteArray& line)
{
    // The value follows the first colon outside double quotes.
    bool quoted = false;
    // Quoted parameter values may hold colons: for `X;P="a:b":v` the quote toggling skips the
    // inner colon and "v" is returned; with no colon outside quotes the value is empty.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return line.sliced(i + 1);
    }
    return {};
}

// The TZID parameter of a content line, when it has one.
QByteArray tzidParameter(const QByteArray& whole)
{
    // Only the name and parameters, before the value.
    QByteArray line = whole;
    bool quoted = false;
    // Cuts the line at the first colon outside quotes, so a ";TZID=" inside the value is never
    // taken for the parameter.
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (whole[i] == '"')
            quoted = !quoted;
        else if (whole[i] == ':' && !quoted) {
            line = whole.first(i);
            break;
        }
    }
    // The search runs on an upper-cased copy so the parameter name matches in any case, but the
    // slices below come from the original, so the zone id keeps its own case.
    const qsizetype at = line.toUpper().indexOf(";TZID=");
    if (at < 0)
        return {};
    // Skips the six characters of ";TZID=".
    const qsizetype start = at + 6;
    // A quoted id runs to the closing quote: `;TZID="Europe/Rome"` gives Europe/Rome; with no
    // closing quote the result is empty.
    if (start < line.size() && line[start] == '"') {
        const qsizetype close = line.indexOf('"', start + 1);
        return close < 0 ? QByteArray() : line.sliced(start + 1, close - start - 1);
    }
    // An unquoted id runs to the next ';' or ':', or to the end of the line.
    qsizetype end = start;
    while (end < line.size() && line[end] != ';' && line[end] != ':')
        ++end;
    return line.sliced(start, end - start);
}

} // namespace

IcsFile::~IcsFile()
{
    // Only zones built from the file's VTIMEZONE blocks are freed here, together with their
    // components; the zones in m_knownZones come from libical's built-in set and are not freed.
    for (icaltimezone* zone : std::as_const(m_fileZones))
        icaltimezone_free(zone, 1);
}

bool IcsFile::read(const QByteArray& raw, const QString& name)
{
    m_error.clear();
    // The limit is checked on the raw bytes before any copy or decoding; `>> 20` turns the byte
    // limit into whole megabytes for the message (256).
    if (raw.size() > IcsLimits::kMaxFileBytes) {
        m_error = u"\"%1\" is larger than %2 MB: nothing was imported."_s.arg(name).arg(
            IcsLimits::kMaxFileBytes >> 20);
        return false;
    }
    QByteArray text = raw;
    // UTF-16 text is decoded and turned into UTF-8, because every later step works on bytes and
    // looks for ASCII names; a decoding error rejects the file.
    if (platform::TextFileReader::hasUtf16Mark(text)) {
        QStringDecoder decoder(QStringDecoder::Utf16);
        const QString decoded = decoder.decode(text);
        if (decoder.hasError()) {
            m_error = u"\"%1\" is not an iCalendar file: nothing was imported."_s.arg(name);
            return false;
        }
        text = decoded.toUtf8();
    } else if (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    }
    if (!platform::TextFileReader::mayBeText(text)) {
        m_error =
            u"\"%1\" is not a text file (it holds bytes no calendar file has): nothing was imported."_s.arg(
                name);
        return false;
    }
    // A cheap case-insensitive test anywhere in the text; nesting and structure are checked only
    // by scan.
    if (!text.toUpper().contains("BEGIN:VCALENDAR")) {
        m_error = u"\"%1\" is not an iCalendar file: nothing was imported."_s.arg(name);
        return false;
    }
    return scan(text, name);
}

bool IcsFile::scan(const QByteArray& text, const QString& name)
{
    // Open components with the line of their BEGIN, used for nesting checks and for naming the
    // unfinished block in messages.
    struct Open
    {
        QByteArray name;
        int line;
    };
    QList<Open> stack;
    // TZID uses are collected and checked only after the whole file is read, so a VTIMEZONE that
    // comes after the events that use it still counts.
    struct TzidUse
    {
        QByteArray tzid;
        int line;
    };
    QList<TzidUse> tzids;
    // UID to index in m_events, so a series and its overrides end up in one group whatever their
    // order in the file.
    QHash<QString, int> groupOfUid;

    Block current;
    QByteArray currentKind;
    bool capturing = false;
    QByteArray logical;
    QByteArray raw;
    int logicalLine = 0;
    int lineNumber = 0;

    // Stores the finished block by its kind and returns false only when the event limit would be
    // passed, which fails the scan.
    const auto closeBlock = [&]() -> bool {
        capturing = false;
        if (currentKind == "VTIMEZONE") {
            addZone(current.text);
            return true;
        }
        if (currentKind == "VTODO") {
            m_toDoItems.append(current);
            return true;
        }
        // An event with an empty UID never joins a group and always starts a new one.
        const auto found = current.uid.isEmpty() ? groupOfUid.cend() : groupOfUid.constFind(current.uid);
        if (found != groupOfUid.cend()) {
            EventGroup& group = m_events[*found];
            if (current.isOverride) {
                group.overrides.append(current);
                return true;
            }
            // A second master with a UID already grouped does not replace the first; it falls
            // through and starts a group of its own.
            if (!group.hasMaster) {
                group.master = current;
                group.hasMaster = true;
                return true;
            }
        }
        // The limit is checked only when a new group would be made, so overrides joining an
        // existing group never trip it.
        if (m_events.size() >= IcsLimits::kMaxEvents) {
            // Counted to the end for the message.
            qsizetype more = 1;
            // The message reports every exact "BEGIN:VEVENT" in the whole text: starting at 1 and
            // printing `more - 1` gives the number found.
            for (qsizetype at = text.indexOf("BEGIN:VEVENT", 0); at >= 0;
                 at = text.indexOf("BEGIN:VEVENT", at + 12))
                ++more;
            m_error = u"\"%1\" holds %2 events; at most %3 can be imported at once: nothing was imported."_s
                          .arg(name)
                          .arg(more - 1)
                          .arg(IcsLimits::kMaxEvents);
            return false;
        }
        // Only the first group for a UID is mapped; a later group with the same UID stays
        // reachable only through m_events.
        if (!current.uid.isEmpty() && found == groupOfUid.cend())
            groupOfUid.insert(current.uid, int(m_events.size()));
        EventGroup group;
        if (current.isOverride) {
            group.overrides.append(current);
        } else {
            group.master = current;
            group.hasMaster = true;
        }
        m_events.append(group);
        return true;
    };

    // Handles one unfolded line; it is called when the next non-continuation line starts and once
    // at the end, so each logical line is handled exactly once.
    const auto finishLogical = [&]() -> bool {
        if (logical.isEmpty())
            return true;
        const QByteArray property = lineName(logical);
        if (property == "BEGIN") {
            const QByteArray component = lineValue(logical).trimmed().toUpper();
            stack.append({component, logicalLine});
            // Only an outermost VCALENDAR is counted, and only blocks directly inside it, where
            // the stack is two deep after the push, are captured.
            if (component == "VCALENDAR" && stack.size() == 1)
                ++m_calendars;
            if (stack.size() == 2 && stack.first().name == "VCALENDAR" &&
                (component == "VEVENT" || component == "VTODO" || component == "VTIMEZONE")) {
                capturing = true;
                currentKind = component;
                current = Block();
                current.firstLine = logicalLine;
            }
            // A VJOURNAL is counted at depth two whatever its parent is; it is never captured.
            if (stack.size() == 2 && component == "VJOURNAL")
                ++m_journals;
        }
        // Appending after the BEGIN handling and before the END handling puts both the BEGIN and
        // the END line into the block's text.
        if (capturing)
            current.text += raw;
        if (property == "END") {
            const QByteArray component = lineValue(logical).trimmed().toUpper();
            // An END must close the innermost open component; a mismatch or an END with nothing
            // open rejects the whole file.
            if (stack.isEmpty() || stack.last().name != component) {
                m_error =
                    stack.isEmpty()
                        ? u"Line %1 of \"%2\" ends a block that was never begun: nothing was imported."_s
                              .arg(logicalLine)
                              .arg(name)
                        : u"The %1 that begins on line %2 is not complete (line %3 ends another block): "
                          "nothing was imported."_s.arg(componentWord(stack.last().name))
                              .arg(stack.last().line)
                              .arg(logicalLine);
                return false;
            }
            stack.removeLast();
            // The block closes when its own END brings the stack back to the VCALENDAR alone; an
            // END of a nested VALARM leaves the capture running.
            if (capturing && stack.size() == 1 && component == currentKind)
                return closeBlock();
        } else if (capturing && stack.size() == 2) {
            if (property == "UID")
                current.uid = QString::fromUtf8(lineValue(logical)).trimmed();
            else if (property == "RECURRENCE-ID")
                current.isOverride = true;
        }
        // TZID parameters are gathered from every line of a captured event or to-do, nested lines
        // included; a VTIMEZONE's own lines are not checked.
        if (capturing && currentKind != "VTIMEZONE") {
            const QByteArray tzid = tzidParameter(logical);
            if (!tzid.isEmpty())
                tzids.append({tzid, logicalLine});
        }
        return true;
    };

    qsizetype start = 0;
    while (start < text.size()) {
        // Lines end at LF; a trailing CR is dropped below, so both LF and CRLF files are read, and
        // a final LF adds no empty line.
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArray line = text.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = end + 1;
        ++lineNumber;
        if (line.size() > IcsLimits::kMaxLineBytes) {
            m_error =
                u"Line %1 of \"%2\" is longer than 1 MB, which no calendar file holds: nothing was imported."_s
                    .arg(lineNumber)
                    .arg(name);
            return false;
        }
        // A line starting with a space or tab continues the previous one: the first character goes
        // and the rest joins the logical line, as iCalendar unfolding requires.
        if (!line.isEmpty() && (line[0] == ' ' || line[0] == '\t')) {
            logical += line.sliced(1);
        } else {
            if (!finishLogical())
                return false;
            logical = line;
            logicalLine = lineNumber;
            // raw keeps the physical lines of the current logical line, still folded and ended by
            // CRLF, so captured text is passed to libical as written.
            raw.clear();
        }
        raw += line;
        raw += "\r\n";
    }
    if (!finishLogical())
        return false;
    if (!stack.isEmpty()) {
        // When a block inside the calendar is open, the message names that block, else the
        // outermost component.
        const Open& open = stack.size() >= 2 ? stack[1] : stack.first();
        m_error =
            u"The %1 that begins on line %2 is not complete (the file ends at line %3): nothing was imported."_s
                .arg(componentWord(open.name))
                .arg(open.line)
                .arg(lineNumber);
        return false;
    }
    // Overrides whose series is not in the file stand as single events.
    for (EventGroup& group : m_events) {
        // A group that only holds overrides takes its first override as its master, so every group
        // used later has one.
        if (!group.hasMaster && !group.overrides.isEmpty()) {
            group.master = group.overrides.takeFirst();
            group.hasMaster = true;
        }
    }
    for (const TzidUse& use : std::as_const(tzids)) {
        // The first TZID that neither the file nor libical nor the Windows mapping knows rejects
        // the whole file, with the line where it is used.
        if (!zone(use.tzid)) {
            m_error =
                u"The time zone \"%1\" (line %2) is not defined in the file and is unknown: nothing was imported."_s
                    .arg(QString::fromUtf8(use.tzid))
                    .arg(use.line);
            return false;
        }
    }
    return true;
}

void IcsFile::addZone(const QByteArray& block)
{
    // Each VTIMEZONE is parsed on its own text; a block libical cannot parse is ignored here, and
    // any event using its TZID then fails the check at the end of scan.
    icalcomponent* component = icalparser_parse_string(block.constData());
    if (!component)
        return;
    icalproperty* tzid = icalcomponent_get_first_property(component, ICAL_TZID_PROPERTY);
    // Without a TZID, or when the same TZID was defined earlier in the file, the component is
    // freed and the first definition stays.
    if (!tzid || m_fileZones.contains(QByteArray(icalproperty_get_tzid(tzid)))) {
        icalcomponent_free(component);
        return;
    }
    const QByteArray id(icalproperty_get_tzid(tzid));
    icaltimezone* zone = icaltimezone_new();
    // On success the zone holds the component and both are freed in the destructor; on failure
    // both are released and the block is ignored.
    if (!icaltimezone_set_component(zone, component)) {
        icaltimezone_free(zone, 1);
        icalcomponent_free(component);
        return;
    }
    m_fileZones.insert(id, zone);
}

icaltimezone* IcsFile::zone(const QByteArray& tzid) const
{
    // The file's own zones come first, so a VTIMEZONE in the file wins over a built-in zone with
    // the same id.
    if (icaltimezone* zone = m_fileZones.value(tzid))
        return zone;
    // The cache also keeps nullptr answers, so an unknown id is looked up only once; it is mutable
    // so this const lookup can fill it.
    const auto known = m_knownZones.constFind(tzid);
    if (known != m_knownZones.cend())
        return *known;
    icaltimezone* zone = knownZone(tzid);
    m_knownZones.insert(tzid, zone);
    return zone;
}

icaltimezone* IcsFile::knownZone(const QByteArray& tzid) const
{
    // The common names of UTC map to libical's UTC zone before any built-in lookup.
    if (tzid == "UTC" || tzid == "GMT" || tzid == "Z" || tzid == "Etc/UTC")
        return icaltimezone_get_utc_timezone();
    // First by libical's own TZID form, then by the plain location name.
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(tzid.constData()))
        return zone;
    if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid.constData()))
        return zone;
    // Ids with a known product prefix are retried with the prefix stripped.
    for (const char* prefix : kZonePrefixes) {
        if (tzid.startsWith(prefix)) {
            if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid.mid(qstrlen(prefix)).constData()))
                return zone;
        }
    }
    // Outlook writes Windows zone names.
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid);
    // A Windows name maps to its default IANA id, which is then looked up among the built-in
    // zones; that lookup may still give nullptr.
    if (!iana.isEmpty())
        return icaltimezone_get_builtin_timezone(iana.constData());
    return nullptr;
}

} // namespace brivane::exchange
