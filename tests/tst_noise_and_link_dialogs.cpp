/*
 * Checks two dialogs against the global state in gMac: the noise-gate dialog, which edits one byte
 * of the system record, and the link dialog, which sets linkDirection and emits sendClickOK. The
 * noise tests store a byte, open the dialog through the NoiseDialog fixture, act on it, then
 * compare both the byte and the text. That order matters, because opening the dialog reads the
 * byte and may already raise it. The byte is the level in dB plus 145, with 25 to 125 as the
 * editable range. Both dialogs take their texts from the current language when updateLanguage() is
 * called.
 */
#include "ScreenHelpers.h"

#include "screenkit/UIDialogTitleBar.h"
#include "pages/eq/DialogOutLink.h"
#include "pages/system/DialogNoiseT.h"

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

// The noise-gate dialog and the left/right link dialog.
class TestNoiseAndLinkDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void noiseShowsAndRaisesTheByte_data();
    void noiseShowsAndRaisesTheByte();
    void noiseOnlyWrittenWhenShown();
    void noiseTyped_data();
    void noiseTyped();
    void noiseCommitsOnFocusLossAfterAnEdit();
    void noiseSteps_data();
    void noiseSteps();
    void noiseKeysWaitWhileBusy();
    void noiseFollowsTheLanguage();

    void linkDirectionAndAnswers();
    void linkFollowsTheLanguage();
    void linkShowsBothIndicators();
};

namespace {

quint8 noiseByte()
{
    return gMac.macRec.system.noiseGate;
}

void setNoiseByte(quint8 byte)
{
    // Held to the end of the function, so the byte is written under the record lock.
    const auto lock = gMac.lockRecords();
    gMac.macRec.system.noiseGate = byte;
}

void wheel(QWidget *widget, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Halfway across and 5 pixels above the bottom edge. The event goes straight to the given
    // widget, whatever lies under that point.
    const QPoint at(widget->width() / 2, widget->height() - 5);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// An open noise dialog for the length of a test. The constructor calls updateLanguage(), which
// loads the byte into the field and raises it to 25 if it is lower, so setNoiseByte() has to come
// first.
struct NoiseDialog
{
    NoiseDialog()
        : field(child<QLineEdit>(&dialog, "leNoise"))
    {
        dialog.show();
        dialog.updateLanguage();
    }
    ~NoiseDialog() { dialog.hide(); }
    void type(const QString &text)
    {
        // The field opens with a text such as "-70dB" and holds at most 6 characters, so typing
        // without clearing would add to the old text and be cut off. clear() is not a user edit;
        // the keys that follow are.
        field->clear();
        QTest::keyClicks(field, text);
    }

    // Declared before the field pointer: members are initialised in this order, and the pointer is
    // looked up inside the finished dialog.
    DialogNoiseT dialog{nullptr};
    QLineEdit *field;
};

} // namespace

// Language 0 selects the Chinese texts, and tests here switch it to 1. The two busy flags must be
// 0, or the field would ignore the step keys.
void TestNoiseAndLinkDialogs::init()
{
    resetMacData();
    gMac.var.language = 0;
    gMac.var.upgradeRunning = 0;
    gMac.var.progressShown = 0;
}

void TestNoiseAndLinkDialogs::noiseShowsAndRaisesTheByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // Shown as byte - 145: 75 gives -70, 25 gives -120 and 125 gives -20.
    QTest::newRow("-70 dB") << 75 << 75 << "-70dB";
    QTest::newRow("lowest") << 25 << 25 << "-120dB";
    QTest::newRow("highest") << 125 << 125 << "-20dB";
    // 11 would read as -134 dB here, below the lowest level, so the dialog stores 25 in its place.
    QTest::newRow("page value -109 dB is raised") << 11 << 25 << "-120dB";
    QTest::newRow("page's off is raised") << 0 << 25 << "-120dB";
    // Only the lower end is corrected on opening: 200 stays stored and reads 200 - 145 = 55.
    QTest::newRow("above the range is shown as it is") << 200 << 200 << "55dB";
}

void TestNoiseAndLinkDialogs::noiseShowsAndRaisesTheByte()
{
    QFETCH(int, byte);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    setNoiseByte(quint8(byte));
    NoiseDialog noise;
    QCOMPARE(int(noiseByte()), stored);
    QCOMPARE(noise.field->text(), shown);
}

void TestNoiseAndLinkDialogs::noiseOnlyWrittenWhenShown()
{
    setNoiseByte(3);
    DialogNoiseT dialog(nullptr);
    QCOMPARE(int(noiseByte()), 3);
    QCOMPARE(dialog.size(), QSize(260, 160));
    // Six characters are just enough for the longest level, "-120dB".
    QCOMPARE(child<QLineEdit>(&dialog, "leNoise")->maxLength(), 6);
    // The dialog is never made visible here: this call alone raises the byte from 3 to 25, while
    // construction left it as it was.
    dialog.updateLanguage();
    QCOMPARE(int(noiseByte()), 25);
}

void TestNoiseAndLinkDialogs::noiseTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("-120") << "-120" << 25 << "-120dB";
    QTest::newRow("-20") << "-20" << 125 << "-20dB";
    // -19 would be byte 126, one above the range, so 125 is stored and the field is rewritten to
    // match. 12 ends at the same limit and -130, byte 15, at the lower one.
    QTest::newRow("-19") << "-19" << 125 << "-20dB";
    QTest::newRow("12") << "12" << 125 << "-20dB";
    QTest::newRow("-130") << "-130" << 25 << "-120dB";
    QTest::newRow("-45dB") << "-45dB" << 100 << "-45dB";
    // The point has no effect, so the digits 4 and 5 join to -45, byte 100.
    QTest::newRow("-4.5 reads -45") << "-4.5" << 100 << "-45dB";
    // Without a readable number the stored level stays and its text is put back. Two signs are
    // treated the same way.
    QTest::newRow("no number") << "dB" << 75 << "-70dB";
    QTest::newRow("two signs") << "--45" << 75 << "-70dB";
}

void TestNoiseAndLinkDialogs::noiseTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    setNoiseByte(75);
    NoiseDialog noise;
    noise.type(typed);
    QTest::keyClick(noise.field, Qt::Key_Return);
    QCOMPARE(int(noiseByte()), stored);
    QCOMPARE(noise.field->text(), shown);
    QVERIFY(noise.dialog.isVisible());  // Return commits; it closes nothing
}

void TestNoiseAndLinkDialogs::noiseCommitsOnFocusLossAfterAnEdit()
{
    setNoiseByte(75);
    NoiseDialog noise;
    // Sent by hand, so the test needs no second widget and does not depend on the window being
    // active. The same event object serves all three focus losses.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(noise.field, &focusOut);
    QCOMPARE(int(noiseByte()), 75);

    noise.type(QStringLiteral("-60"));
    QCOMPARE(int(gMac.var.curPage), 8);
    QApplication::sendEvent(noise.field, &focusOut);
    // -60 + 145 = 85.
    QCOMPARE(int(noiseByte()), 85);
    QCOMPARE(noise.field->text(), QStringLiteral("-60dB"));

    // Committed once: the text shown since is no edit.
    setNoiseByte(90);
    // The field still reads -60dB while the byte is now 90. A second commit would bring 85 back.
    QApplication::sendEvent(noise.field, &focusOut);
    QCOMPARE(int(noiseByte()), 90);
}

void TestNoiseAndLinkDialogs::noiseSteps_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("how");  // 0 wheel, 1 key Up/Down, 2 key Right/Left
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("stored");
    QTest::newRow("wheel up") << 75 << 0 << true << 76;
    QTest::newRow("wheel down") << 75 << 0 << false << 74;
    QTest::newRow("Up") << 75 << 1 << true << 76;
    QTest::newRow("Down") << 75 << 1 << false << 74;
    QTest::newRow("Right") << 75 << 2 << true << 76;
    QTest::newRow("Left") << 75 << 2 << false << 74;
    QTest::newRow("down from the lowest") << 25 << 0 << false << 25;
    QTest::newRow("up from the highest") << 125 << 1 << true << 125;
    // One step from 200 does not reach 201: the result is held to the range, so an upward step
    // here lowers the byte to 125.
    QTest::newRow("up from above the range") << 200 << 0 << true << 125;
}

void TestNoiseAndLinkDialogs::noiseSteps()
{
    QFETCH(int, byte);
    QFETCH(int, how);
    QFETCH(bool, up);
    QFETCH(int, stored);
    setNoiseByte(quint8(byte));
    NoiseDialog noise;
    if (how == 0)
        wheel(&noise.dialog, up ? 120 : -120);
    else if (how == 1)
        QTest::keyClick(noise.field, up ? Qt::Key_Up : Qt::Key_Down);
    else
        QTest::keyClick(noise.field, up ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(int(noiseByte()), stored);
    // The text follows the byte after the step: 76 gives -69dB.
    QCOMPARE(noise.field->text(), QStringLiteral("%1dB").arg(stored - 145));

    // With Control held the wheel must leave the level alone, wherever the step before it ended.
    wheel(&noise.dialog, 120, Qt::ControlModifier);
    QCOMPARE(int(noiseByte()), stored);
}

void TestNoiseAndLinkDialogs::noiseKeysWaitWhileBusy()
{
    setNoiseByte(75);
    NoiseDialog noise;
    // Each busy flag is raised on its own and the level must still be 75 afterwards.
    gMac.var.upgradeRunning = 1;
    QTest::keyClick(noise.field, Qt::Key_Up);
    gMac.var.upgradeRunning = 0;
    gMac.var.progressShown = 1;
    QTest::keyClick(noise.field, Qt::Key_Down);
    QCOMPARE(int(noiseByte()), 75);
    // With both flags back at 0 the field takes keys again, and 75 becomes 76.
    gMac.var.progressShown = 0;
    QTest::keyClick(noise.field, Qt::Key_Up);
    QCOMPARE(int(noiseByte()), 76);
}

void TestNoiseAndLinkDialogs::noiseFollowsTheLanguage()
{
    NoiseDialog noise;
    auto *button = child<QPushButton>(&noise.dialog, "BtnOK");
    QCOMPARE(titleOf(&noise.dialog), QStringLiteral("噪声门限"));
    QCOMPARE(button->text(), QStringLiteral("退出"));
    gMac.var.language = 1;
    noise.dialog.updateLanguage();
    QCOMPARE(titleOf(&noise.dialog), QStringLiteral("Noise gate"));
    QCOMPARE(button->text(), QStringLiteral("Esc"));
    // The button closes the dialog, whichever language labels it.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!noise.dialog.isVisible());
}

void TestNoiseAndLinkDialogs::linkDirectionAndAnswers()
{
    // Starts at 1 so that the 0 checked below can only come from constructing the dialog, which
    // also checks the left option.
    gMac.var.linkDirection = 1;
    DialogOutLink dialog(nullptr);
    QSignalSpy confirmed(&dialog, &DialogOutLink::sendClickOK);
    auto *left = child<QRadioButton>(&dialog, "rbL");
    auto *right = child<QRadioButton>(&dialog, "rbR");
    QCOMPARE(gMac.var.linkDirection, 0);
    QVERIFY(left->isChecked());
    QCOMPARE(dialog.size(), QSize(401, 160));

    // The direction is taken at the click, and kept through a cancel.
    dialog.show();
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(gMac.var.linkDirection, 1);
    QTest::mouseClick(child<QPushButton>(&dialog, "btnCancel"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // The same dialog object is shown again. Construction resets the direction, but showing does
    // not, so the right option is still checked.
    dialog.show();
    QVERIFY(right->isChecked());
    QTest::mouseClick(child<QPushButton>(&dialog, "btnClose"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(confirmed.count(), 0);

    dialog.show();
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(gMac.var.linkDirection, 0);
    QTest::mouseClick(child<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
    // Cancel and close hid the dialog without a signal, so this single one comes from OK.
    QCOMPARE(confirmed.count(), 1);
    QVERIFY(!dialog.isVisible());
}

void TestNoiseAndLinkDialogs::linkFollowsTheLanguage()
{
    DialogOutLink dialog(nullptr);
    auto *left = child<QRadioButton>(&dialog, "rbL");
    auto *right = child<QRadioButton>(&dialog, "rbR");
    auto *ok = child<QPushButton>(&dialog, "btnOK");
    // The title is already there after construction, before updateLanguage() has been called.
    QCOMPARE(titleOf(&dialog), QStringLiteral("通道联调"));
    dialog.updateLanguage();
    QCOMPARE(left->text(), QStringLiteral("通道EQ、高低通从左到右复制"));
    QCOMPARE(right->text(), QStringLiteral("通道EQ、高低通从右到左复制"));
    QCOMPARE(ok->text(), QStringLiteral("确定"));

    gMac.var.language = 1;
    dialog.updateLanguage();
    QCOMPARE(titleOf(&dialog), QStringLiteral("L/R Sync turing"));
    QCOMPARE(left->text(), QStringLiteral("Copy channel EQ and crossover from left to right"));
    QCOMPARE(right->text(), QStringLiteral("Copy channel EQ and crossover from right to left"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(&dialog, "btnCancel")->text(), QStringLiteral("Cancel"));

    // The same language again: nothing is set.
    ok->setText(QStringLiteral("kept"));
    // If the texts were set again, "OK" would replace the marker.
    dialog.updateLanguage();
    QCOMPARE(ok->text(), QStringLiteral("kept"));
}

// The options are clear and borderless: each indicator, checked or not, must
// still stand out from the panel behind it.
void TestNoiseAndLinkDialogs::linkShowsBothIndicators()
{
    DialogOutLink dialog(nullptr);
    dialog.updateLanguage();
    dialog.show();
    // Taken once the texts are set and the dialog is shown, so both options are measured in the
    // same picture.
    const QImage shown = dialog.grab().toImage();
    for (const char *name : {"rbL", "rbR"}) {
        // A fresh dialog has rbL checked and rbR not, so the loop covers both looks of the
        // indicator. On failure the message gives the name, the state and the contrast found.
        auto *option = child<QRadioButton>(&dialog, name);
        const int contrast = indicatorContrast(option, shown, &dialog);
        QVERIFY2(
            contrast > 64,
            qPrintable(
                QStringLiteral("%1 (%2 checked): %3").arg(QLatin1String(name)).arg(option->isChecked()).arg(contrast)));
    }
}

QTEST_MAIN(TestNoiseAndLinkDialogs)
#include "tst_noise_and_link_dialogs.moc"
