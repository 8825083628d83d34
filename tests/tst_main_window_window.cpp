#include "MainWindowTest.h"

#include "screenkit/DialogShowMsg.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <QTimer>

// The main window itself: its popup, moving and resizing by mouse, and its
// look.
class TestMainWindowWindow : public MainWindowTest
{
    Q_OBJECT

private slots:
    void popupHidesTwoSecondsAfterTheLastMessage();
    void windowMovesAndResizesByMouse();
    void windowIsDarkAndItsChineseTextsHaveGlyphs();
};

void TestMainWindowWindow::popupHidesTwoSecondsAfterTheLastMessage()
{
    open(false);
    window()->findChild<QTimer *>(QStringLiteral("mainTimer"))->stop();
    window()->showMessage(0, QStringLiteral("提示"), QStringLiteral("one"));
    tick(10);
    window()->showMessage(0, QStringLiteral("提示"), QStringLiteral("two"));
    tick(19);
    QCOMPARE(popupText(), QStringLiteral("two"));
    tick(1);
    QVERIFY(popup()->isHidden());
}

void TestMainWindowWindow::windowMovesAndResizesByMouse()
{
    open(false);
    window()->move(100, 50);
    const QPoint origin = window()->mapToGlobal(QPoint(0, 0));

    step("drag from inside moves the window");
    const QPoint inside(2, 300);  // the layout's margin: the window itself gets the events
    sendMouse(window(), QEvent::MouseMove, QPoint(400, 400), origin + QPoint(400, 400), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window()->cursor().shape(), Qt::ArrowCursor);
    sendMouse(window(), QEvent::MouseButtonPress, QPoint(400, 400), origin + QPoint(400, 400), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(window(), QEvent::MouseMove, QPoint(400, 400), origin + QPoint(430, 420), Qt::NoButton,
              Qt::LeftButton);
    QCOMPARE(window()->mapToGlobal(QPoint(0, 0)), origin + QPoint(30, 20));
    sendMouse(window(), QEvent::MouseButtonRelease, QPoint(400, 400), origin + QPoint(430, 420), Qt::LeftButton,
              Qt::NoButton);

    step("drag the bottom edge");
    const QPoint moved = window()->mapToGlobal(QPoint(0, 0));
    const QPoint bottom = moved + QPoint(600, window()->height() - 1);
    sendMouse(window(), QEvent::MouseMove, QPoint(600, window()->height() - 1), bottom, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window()->cursor().shape(), Qt::SizeVerCursor);
    sendMouse(window(), QEvent::MouseButtonPress, QPoint(600, window()->height() - 1), bottom, Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(window(), QEvent::MouseMove, inside, moved + QPoint(600, 750), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window()->height(), 750);
    QCOMPARE(window()->mapToGlobal(QPoint(0, 0)), moved);
    sendMouse(window(), QEvent::MouseButtonRelease, inside, moved + QPoint(600, 750), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(window()->cursor().shape(), Qt::ArrowCursor);
}

void TestMainWindowWindow::windowIsDarkAndItsChineseTextsHaveGlyphs()
{
    open(false);
    QTest::qWait(50);
    const QImage shot = window()->grab().toImage();
    QCOMPARE(shot.size(), startSize());
    // The page area and the window frame are dark.
    for (const QPoint &at : {QPoint(600, 400), QPoint(1, 1), QPoint(shot.width() - 2, shot.height() - 2)})
        QVERIFY2(qGray(shot.pixel(at)) < 48, qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));

    step("every Chinese character shown is in the font that draws it");
    int checked = 0;
    QStringList missing;
    for (QWidget *widget : window()->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        const QRawFont font = QRawFont::fromFont(widget->font());
        for (const QChar character : text) {
            if (character.unicode() < 0x2E80)
                continue;
            ++checked;
            if (!font.supportsCharacter(character))
                missing << QStringLiteral("%1 in %2 (%3)").arg(character, widget->objectName(), font.familyName());
        }
    }
    QVERIFY(checked > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Microsoft YaHei"))).family(), QStringLiteral("WenQuanYi Micro Hei"));
}

QTEST_MAIN(TestMainWindowWindow)
#include "tst_main_window_window.moc"
