/*
 * Drives the unlock dialog and the password-setting dialog as a user would, with key presses and
 * clicks, and checks the result code, the message signal and the device records each run leaves.
 * The shared state is the global gMac: a test puts the records into a known state, opens a dialog,
 * and reads the same records back afterwards. Each modal run goes through runModal, which queues
 * the user's actions before entering exec() and cancels a dialog that is still open. In the
 * table-driven tests an empty expected message stands for success, so one body covers both
 * outcomes.
 */
#include "LogCapture.h"
#include "ScreenHelpers.h"

#include "app/DialogEncryption.h"
#include "screenkit/UIDialogTitleBar.h"
#include "pages/system/DialogDeciphering.h"

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

// The unlock dialog and the password-setting dialog.
class TestLockDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void unlock_data();
    void unlock();
    void unlockCancelledKeepsTheLock_data();
    void unlockCancelledKeepsTheLock();
    void unlockOpensEmptyAndFollowsTheLanguage();

    void setPassword_data();
    void setPassword();
    void devicePasswordAndOtherModes_data();
    void devicePasswordAndOtherModes();
    void passwordDialogOpensEmptyAndFollowsTheLanguage();
};

namespace {

// Value of output 0's encByte while the data is locked. The tests expect a blank, 0x20, there once
// it is unlocked.
constexpr quint8 lockedMarker = 0;

// Data locked with `password` as the device reported it.
void lockWith(const QByteArray &password)
{
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[0].encByte = lockedMarker;
    // Outputs 1 to 6 hold one password character each, and a shorter password is filled up with
    // zeros: "1234" gives 0x31, 0x32, 0x33, 0x34, 0, 0.
    for (int i = 0; i < 6; ++i)
        gMac.macRec.output[1 + i].encByte = i < password.size() ? quint8(password.at(i)) : 0;
    // The password is kept twice, as bytes in the records and as text here. Both are set together
    // so that a dialog sees the same password whichever it reads.
    gMac.var.encPasswordText = QString::fromLatin1(password);
    gMac.var.encrypted = 1;
}

quint8 marker()
{
    return gMac.macRec.output[0].encByte;
}

// The result is always six bytes long, with the zero fill of a shorter password included, so a
// caller comparing with a shorter text has to cut it first.
QByteArray passwordBytes()
{
    QByteArray bytes;
    for (int output = 1; output <= 6; ++output)
        bytes += char(gMac.macRec.output[output].encByte);
    return bytes;
}

// Runs `dialog` modally; `user` acts inside the run. A dialog still open
// afterwards is cancelled, so the run always ends. Returns exec()'s result;
// `stayedOpen` tells whether the user's action left the dialog open.
int runModal(QDialog &dialog, const std::function<void()> &user, bool *stayedOpen = nullptr)
{
    // exec() blocks, so the actions must be queued beforehand. The zero timer fires once exec()'s
    // own event loop is running, and with the dialog as context object it is dropped if the dialog
    // is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, user, stayedOpen] {
        user();
        // Read before the cancelling click below, which would hide the dialog and make every run
        // look as if the user's action had closed it.
        if (stayedOpen)
            *stayedOpen = dialog.isVisible();
        if (dialog.isVisible())
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("BtnCannel")), Qt::LeftButton);
    });
    return dialog.exec();
}

} // namespace

// Qt Test calls this before each test function and before each row of a table, so a password or
// marker stored by one row does not reach the next. Language 0 is the one in which the dialogs
// show their Chinese texts.
void TestLockDialogs::init()
{
    resetMacData();
    gMac.var.language = 0;
}

void TestLockDialogs::unlock_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QString>("message");  // empty: unlocked

    QTest::newRow("right password") << QByteArray("123456") << "123456" << false << "";
    QTest::newRow("right password, Return") << QByteArray("123456") << "123456" << true << "";
    QTest::newRow("letters and signs") << QByteArray("aB3+-!") << "aB3+-!" << false << "";
    QTest::newRow("wrong password") << QByteArray("123456") << "123457" << false << "请输入正确密码！";
    QTest::newRow("wrong password, Return") << QByteArray("123456") << "654321" << true << "请输入正确密码！";
    QTest::newRow("shorter wrong password") << QByteArray("123456") << "12" << false << "请输入正确密码！";
    QTest::newRow("case counts") << QByteArray("abcdef") << "ABCDEF" << false << "请输入正确密码！";
    QTest::newRow("empty entry") << QByteArray("123456") << "" << false << "请输入6位数字密码！";
    QTest::newRow("empty entry, Return") << QByteArray("123456") << "" << true << "请输入6位数字密码！";
    // The comparison is of whole texts.
    QTest::newRow("stored text shorter, typed exactly") << QByteArray("1234") << "1234" << false << "";
    // The stored bytes are 1234 and two zeros, the stored text is four characters long. Typing
    // 123456 agrees in the first four places and must still be refused, so a comparison over the
    // stored length alone would fail this row.
    QTest::newRow("stored text shorter, typed longer") << QByteArray("1234") << "123456" << false << "请输入正确密码！";
    // A device whose password is empty opens with an empty entry.
    QTest::newRow("empty stored, empty entry") << QByteArray() << "" << false << "";
    QTest::newRow("empty stored, empty entry, Return") << QByteArray() << "" << true << "";
    QTest::newRow("empty stored, something typed") << QByteArray() << "123456" << false << "请输入正确密码！";
}

void TestLockDialogs::unlock()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(QString, message);
    // The lock is in place before the dialog is built, and the log capture starts before it too,
    // so that whatever the dialog logs from its construction on is covered by the check at the
    // end.
    lockWith(stored);
    LogCapture log;
    DialogDeciphering dialog(nullptr);
    QSignalSpy messages(&dialog, &DialogDeciphering::sendSignals_ShowMsg);
    auto *field = child<QLineEdit>(&dialog, "lePW");
    dialog.show();
    dialog.setMode(0, QStringLiteral("输入解密密码"), QStringLiteral("请输入6位数字密码解密！"));

    QString left;
    bool stayedOpen = false;
    const int result = runModal(
        dialog,
        [&] {
            QTest::keyClicks(field, typed);
            if (byReturn)
                QTest::keyClick(field, Qt::Key_Return);
            else
                QTest::mouseClick(child<QPushButton>(&dialog, "BtnOK"), Qt::LeftButton);
            // Taken inside the run, before runModal cancels the dialog, so it shows what the
            // refusal itself left in the field.
            left = field->text();
        },
        &stayedOpen);

    if (message.isEmpty()) {
        QCOMPARE(result, int(DialogDeciphering::Unlocked));
        QCOMPARE(marker(), quint8(' '));
        QCOMPARE(int(gMac.var.encrypted), 0);
        QCOMPARE(messages.count(), 0);
    } else {
        // The result code alone would not do: runModal's own cancelling click also yields
        // Cancelled. This tells a refusal that keeps the dialog open from a dialog that closed
        // itself.
        QVERIFY(stayedOpen);
        QCOMPARE(result, int(DialogDeciphering::Cancelled));
        QCOMPARE(marker(), lockedMarker);
        QCOMPARE(int(gMac.var.encrypted), 1);
        // A refused entry stays in the field for the user to correct.
        QCOMPARE(left, typed);
        QCOMPARE(messages.count(), 1);
        // The signal carries a number, a title and the text, in this order. Exactly one message is
        // expected for each refusal.
        QCOMPARE(messages.at(0).at(0).toInt(), 1);
        QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("提示"));
        QCOMPARE(messages.at(0).at(2).toString(), message);
    }
    // Cut to the stored length because passwordBytes() returns six bytes: for "1234" the first
    // four are compared, for an empty password none.
    QCOMPARE(passwordBytes().left(stored.size()), stored);  // the password stays
    // An empty entry is left out, as an empty text is contained in any log.
    if (!typed.isEmpty())
        QVERIFY(!LogCapture::contains(typed));
}

void TestLockDialogs::unlockCancelledKeepsTheLock_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("取消") << "BtnCannel";
    QTest::newRow("title bar close") << "btnClose";
}

void TestLockDialogs::unlockCancelledKeepsTheLock()
{
    QFETCH(QString, button);
    lockWith("123456");
    DialogDeciphering dialog(nullptr);
    QSignalSpy messages(&dialog, &DialogDeciphering::sendSignals_ShowMsg);
    dialog.show();
    dialog.setMode(0, QStringLiteral("输入解密密码"), QStringLiteral("请输入6位数字密码解密！"));
    const int result = runModal(dialog, [&] {
        // The right password is typed first, so the lock would open if cancelling took the entry
        // into account.
        QTest::keyClicks(child<QLineEdit>(&dialog, "lePW"), QStringLiteral("123456"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(button), Qt::LeftButton);
    });
    // 0 is QDialog::Rejected. Both ways out must give it.
    QCOMPARE(result, 0);
    QCOMPARE(marker(), lockedMarker);
    QCOMPARE(int(gMac.var.encrypted), 1);
    QCOMPARE(messages.count(), 0);
}

void TestLockDialogs::unlockOpensEmptyAndFollowsTheLanguage()
{
    lockWith("123456");
    DialogDeciphering dialog(nullptr);
    auto *field = child<QLineEdit>(&dialog, "lePW");
    auto *prompt = child<QLabel>(&dialog, "lbMsg");
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QCOMPARE(field->maxLength(), 6);
    QCOMPARE(dialog.size(), QSize(260, 170));
    QCOMPARE(prompt->text(), QStringLiteral("请输入6位数字密码！"));

    dialog.show();
    dialog.setMode(0, QStringLiteral("输入解密密码"), QStringLiteral("请输入6位数字密码解密！"));
    // A successful unlock comes first so that the dialog object is used again with an entry
    // already typed into it. The second opening then has something to clear.
    QCOMPARE(runModal(dialog, [&] {
                 QTest::keyClicks(field, QStringLiteral("123456"));
                 QTest::keyClick(field, Qt::Key_Return);
             }),
             int(DialogDeciphering::Unlocked));

    // Locked again, and the language changed: the next opening is empty and
    // in English.
    lockWith("654321");
    gMac.var.language = 1;
    // Changing the language variable does not touch the texts by itself. The button keeps its
    // Chinese text until the dialog is opened again.
    QCOMPARE(child<QPushButton>(&dialog, "BtnOK")->text(), QStringLiteral("确认"));
    dialog.show();
    dialog.setMode(0, QStringLiteral("Enter the decryption password"), QStringLiteral("prompt"));
    QVERIFY(field->text().isEmpty());
    QCOMPARE(prompt->text(), QStringLiteral("prompt"));
    QCOMPARE(titleOf(&dialog), QStringLiteral("Enter the decryption password"));
    QCOMPARE(child<QPushButton>(&dialog, "BtnOK")->text(), QStringLiteral("Sure"));
    QCOMPARE(child<QPushButton>(&dialog, "BtnCannel")->text(), QStringLiteral("Cancel"));
    dialog.hide();
}

void TestLockDialogs::setPassword_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("confirmBy");  // 0 确认, 1 Return in the first field, 2 in the second
    QTest::addColumn<QString>("message");  // empty: stored

    QTest::newRow("six digits") << "123456" << "123456" << 0 << "";
    QTest::newRow("six letters") << "abcDEF" << "abcDEF" << 0 << "";
    QTest::newRow("signs and a blank") << "a+b -!" << "a+b -!" << 0 << "";
    QTest::newRow("Return in the first field") << "909090" << "909090" << 1 << "";
    QTest::newRow("Return in the second field") << "909090" << "909090" << 2 << "";
    // This row and the next two fix which message wins. Five characters against six count as a
    // mismatch, while a second entry of five, or an empty first one, gets the message about the
    // length.
    QTest::newRow("first five, second six") << "12345" << "123456" << 0 << "两次密码输入不一致！";
    QTest::newRow("first six, second five") << "123456" << "12345" << 0 << "请输入6位数字密码！";
    QTest::newRow("first empty") << "" << "123456" << 0 << "请输入6位数字密码！";
    QTest::newRow("both empty") << "" << "" << 1 << "请输入6位数字密码！";
    QTest::newRow("different") << "123456" << "123465" << 0 << "两次密码输入不一致！";
    QTest::newRow("different, Return") << "123456" << "123465" << 2 << "两次密码输入不一致！";
    // Each character must be one byte on the device.
    QTest::newRow("accented letter") << "12345é" << "12345é" << 0 << "请输入6位数字密码！";
    // Six characters here and in the next row, so the length cannot be the reason for refusal.
    // Full-width digits are digits to Unicode but not single bytes.
    QTest::newRow("Chinese") << "密码密码密码" << "密码密码密码" << 0 << "请输入6位数字密码！";
    QTest::newRow("full-width digits") << "１２３４５６" << "１２３４５６" << 1 << "请输入6位数字密码！";
}

void TestLockDialogs::setPassword()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, confirmBy);
    QFETCH(QString, message);
    {
        const auto lock = gMac.lockRecords();
        // A sentinel in the output right after the six password places. It must still be 0x77 at
        // the end, which shows that storing a password does not run on into output 7.
        gMac.macRec.output[7].encByte = 0x77;  // not part of the password
    }
    const QByteArray before = passwordBytes();
    LogCapture log;
    DialogEncryption dialog(nullptr);
    QSignalSpy messages(&dialog, &DialogEncryption::sendSignals_ShowMsg);
    auto *firstField = child<QLineEdit>(&dialog, "lePW");
    auto *secondField = child<QLineEdit>(&dialog, "lePW_2");
    dialog.show();
    dialog.prepare(0, QStringLiteral("输入加密密码"), QStringLiteral("请输入6位数字密码！"));

    bool stayedOpen = false;
    QString leftFirst;
    const int result = runModal(
        dialog,
        [&] {
            // The rows include Chinese and full-width characters, which QTest::keyClicks cannot
            // deliver because it sends each character as a Latin-1 char.
            typeText(firstField, first);
            typeText(secondField, second);
            if (confirmBy == 0)
                QTest::mouseClick(child<QPushButton>(&dialog, "BtnOK"), Qt::LeftButton);
            else
                QTest::keyClick(confirmBy == 1 ? firstField : secondField, Qt::Key_Return);
            leftFirst = firstField->text();
        },
        &stayedOpen);

    if (message.isEmpty()) {
        QCOMPARE(result, int(DialogEncryption::DataPasswordSet));
        // The lock command sets the marker after queueing the password.
        QCOMPARE(marker(), quint8(' '));
        // One byte per character in typing order: "abcDEF" is stored as 61 62 63 44 45 46 in hex,
        // the case kept.
        QCOMPARE(passwordBytes(), first.toLatin1());
        QCOMPARE(gMac.var.encPasswordText, first);
        QCOMPARE(messages.count(), 0);
    } else {
        QVERIFY(stayedOpen);
        QCOMPARE(result, int(DialogEncryption::Cancelled));
        // The marker is a blank after a refusal as well as after a success, so this dialog never
        // locks the data by itself.
        QCOMPARE(marker(), quint8(' '));
        QCOMPARE(passwordBytes(), before);
        QCOMPARE(leftFirst, first);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toInt(), 1);
        QCOMPARE(messages.at(0).at(1).toString(), QStringLiteral("提示"));
        QCOMPARE(messages.at(0).at(2).toString(), message);
    }
    QCOMPARE(gMac.macRec.output[7].encByte, quint8(0x77));
    if (!first.isEmpty())
        QVERIFY(!LogCapture::contains(first));
}

void TestLockDialogs::devicePasswordAndOtherModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("result");
    QTest::newRow("mode 1, device password") << 1 << int(DialogEncryption::DevicePasswordSet);
    // For modes other than 0 and 1, confirming two equal, valid entries must store nothing.
    // Whether the dialog closed itself or was cancelled by runModal is not told apart here.
    QTest::newRow("mode 2") << 2 << int(DialogEncryption::Cancelled);
    QTest::newRow("mode -1") << -1 << int(DialogEncryption::Cancelled);
}

void TestLockDialogs::devicePasswordAndOtherModes()
{
    QFETCH(int, mode);
    QFETCH(int, result);
    {
        const auto lock = gMac.lockRecords();
        // Filled with a value that no typed digit has, so each byte the dialog writes, and each it
        // leaves alone, can be recognised.
        for (quint8 &byte : gMac.macRec.superPassword)
            byte = 0xEE;
    }
    const QByteArray data = passwordBytes();
    DialogEncryption dialog(nullptr);
    dialog.show();
    dialog.prepare(mode, QStringLiteral("title"), QStringLiteral("prompt"));
    QCOMPARE(runModal(dialog,
                      [&] {
                          QTest::keyClicks(child<QLineEdit>(&dialog, "lePW"), QStringLiteral("135790"));
                          QTest::keyClicks(child<QLineEdit>(&dialog, "lePW_2"), QStringLiteral("135790"));
                          QTest::mouseClick(child<QPushButton>(&dialog, "BtnOK"), Qt::LeftButton);
                      }),
             result);
    const QByteArray device(reinterpret_cast<const char *>(gMac.macRec.superPassword), 8);
    // In mode 1 the six digits replace the first six bytes and the last two keep 0xEE. In the
    // other modes all eight keep it.
    QCOMPARE(device, mode == 1 ? QByteArray("135790\xEE\xEE") : QByteArray(8, char(0xEE)));
    // The device password and the data password are separate: setting the first leaves the six
    // output bytes and the marker as they were.
    QCOMPARE(passwordBytes(), data);
    QCOMPARE(marker(), quint8(' '));
}

void TestLockDialogs::passwordDialogOpensEmptyAndFollowsTheLanguage()
{
    DialogEncryption dialog(nullptr);
    auto *firstField = child<QLineEdit>(&dialog, "lePW");
    auto *secondField = child<QLineEdit>(&dialog, "lePW_2");
    for (QLineEdit *field : {firstField, secondField}) {
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(field->maxLength(), 6);
    }
    QCOMPARE(dialog.size(), QSize(260, 170));
    QCOMPARE(titleOf(&dialog), QStringLiteral("输入加密密码"));
    QCOMPARE(child<QLabel>(&dialog, "lbFT")->text(), QStringLiteral("第一次"));

    dialog.show();
    dialog.prepare(0, QStringLiteral("输入加密密码"), QStringLiteral("请输入6位数字密码！"));
    QCOMPARE(runModal(dialog, [&] { QTest::mouseClick(child<QPushButton>(&dialog, "btnClose"), Qt::LeftButton); }),
             int(DialogEncryption::Cancelled));

    // Leftovers for prepare() to clear. The dialog is closed at this point and is not shown again
    // before the call, so the clearing has to come from prepare() and not from showing the dialog.
    firstField->setText(QStringLiteral("111111"));
    secondField->setText(QStringLiteral("111111"));
    gMac.var.language = 1;
    dialog.prepare(0, QStringLiteral("Enter the encryption password"), QStringLiteral("Please enter a 6-digit password!"));
    QVERIFY(firstField->text().isEmpty());
    QVERIFY(secondField->text().isEmpty());
    QCOMPARE(titleOf(&dialog), QStringLiteral("Enter the encryption password"));
    QCOMPARE(child<QLabel>(&dialog, "lbMsg")->text(), QStringLiteral("Please enter a 6-digit password!"));
    QCOMPARE(child<QLabel>(&dialog, "lbFT")->text(), QStringLiteral("First"));
    QCOMPARE(child<QLabel>(&dialog, "lbST")->text(), QStringLiteral("Second"));
    QCOMPARE(child<QPushButton>(&dialog, "BtnOK")->text(), QStringLiteral("Sure"));

    // The same language again: texts the dialog set are left alone.
    child<QLabel>(&dialog, "lbFT")->setText(QStringLiteral("kept"));
    // The language is still 1, as in the previous call, so the label must not be translated again.
    // A fresh translation would put "First" back in place of "kept".
    dialog.prepare(0, QStringLiteral("t"), QStringLiteral("p"));
    QCOMPARE(child<QLabel>(&dialog, "lbFT")->text(), QStringLiteral("kept"));
    dialog.hide();
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestLockDialogs)
#include "tst_lock_dialogs.moc"
