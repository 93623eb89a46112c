/*
 * Table-driven check of cli::parseStartRequest. Each row gives an argument list and the expected
 * request kind, tray flag, arguments left for the window and the offending option. The test
 * compares kind and badOption on every row. It compares inTray only for Window and BadOption rows,
 * and windowArguments only for Window rows, so the values in the other rows are fillers.
 */
#include "cli/StartArguments.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using cli::StartRequest;

// Registers the enum as a metatype so it can fill a QTest data column and come back through
// QFETCH.
Q_DECLARE_METATYPE(StartRequest::Kind)

class TestStartArguments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a start asks for. The options of a window start are taken out of
    // the arguments, so the day-start check still finds "control" first.
    void startRequests_data()
    {
        // Columns in the order the rows stream them; a row with a value missing or out of order
        // aborts at run time.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<StartRequest::Kind>("kind");
        QTest::addColumn<bool>("inTray");
        QTest::addColumn<QStringList>("windowArguments");
        QTest::addColumn<QString>("badOption");
        using K = StartRequest::Kind;
        const QString control = u"control"_s;
        // An empty argument list is a plain window start with nothing passed on and no bad option.
        QTest::newRow("nothing") << QStringList{} << K::Window << false << QStringList{} << QString();
        QTest::newRow("control") << QStringList{control} << K::Window << false << QStringList{control}
                                 << QString();
        QTest::newRow("tray") << QStringList{u"--tray"_s} << K::Window << true << QStringList{}
                              << QString();
        // "--tray" is removed wherever it stands, so only "control" reaches the window in both
        // this row and the next.
        QTest::newRow("tray before control") << QStringList{u"--tray"_s, control} << K::Window
                                             << true << QStringList{control} << QString();
        QTest::newRow("tray after control") << QStringList{control, u"--tray"_s} << K::Window
                                            << true << QStringList{control} << QString();
        QTest::newRow("short help") << QStringList{u"-h"_s} << K::Help << false << QStringList{}
                                    << QString();
        QTest::newRow("help") << QStringList{u"--help"_s} << K::Help << false << QStringList{}
                              << QString();
        // A help option still wins when "--tray" came before it.
        QTest::newRow("help after tray") << QStringList{u"--tray"_s, u"-h"_s}
                                         << K::Help << false << QStringList{} << QString();
        QTest::newRow("version") << QStringList{u"--version"_s} << K::Version << false
                                 << QStringList{} << QString();
        // "--agenda" in first place takes the following "--days 3" with it; the window arguments
        // of this row are not compared.
        QTest::newRow("agenda") << QStringList{u"--agenda"_s, u"--days"_s,
                                               u"3"_s}
                                << K::Agenda << false << QStringList{} << QString();
        QTest::newRow("unknown long option") << QStringList{u"--frobnicate"_s} << K::BadOption
                                             << false << QStringList{} << u"--frobnicate"_s;
        // The bad option is reported as written, and the tray flag already seen before it is kept.
        QTest::newRow("unknown short option after tray")
            << QStringList{u"--tray"_s, u"-x"_s} << K::BadOption << true
            << QStringList{} << u"-x"_s;
        // "--agenda" counts only as the first argument; anywhere else it is reported like an
        // unknown option.
        QTest::newRow("agenda not first")
            << QStringList{u"--tray"_s, u"--agenda"_s} << K::BadOption << true
            << QStringList{} << u"--agenda"_s;
        // A lone "-" is no option (a file name in other programs): the window gets it.
        QTest::newRow("lone dash") << QStringList{u"-"_s} << K::Window << false
                                   << QStringList{u"-"_s} << QString();
    }
    void startRequests()
    {
        QFETCH(QStringList, arguments);
        QFETCH(StartRequest::Kind, kind);
        QFETCH(bool, inTray);
        QFETCH(QStringList, windowArguments);
        QFETCH(QString, badOption);
        const StartRequest request = cli::parseStartRequest(arguments);
        QCOMPARE(request.kind, kind);
        QCOMPARE(request.badOption, badOption);
        // Help, Version and Agenda rows carry false and empty lists that are never compared.
        if (kind == StartRequest::Kind::Window || kind == StartRequest::Kind::BadOption)
            QCOMPARE(request.inTray, inTray);
        if (kind == StartRequest::Kind::Window)
            QCOMPARE(request.windowArguments, windowArguments);
    }
};

// Builds a main() on QCoreApplication, since the parser needs no widgets.
QTEST_GUILESS_MAIN(TestStartArguments)
#include "tst_start_arguments.moc"
