#include "Deadlines.h"
#include "ProgramFixture.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "app/DialogEncryption.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "device/MacData.h"
#include "hid/EmulatedHid.h"
#include "pages/delay/UIDelayItemI.h"
#include "pages/eq/UIEQItem.h"
#include "pages/eq/UIOutChItem.h"
#include "pages/input/UIInputMixer.h"
#include "pages/mixer/UIMixItemI.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

// Where the keyboard is after a page shows decides what the next keys
// change. Whatever the user left it in, on the page left or nowhere, the
// keys then act on what the opened page shows as current, or on nothing.
// The keys go to the window as the system delivers them: to whatever has
// the keyboard, or to nothing.
class TestPageKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysActOnlyOnWhatTheOpenedPageShowsCurrent_data();
    void keysActOnlyOnWhatTheOpenedPageShowsCurrent();

private:
    bool openConnected(bool locked);

    std::unique_ptr<ProgramFixture> program;
    std::unique_ptr<MainWindow> window;
};

namespace {

enum Page { Input, Mixer, EQ, Delay, System };

// The bytes of the record that the keys may change on the page shown: the
// value the page shows as current. Empty where nothing may change.
struct Range
{
    int offset = 0;
    int size = 0;
};

// An output's field, where recordBytes lays it: after the music and spare channels.
template<typename Field>
Range outputField(const Field &field)
{
    const MacRec &rec = gMac.macRec;
    const auto at = reinterpret_cast<const char *>(&field) - reinterpret_cast<const char *>(rec.output);
    return {int(sizeof rec.music + sizeof rec.spareCh + at), int(sizeof(Field))};
}

Range currentValue(int page, bool covered)
{
    if (covered)
        return {};
    const MacVar &var = gMac.var;
    const OutputCh &output = gMac.macRec.output[var.curChannel];
    switch (page) {
    case Delay:
        return outputField(output.delay);
    case EQ:
        if (var.eqFocus == PAGE_FUN_EQ)
            return outputField(output.EQ[var.curEQ]);
        return outputField(output.volume);
    default:
        return {};
    }
}

QByteArray record()
{
    const auto lock = gMac.lockRecords();
    return recordBytes(gMac.macRec);
}

template<typename Item>
Item *itemOf(QWidget *root, int channel)
{
    for (Item *item : root->findChildren<Item *>()) {
        if (item->channel() == channel)
            return item;
    }
    return nullptr;
}

// The user's way into a control: a press in it. A list that opens on the
// press is closed again with Escape.
void pressIn(QWidget *control)
{
    QVERIFY(control && control->isVisible());
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    settle();
    if (QWidget *list = QApplication::activePopupWidget()) {
        QTest::keyClick(list, Qt::Key_Escape);
        settle();
    }
    QVERIFY(control->hasFocus());
}

constexpr int pickedOutput = 5; // OUT6: the stack's first edit is OUT1's

// Leaves the keyboard in an edit of `page`, as a user who typed there.
void keyboardInAnEditOf(MainWindow &window, int page)
{
    switch (page) {
    case Input:
        pressIn(child<QLineEdit>(child<UIInputMixer>(&window, "inputMixL"), "leVal_3"));
        break;
    case Mixer:
        for (UIMixItemI *cell : window.findChildren<UIMixItemI *>()) {
            if (cell->channel() == pickedOutput && cell->source() == 2)
                pressIn(child<QLineEdit>(cell, "leVal"));
        }
        break;
    case EQ:
        pressIn(child<QLineEdit>(itemOf<UIOutChItem>(&window, pickedOutput), "leOutVol"));
        break;
    case Delay:
        pressIn(child<QLineEdit>(itemOf<UIDelayItemI>(&window, pickedOutput), "leMS"));
        break;
    case System:
        pressIn(child<QLineEdit>(&window, "lineEdit_2")); // the digital source's level
        break;
    default:
        QFAIL("no such page");
    }
}

void keyboardNowhere(MainWindow &window)
{
    if (QWidget *focus = window.focusWidget())
        focus->clearFocus();
    QVERIFY(!QApplication::focusWidget());
}

void showPage(MainWindow &window, int index)
{
    showPageIn(window, index);
    settle();
}

// What a user tries on the page: the arrow keys, Home and End, and on the
// system page a digit confirmed with Return.
void pressKeys(MainWindow &window, int page)
{
    QWindow *handle = window.windowHandle();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(handle, key);
        settle();
    }
    if (page == System) {
        QTest::keyClick(handle, '9');
        QTest::keyClick(handle, Qt::Key_Return);
        settle();
    }
}

// The system page's lock button opens the lock dialog, which the user
// closes again with Escape.
void closeTheLockDialog(MainWindow &window)
{
    auto *dialog = window.findChild<DialogEncryption *>();
    QVERIFY(dialog);
    actWhenShown(dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
    click(&window, "btnAdvFun_3");
    QVERIFY(waitUntil([dialog] { return !dialog->isVisible(); }, "the lock dialog to close"));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    settle();
}

using Steps = std::function<void(MainWindow &)>;

} // namespace

Q_DECLARE_METATYPE(Steps)

void TestPageKeyboard::initTestCase()
{
    registerFontSubstitutes();
}

void TestPageKeyboard::init()
{
    program = std::make_unique<ProgramFixture>();
    gMac.var.eqFocus = 0; // as at start: no area of the EQ page has owned the keys yet
}

void TestPageKeyboard::cleanup()
{
    window.reset();
    program.reset();
}

// The window as `main` builds it, on a device it has synchronised with.
bool TestPageKeyboard::openConnected(bool locked)
{
    EmulatedHid::attach(ProgramFixture::devicePath);
    if (locked) {
        EmulatedHid::withDevice(ProgramFixture::devicePath, [](EmulatedDevice &device) {
            device.group(0).output[0].encByte = 0;
            for (int i = 0; i < 6; ++i)
                device.group(0).output[1 + i].encByte = quint8('1' + i);
        });
    }
    window = std::make_unique<MainWindow>();
    showMainWindow(*window);
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        return false;
    for (int i = 0; i < 10; ++i)
        window->timeoutSlot();
    return waitUntil([] { return ProgramFixture::synchronisations() >= 1; }, "the first synchronisation")
        && bool(gMac.var.encrypted) == locked;
}

void TestPageKeyboard::keysActOnlyOnWhatTheOpenedPageShowsCurrent_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<int>("opened");

    const auto leftIn = [](int page) {
        return Steps([page](MainWindow &w) {
            showPage(w, page);
            keyboardInAnEditOf(w, page);
        });
    };
    const auto nothingOn = [](int page) {
        return Steps([page](MainWindow &w) {
            showPage(w, page);
            keyboardNowhere(w);
        });
    };
    const char *const names[] = {"input", "mixer", "EQ", "delay", "system"};
    // The page left for each page opened: the keyboard in one of its edits,
    // or nowhere.
    const int leftWithAnEdit[] = {Delay, Delay, Delay, EQ, Delay};
    const int leftWithNothing[] = {Mixer, EQ, Input, System, Mixer};
    for (int page = Input; page <= System; ++page) {
        QTest::addRow("%s, keyboard left in an edit of the %s page", names[page], names[leftWithAnEdit[page]])
            << false << leftIn(leftWithAnEdit[page]) << page;
        QTest::addRow("%s, nothing focused on the %s page", names[page], names[leftWithNothing[page]])
            << false << nothingOn(leftWithNothing[page]) << page;
    }

    QTest::newRow("mixer, keyboard left in a slider of the delay page") << false << Steps([](MainWindow &w) {
        showPage(w, Delay);
        pressIn(child<QWidget>(itemOf<UIDelayItemI>(&w, pickedOutput), "slider"));
    }) << int(Mixer);
    QTest::newRow("delay, keyboard left in a list of the EQ page") << false << Steps([](MainWindow &w) {
        showPage(w, EQ);
        keyboardInAnEditOf(w, EQ);
        pressIn(child<QWidget>(&w, "cbTypeL"));
    }) << int(Delay);
    QTest::newRow("delay opened again: the stack brings back the edit left there") << false << Steps([](MainWindow &w) {
        showPage(w, Delay);
        pressIn(child<QLineEdit>(itemOf<UIDelayItemI>(&w, 2), "leMS"));
        showPage(w, EQ);
        keyboardInAnEditOf(w, EQ);
    }) << int(Delay);
    QTest::newRow("EQ opened again with the band rows owning the keys") << false << Steps([](MainWindow &w) {
        showPage(w, EQ);
        pressIn(child<QLineEdit>(child<UIEQItem>(&w, "eqItem_4"), "leG"));
        showPage(w, Delay);
        keyboardInAnEditOf(w, Delay);
    }) << int(EQ);
    QTest::newRow("EQ after a delay typed without Return") << false << Steps([](MainWindow &w) {
        showPage(w, Delay);
        QLineEdit *edit = child<QLineEdit>(itemOf<UIDelayItemI>(&w, pickedOutput), "leMS");
        pressIn(edit);
        typeText(edit, QStringLiteral("5"));
        showPage(w, EQ);
        const auto lock = gMac.lockRecords();
        QCOMPARE(gMac.macRec.output[pickedOutput].delay, quint16(240)); // committed on leaving
    }) << int(EQ);
    // The window is active again: Qt gives it back its focus, or, where it
    // had none, the first widget that takes the keyboard.
    QTest::newRow("system, after the lock dialog closed") << false << Steps([](MainWindow &w) {
        showPage(w, Delay);
        keyboardInAnEditOf(w, Delay);
        showPage(w, System);
        closeTheLockDialog(w);
    }) << int(System);
    QTest::newRow("system, nothing focused, after the lock dialog closed") << false << Steps([](MainWindow &w) {
        showPage(w, System);
        keyboardNowhere(w);
        closeTheLockDialog(w);
    }) << int(System);
    QTest::newRow("locked, EQ covered at start") << true << Steps([](MainWindow &) {}) << int(EQ);
    QTest::newRow("locked, delay covered, keyboard left in the system page") << true << Steps([](MainWindow &w) {
        showPage(w, System);
        keyboardInAnEditOf(w, System);
    }) << int(Delay);
}

void TestPageKeyboard::keysActOnlyOnWhatTheOpenedPageShowsCurrent()
{
    QFETCH(bool, locked);
    QFETCH(Steps, before);
    QFETCH(int, opened);
    QVERIFY(openConnected(locked));
    before(*window);
    if (QTest::currentTestFailed())
        return;
    showPage(*window, opened);
    QVERIFY(program->waitUntilSent());

    const quint16 channel = gMac.var.curChannel;
    const QByteArray shown = record();
    const Range current = currentValue(opened, locked);
    pressKeys(*window, opened);
    const QByteArray after = record();

    QCOMPARE(gMac.var.curChannel, channel);
    QByteArray expected = shown;
    expected.replace(current.offset, current.size, after.mid(current.offset, current.size));
    for (int i = 0; i < after.size(); ++i) {
        if (after[i] != expected[i])
            QFAIL(
                qPrintable(QStringLiteral("byte %1 of the record changed: %2 -> %3 (the current value is bytes %4..%5)")
                               .arg(i)
                               .arg(quint8(shown[i]))
                               .arg(quint8(after[i]))
                               .arg(current.offset)
                               .arg(current.offset + current.size - 1)));
    }
    if (current.size > 0)
        QVERIFY2(after.mid(current.offset, current.size) != shown.mid(current.offset, current.size),
                 "the keys did not reach the current value");
}

QTEST_MAIN(TestPageKeyboard)
#include "tst_page_keyboard.moc"
