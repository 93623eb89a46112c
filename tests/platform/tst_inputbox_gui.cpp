// The input box itself, answered as a user would: a masked answer shows
// "*", and the box is wide enough for its caption.
#include "platform/widgets/InputBox.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace brivane;
using platform::InputBox;

class TestInputBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMaskedAnswerShowsAsterisksInABoxWideEnoughForItsCaption()
    {
        const QString caption = QStringLiteral("Confirm password");
        QString shown;
        int width = 0;
        test::answerNextModal<QInputDialog>(this, [&](QInputDialog* box) {
            auto* field = box->findChild<QLineEdit*>();
            QTest::keyClicks(field, QStringLiteral("abc"));
            shown = field->displayText();
            width = box->width();
            box->accept();
        });
        InputBox::setScripted(false);
        const QString answer =
            InputBox::ask(nullptr, caption, QStringLiteral("Retype new password"), QString(), true);
        QCOMPARE(answer, QStringLiteral("abc"));
        QCOMPARE(shown, QStringLiteral("***"));
        QVERIFY2(width >= QFontMetrics(QApplication::font()).horizontalAdvance(caption) + 120,
                 qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(TestInputBox)
#include "tst_inputbox_gui.moc"
