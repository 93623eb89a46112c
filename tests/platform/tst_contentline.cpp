/*
 * Tests the content-line layer: ContentLineWriter folding long values into CR LF physical lines,
 * escapeText and unescapeText, ContentLine::parse splitting a line into group, name, parameters
 * and value, and unfoldLines joining continuation lines. The fold test runs writer, bytes,
 * unfoldLines, parse and unescapeText in turn, so one row checks all of them together. The other
 * tests take each function on its own, most of them through a matching _data slot.
 */
#include "platform/ContentLine.h"

#include <QTest>

using namespace brivane::platform;
using namespace Qt::StringLiterals;

class TestContentLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Lines longer than 75 octets are folded on character boundaries: every
    // physical line holds at most 75 octets, is valid UTF-8 on its own, ends
    // in CR LF, and unfolding gives the line back. The lengths around the
    // fold points are where libical's own writer breaks a line.
    void foldsOnCharacterBoundaries_data()
    {
        QTest::addColumn<QString>("value");
        // With "SUMMARY:" taking 8 octets, 67 ASCII characters fill the first 75-octet line
        // exactly, so 66, 67 and 68 sit just before, on and just after the first fold, and 500
        // forces many folds.
        for (int length : {1, 66, 67, 68, 73, 74, 75, 140, 141, 147, 148, 221, 500})
            QTest::addRow("ascii %d", length) << QString(length, u'a');
        // In UTF-8 é takes 2 octets, € takes 3 and 🎂 takes 4, and 🎂 is also two UTF-16 units.
        // Shifting the text by 0 to 3 ASCII characters moves where the 75-octet limit falls inside
        // a character, so each offset into a character is reached by some row.
        for (const QString& character : {u"é"_s, u"€"_s, u"🎂"_s}) {
            for (int prefix = 0; prefix < 4; ++prefix)
                QTest::addRow("%s after %d", qPrintable(character), prefix)
                    << QString(prefix, u'x') + character.repeated(40);
        }
    }
    void foldsOnCharacterBoundaries()
    {
        QFETCH(QString, value);
        ContentLineWriter writer;
        writer.writeText(u"SUMMARY", value);
        const QByteArray bytes = writer.bytes();
        QVERIFY(bytes.endsWith("\r\n"));
        // Chopping the final CR LF before splitting on LF keeps an empty element off the end of
        // the list, and every element but the last must then still end in CR.
        const QList<QByteArray> lines = bytes.chopped(2).split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            QByteArray line = lines[i];
            if (i + 1 < lines.size()) {
                QVERIFY2(line.endsWith('\r'), "a line ends without CR");
                line.chop(1);
            }
            // A bare CR left inside a physical line would be a stray line break in the output.
            QVERIFY(!line.contains('\r'));
            QVERIFY2(line.size() <= 75, line.constData());
            // Continuation lines start with the single space that unfolding removes.
            if (i > 0)
                QVERIFY(line.startsWith(' '));
            // Decoding and re-encoding changes the bytes only when the line holds a broken UTF-8
            // sequence, which is what a fold inside a character leaves behind.
            QVERIFY2(QString::fromUtf8(line).toUtf8() == line, "a fold splits a character");
        }
        const QList<LogicalLine> unfolded = unfoldLines(QString::fromUtf8(bytes));
        // Exactly one logical line shows that every fold was undone and no extra line break was
        // written.
        QCOMPARE(unfolded.size(), 1);
        ContentLine line;
        QVERIFY(ContentLine::parse(unfolded.first().text, line));
        QCOMPARE(unescapeText(line.value), value);
    }

    void escapesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("comma and semicolon") << u"Friend, Client; more"_s << u"Friend\\, Client\\; more"_s;
        QTest::newRow("backslash") << u"C:\\notes"_s << u"C:\\\\notes"_s;
        QTest::newRow("line breaks") << u"one\r\ntwo\nthree\rfour"_s << u"one\\ntwo\\nthree\\nfour"_s;
        // Colons need no escaping in text, unlike commas, semicolons and backslashes.
        QTest::newRow("colon stays") << u"at 10:30"_s << u"at 10:30"_s;
    }
    void escapesText()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(escapeText(text), escaped);
        // Unescaping turns \n into LF only, so the expected round trip is the text with CR LF and
        // then lone CR turned into LF. The order matters: replacing CR first would turn each CR LF
        // into two LFs.
        QString lineFeeds = text;
        lineFeeds.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        QCOMPARE(unescapeText(escaped), lineFeeds);
    }

    void parsesLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << u"SUMMARY:Dentist"_s << QString() << u"SUMMARY"_s << QStringList()
                               << u"Dentist"_s;
        // The group is the part before the dot, and the quoted parameter keeps its comma, giving
        // one entry instead of two.
        QTest::newRow("group and quoted list")
            << u"item1.TEL;type=\"voice,work\";PREF=1:+39 02"_s << u"item1"_s << u"TEL"_s
            << QStringList{u"voice,work"_s} << u"+39 02"_s;
        // An unquoted comma splits a parameter into several values, and the lowercase property
        // name comes back upper-cased.
        QTest::newRow("several values") << u"tel;TYPE=cell,voice:123"_s << QString() << u"TEL"_s
                                        << QStringList{u"cell"_s, u"voice"_s} << u"123"_s;
        // The colon inside quotes does not end the name; the first colon outside quotes does, so
        // the value keeps its leading semicolons.
        QTest::newRow("colon in quotes") << u"ADR;LABEL=\"Via Roma: 1\";TYPE=home:;;Via"_s << QString()
                                         << u"ADR"_s << QStringList{u"home"_s} << u";;Via"_s;
        // Only the first unquoted colon splits the line, and later colons stay in the value.
        QTest::newRow("value with colons") << u"URL:https://example.org"_s << QString() << u"URL"_s
                                           << QStringList() << u"https://example.org"_s;
    }
    void parsesLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QStringList, types);
        QFETCH(QString, value);
        ContentLine parsed;
        QVERIFY(ContentLine::parse(line, parsed));
        QCOMPARE(parsed.group, group);
        QCOMPARE(parsed.name, name);
        // The lookup uses lowercase "type" yet must match both type= and TYPE= rows; rows without
        // the parameter expect an empty list.
        QCOMPARE(parsed.parameter(u"type"), types);
        QCOMPARE(parsed.value, value);
    }

    void refusesLinesWithoutNameOrColon()
    {
        ContentLine parsed;
        QVERIFY(!ContentLine::parse(u"no colon here"_s, parsed));
        // An empty name before the colon is refused as well.
        QVERIFY(!ContentLine::parse(u":value"_s, parsed));
        // With the quote never closed, no colon is found outside quotes, so the line is refused.
        QVERIFY(!ContentLine::parse(u"X;P=\"open:value"_s, parsed));
    }

    void unfoldsSpaceAndTab()
    {
        // A continuation line may start with a space or a tab, and LF, CR LF and a lone CR all end
        // a line.
        const QList<LogicalLine> lines = unfoldLines(u"A:one\r\n two\r\n\tthree\nB:x\rC:y"_s);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].text, u"A:onetwothree"_s);
        QCOMPARE(lines[1].text, u"B:x"_s);
        // Line numbers count physical lines from 1: A:one spans three of them, so B:x is on the
        // fourth and C:y on the fifth.
        QCOMPARE(lines[1].lineNumber, 4);
        QCOMPARE(lines[2].lineNumber, 5);
    }
};

QTEST_GUILESS_MAIN(TestContentLine)
#include "tst_contentline.moc"
