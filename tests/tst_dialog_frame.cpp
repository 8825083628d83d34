/*
 * Operates the shared window parts as a user would and reads the result from their child widgets,
 * found by object name. Presses, moves and clicks are sent to the widgets directly; for a dialog
 * run with exec, the answer is scheduled beforehand because exec blocks. Texts depend on the
 * global gMac.var.language, which goes back to 0 before a test. One test stands apart: it scans
 * the program's sources for image paths and loads the pictures they name.
 */
#include "ScreenHelpers.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/PopupTimer.h"
#include "screenkit/RateOfProgressQW.h"
#include "screenkit/UIDialogTitleBar.h"

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QDirIterator>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>
#include <QtTest>

// The dialog frame and title bar, the message popup, the confirmation dialog
// and the transfer progress overlay.
class TestDialogFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // 0 selects the Chinese texts; some tests switch to 1 for English, and the setting outlives
    // their widgets.
    void init() { gMac.var.language = 0; }

    void titleBarShowsProductNameUntilTitled();
    void titleBarDragsOnlyWithLeftButton_data();
    void titleBarDragsOnlyWithLeftButton();
    void doubleClickTogglesMaximisedEvenWithButtonHidden();
    void hiddenButtonReturnsToItsPlace();

    void popupIconByType_data();
    void popupIconByType();
    void popupKeepsItsFrame();
    void popupCloseButtonRejects();
    void popupStaysTwoSecondsAfterTheLastMessage_data();
    void popupStaysTwoSecondsAfterTheLastMessage();

    void confirmationResults_data();
    void confirmationResults();
    void confirmationFollowsTheLanguage();

    void everyImageOfTheShellLoads();

    void progressLabels_data();
    void progressLabels();
    void progressFreshAndRetranslated();
};

namespace {

// A frameless dialog with a title bar on top, as every dialog has.
struct TitledDialog
{
    // The window flags are set before show(), because changing them on a visible widget hides it.
    // The dialog moves to a known place last.
    TitledDialog()
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        titleBar = new UIDialogTitleBar(&dialog);
        layout->addWidget(titleBar);
        layout->addStretch();
        dialog.resize(300, 200);
        dialog.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        dialog.show();
        dialog.move(100, 100);
    }
    QLabel *label() const { return titleBar->findChild<QLabel *>(QStringLiteral("lbTitle")); }
    QPushButton *button(const char *name) const { return titleBar->findChild<QPushButton *>(QLatin1String(name)); }

    QDialog dialog;
    // Owned by dialog as its child, so it is not deleted here.
    UIDialogTitleBar *titleBar;
};

QLabel *label(QWidget *parent, const char *name)
{
    return parent->findChild<QLabel *>(QLatin1String(name));
}

} // namespace

void TestDialogFrame::initTestCase()
{
    resetMacData();
    gMac.var.fontPixelSize = 12;
}

void TestDialogFrame::titleBarShowsProductNameUntilTitled()
{
    TitledDialog window;
    QCOMPARE(window.label()->text(), QStringLiteral("TALVEK55R"));
    window.titleBar->setTitle(QStringLiteral("提示"));
    QCOMPARE(window.label()->text(), QStringLiteral("提示"));
}

void TestDialogFrame::titleBarDragsOnlyWithLeftButton_data()
{
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("heldButtons");
    QTest::addColumn<QPoint>("moved");
    // The distance is the difference of the global positions: (515, 293) - (500, 300) = (15, -7).
    // The second row shows that the buttons held during the move decide, not the one that was
    // pressed.
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::LeftButton) << QPoint(15, -7);
    QTest::newRow("right press, left held") << int(Qt::RightButton) << int(Qt::LeftButton) << QPoint(15, -7);
    QTest::newRow("right held") << int(Qt::RightButton) << int(Qt::RightButton) << QPoint();
    QTest::newRow("middle held") << int(Qt::MiddleButton) << int(Qt::MiddleButton) << QPoint();
}

void TestDialogFrame::titleBarDragsOnlyWithLeftButton()
{
    QFETCH(int, pressButton);
    QFETCH(int, heldButtons);
    QFETCH(QPoint, moved);
    TitledDialog window;
    const QPoint start = window.dialog.pos();
    const auto press = Qt::MouseButton(pressButton);
    const auto held = Qt::MouseButtons(heldButtons);

    // Press on the name label, which leaves the press to the bar.
    sendMouse(window.label(), QEvent::MouseButtonPress, {10, 10}, {500, 300}, press, press);
    sendMouse(window.label(), QEvent::MouseMove, {25, 3}, {515, 293}, Qt::NoButton, held);
    QCOMPARE(window.dialog.pos(), start + moved);
    // The next move counts from the previous event, not from the press.
    sendMouse(window.label(), QEvent::MouseMove, {20, 5}, {510, 295}, Qt::NoButton, held);
    // From (515, 293) to (510, 295) is (-5, 2), which adds up to (10, -5) from the start.
    QCOMPARE(window.dialog.pos(), start + moved + (moved.isNull() ? QPoint() : QPoint(-5, 2)));

    sendMouse(window.label(), QEvent::MouseButtonRelease, {20, 5}, {510, 295}, press, Qt::NoButton);
    const QPoint released = window.dialog.pos();
    // The left button is reported as held, yet without a press after the release the bar must stay
    // put.
    sendMouse(window.label(), QEvent::MouseMove, {40, 5}, {530, 295}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.dialog.pos(), released);
}

void TestDialogFrame::doubleClickTogglesMaximisedEvenWithButtonHidden()
{
    TitledDialog window;
    // Hiding the button takes away neither the double click nor the icon's update: res.png while
    // maximised, exp.png otherwise.
    window.titleBar->setMaxButtonHidden(true);
    QTest::mouseDClick(window.label(), Qt::LeftButton);
    QVERIFY(window.dialog.isMaximized());
    QVERIFY(sameIcon(window.button("btnMax")->icon(), QStringLiteral(":/images/res.png")));
    QTest::mouseDClick(window.label(), Qt::LeftButton);
    QVERIFY(!window.dialog.isMaximized());
    QVERIFY(sameIcon(window.button("btnMax")->icon(), QStringLiteral(":/images/exp.png")));
}

void TestDialogFrame::hiddenButtonReturnsToItsPlace()
{
    TitledDialog window;
    QPushButton *max = window.button("btnMax");
    const QRect place = max->geometry();
    window.titleBar->setMaxButtonHidden(true);
    // Forces the layout to be worked out now; otherwise it would wait for the event loop, and the
    // geometry compared below could be out of date.
    window.titleBar->layout()->activate();
    QVERIFY(!max->isVisible());
    window.titleBar->setMaxButtonHidden(false);
    window.titleBar->layout()->activate();
    QVERIFY(max->isVisible());
    QCOMPARE(max->geometry(), place);
}

void TestDialogFrame::popupIconByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    // Types 0 and 2 have pictures of their own; 1 and unknown values such as 3 and -1 share the
    // warning picture.
    QTest::newRow("0 outcome") << 0 << ":/images/alert.png";
    QTest::newRow("1 warning") << 1 << ":/images/alarm.png";
    QTest::newRow("2 connection") << 2 << ":/images/usb_connect.png";
    QTest::newRow("3") << 3 << ":/images/alarm.png";
    QTest::newRow("-1") << -1 << ":/images/alarm.png";
}

void TestDialogFrame::popupIconByType()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    DialogShowMsg popup(nullptr);
    popup.setMessage(type, QStringLiteral("提示"), QStringLiteral("设备未连接！"));
    QVERIFY(samePicture(label(&popup, "lbImg")->pixmap(Qt::ReturnByValue), icon));
    QCOMPARE(titleOf(&popup), QStringLiteral("提示"));
    QCOMPARE(label(&popup, "lbMsg")->text(), QStringLiteral("设备未连接！"));
    // setMessage only fills the popup in; showing it is left to the caller.
    QVERIFY(!popup.isVisible());

    DialogACK question(nullptr);
    question.setMessage(type, QStringLiteral("提示"), QStringLiteral("?"));
    QVERIFY(samePicture(label(&question, "lbImg")->pixmap(Qt::ReturnByValue), icon));
}

void TestDialogFrame::popupKeepsItsFrame()
{
    gMac.var.language = 1;
    DialogShowMsg popup(nullptr);
    QCOMPARE(titleOf(&popup), QStringLiteral("Tips"));
    // Every dialog's frame, but of the dialog type: a window manager takes a
    // window as transient for another only when it is a dialog.
    QCOMPARE(popup.windowFlags(), Qt::WindowFlags(0xE803));
    popup.setMessage(0, QStringLiteral("Tips"), QString());
    QVERIFY(label(&popup, "lbMsg")->text().isEmpty());
    QVERIFY(samePicture(label(&popup, "lbImg")->pixmap(Qt::ReturnByValue), QStringLiteral(":/images/alert.png")));
    // A text far too long must not stretch the popup: equal minimum and maximum sizes keep it at
    // 321 × 180.
    popup.setMessage(0, QStringLiteral("Tips"), QString(400, QLatin1Char('x')));
    popup.show();
    QCOMPARE(popup.size(), QSize(321, 180));
    QCOMPARE(popup.minimumSize(), popup.maximumSize());
}

void TestDialogFrame::popupCloseButtonRejects()
{
    DialogShowMsg popup(nullptr);
    popup.setMessage(2, QStringLiteral("提示"), QStringLiteral("USB连接已断开!"));
    popup.show();
    // Connected before the click, as the signal is emitted during it; the argument 0 is
    // QDialog::Rejected.
    QSignalSpy finished(&popup, &QDialog::finished);
    QTest::mouseClick(popup.findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    QVERIFY(!popup.isVisible());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);
}

void TestDialogFrame::confirmationResults_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("确认") << "btnOK" << 1;
    QTest::newRow("取消") << "btnCancel" << 0;
    QTest::newRow("title bar close") << "btnClose" << 0;
    // Escape is a key and has no button name, so this row takes the other branch in the test.
    QTest::newRow("Escape") << "" << 0;
}

void TestDialogFrame::confirmationResults()
{
    QFETCH(QString, answer);
    QFETCH(int, result);
    DialogACK question(nullptr);
    question.setMessage(1, QStringLiteral("提示"), QStringLiteral("是否恢复出厂设置? 所有数据会丢失！"));
    QCOMPARE(label(&question, "lbMsg")->text(), QStringLiteral("是否恢复出厂设置? 所有数据会丢失！"));
    QCOMPARE(question.size(), QSize(400, 221));
    // Kept in a variable of its own so that the pointer from constData() stays valid while the
    // dialog runs.
    const QByteArray button = answer.toLatin1();
    if (answer.isEmpty()) {
        // Scheduled before exec(), which returns only once the dialog is closed; the timer fires
        // inside the dialog's own event loop.
        QTimer::singleShot(0, &question, [&question] { QTest::keyClick(&question, Qt::Key_Escape); });
        QCOMPARE(question.exec(), result);
    } else {
        clickWhenModal(&question, button.constData());
        QCOMPARE(question.exec(), result);
    }
    // The same dialog serves the next question.
    clickWhenModal(&question, "btnOK");
    // Accepting after a rejection shows that the earlier result does not stick.
    QCOMPARE(question.exec(), 1);
}

void TestDialogFrame::confirmationFollowsTheLanguage()
{
    DialogACK question(nullptr);
    auto button = [&question](const char *name) {
        return question.findChild<QPushButton *>(QLatin1String(name))->text();
    };
    QCOMPARE(button("btnOK"), QStringLiteral("确认"));
    QCOMPARE(button("btnCancel"), QStringLiteral("取消"));
    QCOMPARE(titleOf(&question), QStringLiteral("提示"));

    gMac.var.language = 1;
    // The buttons and title bar pick up the new language with the next message. The given title
    // goes to the window title, while the bar keeps its fixed text.
    question.setMessage(1, QStringLiteral("Anything"), QStringLiteral("text"));
    QCOMPARE(button("btnOK"), QStringLiteral("Sure"));
    QCOMPARE(button("btnCancel"), QStringLiteral("Cancel"));
    QCOMPARE(titleOf(&question), QStringLiteral("Tips"));
    QCOMPARE(question.windowTitle(), QStringLiteral("Anything"));
}

// Every picture the code and forms name is in the resources.
void TestDialogFrame::everyImageOfTheShellLoads()
{
    // Qt takes both ":/images/x" and ":images/x".
    static const QRegularExpression path(QStringLiteral(":/?images/[A-Za-z0-9_.]+"));
    QSet<QString> named;
    // The sources are read while the test runs, so the source tree must be present; a folder left
    // out of this list goes unchecked.
    for (const char *folder : {"app", "forms", "pages", "detached", "device"}) {
        QDirIterator files(QStringLiteral(TALVEK_SOURCE_DIR "/") + QLatin1String(folder), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // A match ends at the first character outside letters, digits, underscore and dot, so
            // an image name with a hyphen would be cut short and fail to load.
            auto matches = path.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext())
                named.insert(matches.next().captured());
        }
    }
    // Guards against a scan that found nothing, for which the loop below would pass without a
    // check.
    QVERIFY(named.contains(QStringLiteral(":/images/app.ico")));
    for (const QString &image : named)
        QVERIFY2(!QPixmap(image).isNull(), qPrintable(image));
    QCOMPARE(QPixmap(QStringLiteral(":/images/alert.png")).size(), QSize(48, 48));
    QCOMPARE(QPixmap(QStringLiteral(":/images/alarm.png")).size(), QSize(48, 48));
    QCOMPARE(QPixmap(QStringLiteral(":/images/usb_connect.png")).size(), QSize(32, 32));
}

void TestDialogFrame::progressLabels_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << 0 << 0 << "0%";
    QTest::newRow("42") << 42 << 42 << "42%";
    QTest::newRow("full") << 100 << 100 << "100%";
    // The slider limits itself to 0 to 100, while the label prints the number it was given.
    QTest::newRow("above") << 150 << 100 << "150%";
    QTest::newRow("below") << -5 << 0 << "-5%";
}

void TestDialogFrame::progressLabels()
{
    QFETCH(int, percent);
    QFETCH(int, bar);
    QFETCH(QString, text);
    RateOfProgressQW progress(nullptr);
    progress.setProgress(percent);
    QCOMPARE(progress.findChild<QSlider *>(QStringLiteral("hsProgress"))->value(), bar);
    QCOMPARE(label(&progress, "lbProgress")->text(), text);
}

void TestDialogFrame::progressFreshAndRetranslated()
{
    RateOfProgressQW progress(nullptr);
    auto *bar = progress.findChild<QSlider *>(QStringLiteral("hsProgress"));
    QCOMPARE(label(&progress, "lbTile")->text(), QStringLiteral("数据传输"));
    // The label's starting text does not depend on the bar, which begins at 0; setProgress writes
    // both.
    QCOMPARE(label(&progress, "lbProgress")->text(), QStringLiteral("100%"));
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isEnabled());

    gMac.var.language = 1;
    progress.updateLanguage();
    QCOMPARE(label(&progress, "lbTile")->text(), QStringLiteral("Data transfer......"));
    // Without a change of language the title is left alone.
    progress.setTitle(QStringLiteral("set by the window"));
    progress.updateLanguage();
    QCOMPARE(label(&progress, "lbTile")->text(), QStringLiteral("set by the window"));
}

void TestDialogFrame::popupStaysTwoSecondsAfterTheLastMessage_data()
{
    QTest::addColumn<bool>("hold");
    QTest::addColumn<int>("secondMessageAt");  // tick of a later message, -1 none
    QTest::addColumn<int>("hiddenAfter");      // ticks from the first message, -1 never

    QTest::newRow("one message") << false << -1 << 20;
    // The second message starts the count anew: it comes after 15 ticks, so the popup goes at 15 +
    // 20 = 35.
    QTest::newRow("a later message takes its time") << false << 15 << 35;
    // Held at every tick, the popup outlives its time, yet the counting still ends, as the last
    // check shows.
    QTest::newRow("held when due stays up") << true << -1 << -1;
}

void TestDialogFrame::popupStaysTwoSecondsAfterTheLastMessage()
{
    QFETCH(bool, hold);
    QFETCH(int, secondMessageAt);
    QFETCH(int, hiddenAfter);

    DialogShowMsg popup;
    PopupTimer time(&popup);
    time.show(0, QStringLiteral("t"), QStringLiteral("first"));
    for (int tick = 1; tick <= 40; ++tick) {
        // Places the message between ticks 15 and 16. A value of -1 never matches, as tick - 1
        // starts at 0.
        if (tick - 1 == secondMessageAt)
            time.show(1, QStringLiteral("t"), QStringLiteral("second"));
        time.tick(hold);
        // The popup is hidden by the due tick itself: visible after tick 19, gone after tick 20.
        QCOMPARE(popup.isVisible(), hiddenAfter < 0 || tick < hiddenAfter);
    }
    QVERIFY(!time.isCounting());
}

QTEST_MAIN(TestDialogFrame)
#include "tst_dialog_frame.moc"
