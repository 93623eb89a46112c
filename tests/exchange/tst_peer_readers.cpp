/*
 * Checks the program's iCalendar and vCard exports with independent Python readers. Each test
 * fills a test archive, exports it to a temporary file, runs a script from the exchange test
 * folder with /usr/bin/python3 through QProcess, and parses the lines the script prints. The
 * calendar test compares, task key by task key, the days the peer expands over eight years with
 * the days the program's own day selection picks. The vCard test compares the JSON fields the peer
 * prints for two contacts. runPeer returns "!failed" as its only line when the peer cannot start
 * or exits badly, so each test fails with a message.
 */
#include "agenda/BirthdayEntry.h"
#include "agenda/DaySelection.h"
#include "agenda/TaskWriter.h"
#include "contacts/ContactWriter.h"
#include "contacts/VCardExport.h"
#include "exchange/IcsExport.h"
#include "store/Dialect.h"
#include "store/ExchangeLinks.h"
#include "support/TaskGenerator.h"
#include "support/TestArchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

namespace {

// Debian's own interpreter, where python3-icalendar, python3-dateutil and
// python3-vobject are installed (a python3 first on PATH may lack them).
const QString kPython = u"/usr/bin/python3"_s;
// Fixed day used as the export's now and for the birthday entries, so results do not follow the
// real date.
const QDate kToday(2026, 12, 13);

QString script(const char* name)
{
    // The scripts are found in the exchange folder beside the test data folder, through the
    // BRIVANE_TEST_DATA macro.
    return QStringLiteral(BRIVANE_TEST_DATA "/../exchange/") + QLatin1String(name);
}

// The peer's output; the test fails (never skips) when the peer cannot run.
QStringList runPeer(const QStringList& arguments)
{
    QProcess peer;
    peer.start(kPython, arguments);
    // Up to 30 seconds to start the interpreter and up to 240 seconds for it to finish, since
    // expanding hundreds of tasks over eight years can take a while.
    if (!peer.waitForStarted(30000)) {
        qWarning("%s cannot be started: tools/install-deps.sh installs python3 with python3-icalendar, "
                 "python3-dateutil and python3-vobject",
                 qPrintable(kPython));
        return {u"!failed"_s};
    }
    peer.waitForFinished(240000);
    if (peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0) {
        qWarning("the peer reader failed: %s", peer.readAllStandardError().constData());
        return {u"!failed"_s};
    }
    // SkipEmptyParts drops the empty piece after the final newline, so only real output lines
    // reach the parser.
    return QString::fromUtf8(peer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

class TestPeerReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // python3-icalendar reads our export and python3-dateutil expands it: a
    // reader and an expander that share no code with libical give, day by
    // day, the days of the program's own day selection.
    void icalendarAndDateutilReadTheCalendar()
    {
        test::TestArchive archive;
        // Seed 31 and 700 tasks give the same generated archive on every run.
        QVERIFY(test::TaskGenerator(31).insert(archive.db(), 700));
        QSqlQuery todo(archive.db());
        QVERIFY(todo.exec(u"INSERT INTO BRtod63 (id, priority, flag, percento, gruppo) VALUES "
                          "('Paint the fence', 80, 'No', 30, 'Home, garden')"_s));
        exchange::IcsExportOptions options;
        options.zoneId = "Europe/Rome";
        options.now = QDateTime(kToday, QTime(7, 0), Qt::UTC);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"agenda.ics"_s);
        // QSaveFile writes to a temporary file; the export is at path only after commit, so commit
        // must come before the peer runs.
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        exchange::IcsExportResult result;
        QVERIFY2(exchange::exportCalendar(archive.db(), options, file, result), qPrintable(result.error));
        QVERIFY(file.commit());

        // Eight whole years of days are compared, from 2024 through 2031.
        const QDate from(2024, 1, 1);
        const QDate to(2031, 12, 31);
        const QStringList lines =
            runPeer({script("peer_ics.py"), path, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
        QVERIFY2(lines.value(0) != u"!failed", "python3-icalendar could not read the export");
        const QString identity = store::ExchangeLinks(archive.db()).archiveIdentity();
        QHash<qint64, QSet<QDate>> peer;
        int events = -1;
        QStringList toDo;
        for (const QString& line : lines) {
            const QStringList parts = line.split(u' ');
            if (parts.first() == u"events") {
                events = parts.value(1).toInt();
            } else if (parts.first() == u"todo") {
                toDo << parts.mid(2).join(u' ');
            } else {
                // store::ownKey maps the identifier back to a task key only with this archive's
                // identity; a line it cannot map fails the test with that line.
                const auto key = store::ownKey(parts.value(0), u"task"_s, identity);
                QVERIFY2(key.has_value(), qPrintable(line));
                peer[*key].insert(QDate::fromString(parts.value(1), Qt::ISODate));
            }
        }
        // The peer must see as many events as the export reports having written.
        QCOMPARE(events, result.events);
        // Priority 80 of 99 is iCalendar's highest, 1; begun at 30 %.
        QCOMPARE(toDo, QStringList{u"1 IN-PROCESS Paint_the_fence"_s});

        QHash<qint64, QSet<QDate>> selected;
        QSqlQuery query(archive.db());
        // For each day the program's own day statement is run, and every codimp it selects is
        // recorded for that day: the reference the peer's dates are checked against.
        const QString statement = agenda::todayStatement(brivane::store::Dialect::of(archive.db()), true);
        for (QDate day = from; day <= to; day = day.addDays(1)) {
            QVERIFY(agenda::selectDay(query, statement, day));
            while (query.next())
                selected[query.value(u"codimp"_s).toLongLong()].insert(day);
        }
        int mismatches = 0;
        // Keys come from both sides, so a task that only one side has also counts as a mismatch.
        QSet<qint64> keys;
        for (auto it = selected.cbegin(); it != selected.cend(); ++it)
            keys.insert(it.key());
        for (auto it = peer.cbegin(); it != peer.cend(); ++it)
            keys.insert(it.key());
        for (qint64 key : std::as_const(keys)) {
            // ++mismatches runs whenever the two sets differ, so every mismatch is counted; the &&
            // only limits the warnings to the first three, and each warning names just the
            // earliest missing and earliest extra day.
            if (selected.value(key) != peer.value(key) && ++mismatches <= 3) {
                QList<QDate> missing = (selected.value(key) - peer.value(key)).values();
                QList<QDate> extra = (peer.value(key) - selected.value(key)).values();
                std::sort(missing.begin(), missing.end());
                std::sort(extra.begin(), extra.end());
                qWarning("task %lld: the peer misses %s, adds %s", key,
                         qPrintable(missing.isEmpty() ? u"-"_s : missing.first().toString(Qt::ISODate)),
                         qPrintable(extra.isEmpty() ? u"-"_s : extra.first().toString(Qt::ISODate)));
            }
        }
        QCOMPARE(mismatches, 0);
    }

    // python3-vobject reads our vCard 4.0 export: names, numbers with their
    // types, escaped commas and semicolons, the address, the birthday and
    // the embedded picture.
    void vobjectReadsTheAddressBook()
    {
        test::TestArchive archive;
        QTemporaryDir program;
        // The temporary folder stands for the program folder; exportContacts receives it, and the
        // picture is saved under its pics folder.
        const QString folder = program.path() + u'/';
        QDir().mkpath(folder + u"pics"_s);
        // A tiny 5 by 3 red JPEG serves as the embedded picture.
        QImage image(5, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(folder + u"pics/anna.jpg"_s, "JPEG"));
        contacts::Contact anna;
        anna.ragsoc = u"Anna Rossi"_s;
        anna.company = u"Studio Rossi, Milano"_s;
        // The two comma-separated numbers must come out as two voice TEL values, and the mobile
        // number as a cell value.
        anna.tel = u"+39 02 1234, +39 02 5678"_s;
        anna.mobile = u"+39 333 1"_s;
        anna.email = u"anna@example.org"_s;
        anna.site = u"https://example.org/a?b=1,2"_s;
        anna.skype = u"anna.rossi"_s;
        // The address holds a semicolon and a newline, and the note a comma and a newline, which
        // vCard must escape in the export.
        anna.indirizzo = u"Via Roma 1; int. 3\n20100 Milano"_s;
        anna.note = u"Likes jazz, not rock.\nSecond line"_s;
        anna.gruppo = u"Friend, Client"_s;
        anna.allegato = u"contract.pdf"_s;
        anna.foto = folder + u"pics/anna.jpg"_s;
        const qint64 annaKey = contacts::ContactWriter::insert(archive.db(), anna);
        QVERIFY(annaKey > 0);
        // The first birthday task is inserted with true and must export as a full date; the
        // second, inserted with false, must export without a year as "--0415".
        QVERIFY(agenda::TaskWriter::insert(
                    archive.db(),
                    agenda::birthdayEntry(anna.ragsoc, anna.email, annaKey, QDate(1980, 4, 15), true, kToday),
                    kToday) > 0);
        contacts::Contact marco;
        marco.ragsoc = u"Marco Esposito"_s;
        const qint64 marcoKey = contacts::ContactWriter::insert(archive.db(), marco);
        QVERIFY(agenda::TaskWriter::insert(archive.db(),
                                           agenda::birthdayEntry(marco.ragsoc, QString(), marcoKey,
                                                                 QDate(2026, 4, 15), false, kToday),
                                           kToday) > 0);

        QTemporaryDir out;
        const QString path = out.filePath(u"book.vcf"_s);
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        contacts::VCardExportResult result;
        QVERIFY(contacts::exportContacts(archive.db(), folder, file, result));
        QVERIFY(file.commit());

        const QStringList lines = runPeer({script("peer_vcf.py"), path});
        QVERIFY2(lines.value(0) != u"!failed", "python3-vobject could not read the export");
        // One JSON line per contact, two in all.
        QCOMPARE(lines.size(), 2);
        const QJsonObject first = QJsonDocument::fromJson(lines[0].toUtf8()).object();
        QFile picture(anna.foto);
        QVERIFY(picture.open(QIODevice::ReadOnly));
        // The peer reports the photo as the SHA-1 of the bytes it decodes, so the check needs the
        // embedded data to be the file's exact bytes.
        const QString sha1 = QString::fromLatin1(
            QCryptographicHash::hash(picture.readAll(), QCryptographicHash::Sha1).toHex());
        // The peer's values can be plain strings or arrays; for an array the first element is
        // taken.
        const auto strings = [&](const char* key) {
            QStringList values;
            for (const QJsonValue& value : first.value(QLatin1String(key)).toArray())
                values << (value.isArray() ? value.toArray().first().toString() : value.toString());
            return values;
        };
        QCOMPARE(first.value(u"fn"_s).toString(), anna.ragsoc);
        // The whole name is expected both as the formatted name and as the family name.
        QCOMPARE(first.value(u"family"_s).toString(), anna.ragsoc);
        QCOMPARE(strings("org"), QStringList{anna.company});
        // Each number is followed by a slash and its type, the form the peer prints.
        QCOMPARE(strings("tel"),
                 (QStringList{u"+39 02 1234/voice"_s, u"+39 02 5678/voice"_s, u"+39 333 1/cell"_s}));
        QCOMPARE(strings("email"), QStringList{anna.email});
        QCOMPARE(strings("url"), QStringList{anna.site});
        // The Skype name must appear as an IMPP value with the skype: scheme.
        QCOMPARE(strings("impp"), QStringList{u"skype:anna.rossi"_s});
        QCOMPARE(strings("adr"), QStringList{anna.indirizzo});
        QCOMPARE(strings("note"), QStringList{anna.note});
        QCOMPARE(strings("categories"), QStringList{anna.gruppo});
        QCOMPARE(strings("bday"), QStringList{u"19800415"_s});
        QCOMPARE(strings("attachment1"), QStringList{anna.allegato});
        QCOMPARE(first.value(u"photo"_s).toString(), sha1);
        const QJsonObject second = QJsonDocument::fromJson(lines[1].toUtf8()).object();
        QCOMPARE(second.value(u"fn"_s).toString(), marco.ragsoc);
        QCOMPARE(second.value(u"bday"_s).toArray().first().toString(), u"--0415"_s);
    }
};

// Runs without a GUI application; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TestPeerReaders)
#include "tst_peer_readers.moc"
