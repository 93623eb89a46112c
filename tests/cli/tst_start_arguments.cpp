#include "cli/StartArguments.h"

#include <QTest>

using namespace brivane;
using cli::StartRequest;

Q_DECLARE_METATYPE(StartRequest::Kind)

class TestStartArguments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What a start asks for. The options of a window start are taken out of
    // the arguments, so the day-start check still finds "control" first.
    void startRequests_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<StartRequest::Kind>("kind");
        QTest::addColumn<bool>("inTray");
        QTest::addColumn<QStringList>("windowArguments");
        QTest::addColumn<QString>("badOption");
        using K = StartRequest::Kind;
        const QString control = QStringLiteral("control");
        QTest::newRow("nothing") << QStringList{} << K::Window << false << QStringList{} << QString();
        QTest::newRow("control") << QStringList{control} << K::Window << false << QStringList{control}
                                 << QString();
        QTest::newRow("tray") << QStringList{QStringLiteral("--tray")} << K::Window << true << QStringList{}
                              << QString();
        QTest::newRow("tray before control") << QStringList{QStringLiteral("--tray"), control} << K::Window
                                             << true << QStringList{control} << QString();
        QTest::newRow("tray after control") << QStringList{control, QStringLiteral("--tray")} << K::Window
                                            << true << QStringList{control} << QString();
        QTest::newRow("short help") << QStringList{QStringLiteral("-h")} << K::Help << false << QStringList{}
                                    << QString();
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << K::Help << false << QStringList{}
                              << QString();
        QTest::newRow("help after tray") << QStringList{QStringLiteral("--tray"), QStringLiteral("-h")}
                                         << K::Help << false << QStringList{} << QString();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << K::Version << false
                                 << QStringList{} << QString();
        QTest::newRow("agenda") << QStringList{QStringLiteral("--agenda"), QStringLiteral("--days"),
                                               QStringLiteral("3")}
                                << K::Agenda << false << QStringList{} << QString();
        QTest::newRow("unknown long option") << QStringList{QStringLiteral("--frobnicate")} << K::BadOption
                                             << false << QStringList{} << QStringLiteral("--frobnicate");
        QTest::newRow("unknown short option after tray")
            << QStringList{QStringLiteral("--tray"), QStringLiteral("-x")} << K::BadOption << true
            << QStringList{} << QStringLiteral("-x");
        QTest::newRow("agenda not first")
            << QStringList{QStringLiteral("--tray"), QStringLiteral("--agenda")} << K::BadOption << true
            << QStringList{} << QStringLiteral("--agenda");
        // A lone "-" is no option (a file name in other programs): the window gets it.
        QTest::newRow("lone dash") << QStringList{QStringLiteral("-")} << K::Window << false
                                   << QStringList{QStringLiteral("-")} << QString();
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
        if (kind == StartRequest::Kind::Window || kind == StartRequest::Kind::BadOption)
            QCOMPARE(request.inTray, inTray);
        if (kind == StartRequest::Kind::Window)
            QCOMPARE(request.windowArguments, windowArguments);
    }
};

QTEST_GUILESS_MAIN(TestStartArguments)
#include "tst_start_arguments.moc"
