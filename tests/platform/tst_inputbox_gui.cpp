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

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::InputBox;

class TestInputBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aMaskedAnswerShowsAsterisksInABoxWideEnoughForItsCaption()
    {
        const QString caption = u"Confirm password"_s;
        QString shown;
        int width = 0;
        // The handler answers the next QInputDialog. It types into the line edit, records what the
        // field shows and how wide the box is, then accepts the box so that ask returns.
        test::answerNextModal<QInputDialog>(this, [&](QInputDialog* box) {
            auto* field = box->findChild<QLineEdit*>();
            QTest::keyClicks(field, u"abc"_s);
            shown = field->displayText();
            width = box->width();
            box->accept();
        });
        // Scripted mode is off, so ask opens the real dialog that the handler answers.
        InputBox::setScripted(false);
        const QString answer =
            InputBox::ask(nullptr, caption, u"Retype new password"_s, QString(), true);
        QCOMPARE(answer, u"abc"_s);
        QCOMPARE(shown, u"***"_s);
        // The box must be at least as wide as the caption in the application font, plus 120
        // pixels.
        QVERIFY2(width >= QFontMetrics(QApplication::font()).horizontalAdvance(caption) + 120,
                 qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(TestInputBox)
#include "tst_inputbox_gui.moc"
