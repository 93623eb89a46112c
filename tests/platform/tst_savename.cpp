/*
 * Tests two save-dialog helpers. withTypeExtension adds the chosen filter's first extension to a
 * typed name that has none. typeOfName picks, from a ';;'-separated filter list, the filter whose
 * extension the typed name carries, and keeps the chosen filter otherwise.
 */
#include "platform/SaveName.h"

#include <QTest>

using namespace Qt::StringLiterals;
using brivane::platform::typeOfName;
using brivane::platform::withTypeExtension;

// A save dialog adds the chosen type's extension to a name typed without
// one, and never adds one under "All files".
class SaveNameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void extension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("saved");
        const QString csv = u"CSV files (*.csv)"_s;
        QTest::newRow("no extension typed") << u"/home/me/contacts"_s << csv << u"/home/me/contacts.csv"_s;
        QTest::newRow("extension typed") << u"/home/me/contacts.csv"_s << csv << u"/home/me/contacts.csv"_s;
        // An extension that is already there is kept, even when it differs from the filter's.
        QTest::newRow("another extension typed") << u"/home/me/list.txt"_s << csv << u"/home/me/list.txt"_s;
        // Only the last part of the path counts, so the dot in me.d is not an extension of plan.
        QTest::newRow("dotted folder") << u"/home/me.d/plan"_s << csv << u"/home/me.d/plan.csv"_s;
        // With several patterns, the first one, *.txt, gives the extension.
        QTest::newRow("first of several patterns")
            << u"/tmp/note"_s << u"Text files (*.txt *.text)"_s << u"/tmp/note.txt"_s;
        QTest::newRow("all files") << u"/tmp/note"_s << u"All files (*)"_s << u"/tmp/note"_s;
        // Both * and *.* mean all files, so nothing is added.
        QTest::newRow("all files, dotted") << u"/tmp/note"_s << u"All files (*.*)"_s << u"/tmp/note"_s;
        // A cancelled dialog gives an empty name, and it stays empty instead of becoming .csv.
        QTest::newRow("cancelled") << QString() << csv << QString();
    }
    void extension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, saved);
        QCOMPARE(withTypeExtension(typed, filter), saved);
    }

    // The typed extension decides the file type over the type chosen.
    void typedExtensionWins_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("type");
        const QString rtf = u"Rich Text Format (RTF) (*.rtf)"_s;
        const QString text = u"Text file (TXT) (*.txt)"_s;
        QTest::newRow(".txt under RTF") << u"/tmp/plan.txt"_s << rtf << text;
        // Extensions match without regard to case, so .RTF selects the RTF filter.
        QTest::newRow(".RTF under text") << u"/tmp/plan.RTF"_s << text << rtf;
        QTest::newRow("no extension") << u"/tmp/plan"_s << text << text;
        // .doc matches no filter in the list, so the chosen one stands.
        QTest::newRow("an extension of no type") << u"/tmp/plan.doc"_s << rtf << rtf;
        // The .txt belongs to a folder and not to the name, so the chosen RTF type stays.
        QTest::newRow("dotted folder") << u"/tmp/a.txt/plan"_s << rtf << rtf;
    }
    void typedExtensionWins()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, type);
        // Both filters come from one ';;'-joined list, and the result is expected to be the full
        // text of one filter from it.
        QCOMPARE(typeOfName(typed, u"Rich Text Format (RTF) (*.rtf);;Text file (TXT) (*.txt)"_s, chosen), type);
    }
};

QTEST_GUILESS_MAIN(SaveNameTest)
#include "tst_savename.moc"
