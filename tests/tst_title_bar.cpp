/*
 * Tests the title bar by itself in a bare frameless window, without a device or the rest of the
 * program. init() builds a new window at a known place for each test and cleanup() deletes it
 * together with the bar, its child. Mouse events go in with chosen cursor positions, and the
 * results are read from the window's position, state and opacity, from icons and texts, and from
 * the bar's signals. Closing asks a modal question, so a test arranges the answer with
 * clickWhenModal() before it clicks.
 */
#include "ScreenHelpers.h"

#include "screenkit/DialogACK.h"
#include "screenkit/Setting.h"
#include "app/UITitleBar.h"

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QtTest>

// The main window's title bar: drag, maximise, connection button, the close
// sequence with its question and fade, and the menus it builds.
class TestTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dragMovesByTheCursorsMovement();
    void pressOnAButtonStartsNoDrag();
    void doubleClickTogglesMaximised();
    void connectionButton();
    void onlyTheVisibleWidgetsShow();
    void cancelledCloseLeavesTheWindow_data();
    void cancelledCloseLeavesTheWindow();
    void confirmedCloseFadesOutThenCloses();
    void closeOfAWindowGoneAsksNothing();
    void menuActionsAreMadeOnceAndRetranslated();
    void optionsMenuLayout();

private:
    QWidget *window = nullptr;
    UITitleBar *titleBar = nullptr;

    template<typename T>
    T *child(const char *name) const { return titleBar->findChild<T *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    DialogACK *question() const { return titleBar->findChild<DialogACK *>(); }
};

void TestTitleBar::initTestCase()
{
    // gMac is shared by all the tests and reset just once here, so init() sets the language again
    // for each of them.
    resetMacData();
    gMac.var.fontPixelSize = 12;
}

void TestTitleBar::init()
{
    // Set before the bar is built, because its menu actions are expected in Chinese without a call
    // to updateLanguage().
    gMac.var.language = 0;
    window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    titleBar = new UITitleBar(window);
    layout->addWidget(titleBar);
    layout->addStretch();
    window->resize(1000, 400);
    window->show();
    window->move(50, 60);
}

void TestTitleBar::cleanup()
{
    // Takes the title bar with it. After closeOfAWindowGoneAsksNothing() the pointer is null and
    // the delete does nothing.
    delete window;
    window = nullptr;
}

void TestTitleBar::dragMovesByTheCursorsMovement()
{
    QLabel *name = child<QLabel>("lbTitle");
    const QPoint start = window->pos();
    sendMouse(name, QEvent::MouseButtonPress, {5, 5}, {200, 200}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(name, QEvent::MouseMove, {20, -2}, {215, 193}, Qt::NoButton, Qt::LeftButton);
    // The cursor went from (200, 200) to (215, 193) on the screen, so the window moves by (15,
    // -7).
    QCOMPARE(window->pos(), start + QPoint(15, -7));
    // A maximised window is moved like a normal one.
    window->showMaximized();
    const QPoint maximised = window->pos();
    sendMouse(name, QEvent::MouseMove, {30, 8}, {225, 203}, Qt::NoButton, Qt::LeftButton);
    // Counted from the last move, not from the press: (225, 203) less (215, 193) is (10, 10).
    QCOMPARE(window->pos(), maximised + QPoint(10, 10));
    sendMouse(name, QEvent::MouseButtonRelease, {30, 8}, {225, 203}, Qt::LeftButton, Qt::NoButton);
}

void TestTitleBar::pressOnAButtonStartsNoDrag()
{
    const QPoint start = window->pos();
    QPushButton *connect = button("btnConnect");
    sendMouse(connect, QEvent::MouseButtonPress, {5, 5}, {600, 20}, Qt::LeftButton, Qt::LeftButton);
    // The move goes to the bar with the left button still down. Had the press on the button
    // started a drag, the window would move by (40, 20).
    sendMouse(titleBar, QEvent::MouseMove, {300, 20}, {640, 40}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window->pos(), start);
    sendMouse(connect, QEvent::MouseButtonRelease, {5, 5}, {600, 20}, Qt::LeftButton, Qt::NoButton);
}

void TestTitleBar::doubleClickTogglesMaximised()
{
    QTest::mouseDClick(child<QLabel>("lbTitle"), Qt::LeftButton);
    QVERIFY(window->isMaximized());
    QVERIFY(sameIcon(button("btnMax")->icon(), QStringLiteral(":/images/res.png")));
    // A double click on the bar itself has to toggle just as one on the title label does.
    QTest::mouseDClick(titleBar, Qt::LeftButton, Qt::NoModifier, QPoint(400, 15));
    QVERIFY(!window->isMaximized());
    QVERIFY(sameIcon(button("btnMax")->icon(), QStringLiteral(":/images/exp.png")));
    QTest::mouseClick(button("btnMax"), Qt::LeftButton);
    QVERIFY(window->isMaximized());
    QTest::mouseClick(button("btnMin"), Qt::LeftButton);
    QVERIFY(window->isMinimized());
}

void TestTitleBar::connectionButton()
{
    QPushButton *connect = button("btnConnect");
    QVERIFY(sameIcon(connect->icon(), QStringLiteral(":/images/disconnect.png")));
    titleBar->setConnected(true);
    QVERIFY(sameIcon(connect->icon(), QStringLiteral(":/images/connected.png")));
    titleBar->setConnected(false);
    QVERIFY(sameIcon(connect->icon(), QStringLiteral(":/images/disconnect.png")));

    QSignalSpy pressed(titleBar, &UITitleBar::send_Signals_Connect);
    QTest::mouseClick(connect, Qt::LeftButton);
    QTest::mouseClick(connect, Qt::LeftButton);
    // Both clicks must be passed on, even in quick succession.
    QCOMPARE(pressed.count(), 2);
}

void TestTitleBar::onlyTheVisibleWidgetsShow()
{
    gMac.var.language = 1;
    // The new language takes effect only through this call; setting the variable changes no text
    // by itself.
    titleBar->updateLanguage();
    QCOMPARE(child<QLabel>("lbTitle")->text(), QStringLiteral("TALVEK55R"));
    for (const char *name : {"btnApp", "btnConnect", "btnMin", "btnMax", "btnClose"})
        QVERIFY2(child<QWidget>(name)->isVisible(), name);
    for (const char *name : {"btnOption", "btnFile", "lbMainS", "btnInputSource", "btnMenu"})
        QVERIFY2(!child<QWidget>(name)->isVisible(), name);
    // The hidden buttons are translated as well.
    QCOMPARE(button("btnOption")->text(), QStringLiteral("Options"));
    QCOMPARE(button("btnFile")->text(), QStringLiteral("File"));
}

void TestTitleBar::cancelledCloseLeavesTheWindow_data()
{
    QTest::addColumn<QString>("answer");
    // Both names are buttons of the question dialog; its btnClose is not the title bar's button of
    // the same name.
    QTest::newRow("取消") << "btnCancel";
    QTest::newRow("close button") << "btnClose";
}

void TestTitleBar::cancelledCloseLeavesTheWindow()
{
    QFETCH(QString, answer);
    // Kept in a local variable, so that the pointer given to clickWhenModal() stays valid until
    // the answer is clicked.
    const QByteArray name = answer.toLatin1();
    QSignalSpy answered(question(), &QDialog::finished);
    clickWhenModal(question(), name.constData());
    QTest::mouseClick(button("btnClose"), Qt::LeftButton);
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(answered.at(0).at(0).toInt(), 0);
    // Lets pending events run, so that a fade or close started late would still be caught.
    QTest::qWait(0);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowOpacity(), 1.0);
    QVERIFY(!window->findChild<QPropertyAnimation *>());
}

void TestTitleBar::confirmedCloseFadesOutThenCloses()
{
    // Removed first, so that finding no file at the end proves that closing wrote none.
    QFile::remove(Setting::filePath());
    gMac.var.language = 1;
    QSignalSpy answered(question(), &QDialog::finished);
    clickWhenModal(question(), "btnOK");
    QTest::mouseClick(button("btnClose"), Qt::LeftButton);
    QTRY_COMPARE(answered.count(), 1);
    QCOMPARE(question()->findChild<QLabel *>(QStringLiteral("lbMsg"))->text(),
             QStringLiteral("Please pay attention to saving sound Effect!"));

    auto *fade = window->findChild<QPropertyAnimation *>();
    QVERIFY(fade);
    QCOMPARE(fade->targetObject(), window);
    QCOMPARE(fade->propertyName(), QByteArray("windowOpacity"));
    QCOMPARE(fade->duration(), 1000);
    QVERIFY(window->isVisible());
    // Moves the animation by hand instead of waiting: 500 of 1000 ms is half way, so the opacity
    // is about 0.5 and the window must still be up.
    fade->setCurrentTime(500);
    QVERIFY(qAbs(window->windowOpacity() - 0.5) < 0.01);
    QVERIFY(window->isVisible());
    QPointer<QPropertyAnimation> ended(fade);
    // Reaching the end closes the window at once, whereas the animation is deleted only when the
    // event loop runs, hence the wait for that.
    fade->setCurrentTime(1000);
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(ended.isNull());
    // Closing saves nothing.
    QVERIFY(!QFile::exists(Setting::filePath()));
    const auto lock = gMac.lockRecords();
    // Closing must not queue any frame for the device either.
    QVERIFY(gMac.var.sendList.isEmpty());
}

void TestTitleBar::closeOfAWindowGoneAsksNothing()
{
    QTest::mouseClick(button("btnClose"), Qt::LeftButton);
    // The click must only schedule the question, because the window is deleted before the event
    // loop runs again. The null pointer keeps cleanup() from deleting it twice.
    delete window;
    window = nullptr;
    // Runs what the click left pending, which has to notice that the window is gone.
    QTest::qWait(0);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestTitleBar::menuActionsAreMadeOnceAndRetranslated()
{
    QSignalSpy codes(titleBar, &UITitleBar::sendUITitleBar_Signals_MenuOpt);
    // Direct children only, so that actions belonging to menus are not counted with the bar's ten.
    const QList<QAction *> before = titleBar->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(before.size(), 10);
    // Searches by the present text, so the same action is found under its Chinese name before the
    // refresh and its English name after it.
    auto actionNamed = [&before](const QString &text) -> QAction * {
        for (QAction *action : before) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    };
    QAction *about = actionNamed(QStringLiteral("关于我们"));
    QVERIFY(about);
    QVERIFY(actionNamed(QStringLiteral("加载整机场景")));

    gMac.var.language = 1;
    for (int refresh = 0; refresh < 3; ++refresh)
        titleBar->updateLanguage();
    // The same pointers in the same order: three refreshes may change texts but not add or replace
    // an action.
    QCOMPARE(titleBar->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly), before);
    QCOMPARE(about->text(), QStringLiteral("About us"));
    QVERIFY(actionNamed(QStringLiteral("Load All Presest")));
    QVERIFY(actionNamed(QStringLiteral("Chinese ")));

    about->trigger();
    actionNamed(QStringLiteral("Save as PC Preset"))->trigger();
    QCOMPARE(codes.count(), 2);
    // The codes arrive in the order of the triggers: 107 for "About us", then 201 for "Save as PC
    // Preset".
    QCOMPARE(codes.at(0).at(0).toInt(), 107);
    QCOMPARE(codes.at(1).at(0).toInt(), 201);
}

void TestTitleBar::optionsMenuLayout()
{
    gMac.var.language = 1;
    titleBar->updateLanguage();
    QPushButton *options = button("btnOption");
    options->show();  // no control of the program shows it
    QTest::mouseClick(options, Qt::LeftButton);
    // The menu is found right after the click returns, so opening it must not block.
    auto *menu = titleBar->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(menu);
    QCOMPARE(menu->minimumWidth(), 180);
    // The menu's top left corner lies at the button's bottom left corner, in screen coordinates.
    QCOMPARE(menu->pos(), titleBar->mapToGlobal(options->pos() + QPoint(0, options->height())));
    QStringList entries;
    // Separators are written as "-", so that their number and places are compared along with the
    // texts.
    for (QAction *action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(entries, QStringList({"Restore factory settings", "-", "Firmware update", "-", "Language", "-", "-", "-",
                                   "About us", "-"}));
    // Separators count as actions, so "Language" is at index 4, after two entries and two
    // separators.
    QMenu *languages = menu->actions().at(4)->menu();
    QVERIFY(languages);
    QCOMPARE(languages->actions().size(), 2);
    QCOMPARE(languages->actions().at(1)->text(), QStringLiteral("English"));
    menu->close();
    // A closed menu has to be deleted, not just hidden, or each opening would leave another child
    // on the bar.
    QTRY_VERIFY(!titleBar->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
}

QTEST_MAIN(TestTitleBar)
#include "tst_title_bar.moc"
