/*
 * Drives the effect-group recall and save dialogs through synthetic mouse and key events, then
 * compares what they show, log, emit and store in the shared gMac records. Most tests put names
 * into both the macRec and sentRec copies, build a dialog of the kind a data row names, act on one
 * of its six group buttons, and read back captions, name bytes and the length of the send queue.
 * The state is global, so init() puts it back to a known start with a device marked as connected.
 * The deletion question has to be given its answer before the right click that raises it, because
 * the test reads the result as soon as the click returns.
 */
#include "Deadlines.h"
#include "LogCapture.h"
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/DialogInputStr.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/LanguagePairs.h"
#include "detached/DialogEffCall.h"
#include "detached/DialogEffSave.h"

#include "device/GroupNames.h"
#include "device/MacData.h"
#include "device/SendQueue.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Copies all 16 bytes of the name, zeros after the text included, so a comparison also checks the
// padding. Being a copy, the result does not follow later changes to the record.
QByteArray nameBytes(const MacRec &rec, int group)
{
    return QByteArray(reinterpret_cast<const char *>(rec.groupName[group]), 16);
}

// Makes both records agree on a name, as if the device already had it. A test that deletes the
// name can then see both copies being emptied, and not just the edited one.
void setStoredName(int group, const QString &name)
{
    storeGroupName(group, name);
    // Held for the copying alone; storeGroupName has returned by now.
    const auto lock = gMac.lockRecords();
    // Bytes and text are two forms of the same name, so both are copied; tests compare them
    // separately.
    std::memcpy(gMac.sentRec.groupName[group], gMac.macRec.groupName[group], 16);
    gMac.sentRec.groupNameStr[group] = gMac.macRec.groupNameStr[group];
}

QPushButton *groupButton(QDialog *dialog, int group)
{
    // The object name ends in one digit, so group 3 is looked up as "btnEFF_3". The arithmetic on
    // '0' holds for single-digit groups, which covers 1 to 6.
    return child<QPushButton>(dialog, QByteArray("btnEFF_").append(char('0' + group)).constData());
}

// Answers the deletion question as soon as it runs: "confirm" or "cancel"
// click the buttons, "escape" and "return" press the keys. The question's
// text is noted.
std::shared_ptr<QString> answerDeletion(const QString &answer)
{
    // The answer is captured by value because the lambda runs later, when the box is up, and by
    // then the caller's string may be gone. The returned pointer is shared with that later step,
    // which fills in the text.
    return actOnMessageBox([answer](QMessageBox *box) {
        if (answer == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (answer == QLatin1String("return"))
            QTest::keyClick(box, Qt::Key_Return);
        else
            clickBoxButton(box, answer == QLatin1String("confirm") ? QStringLiteral("确认") : QStringLiteral("取消"));
    });
}

std::unique_ptr<QDialog> makeDialog(const QString &kind)
{
    // Any kind other than "recall" ends in the save dialog, so a data row must spell "recall"
    // exactly.
    if (kind == QLatin1String("recall"))
        return std::make_unique<DialogEffCall>();
    return std::make_unique<DialogEffSave>();
}

void rightClick(QDialog *dialog, int group)
{
    // The position is in the button's own coordinates: 50 across and 35 down lies inside its 101 x
    // 41 pixels.
    QTest::mouseClick(groupButton(dialog, group), Qt::RightButton, Qt::NoModifier, QPoint(50, 35));
}

} // namespace

// The effect-group recall and save dialogs: captions, the release hit rule,
// the right-click deletion, the message without a device and the save's
// name bytes.
class TestEffectGroups : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void releasesHitTheButtonsAndTheirEdges_data();
    void releasesHitTheButtonsAndTheirEdges();
    void captionsShowStoredNames_data();
    void captionsShowStoredNames();
    void rightClickDeletesOnlyWhenConfirmed_data();
    void rightClickDeletesOnlyWhenConfirmed();
    void withoutDeviceAMessageShowsForTwoSeconds_data();
    void withoutDeviceAMessageShowsForTwoSeconds();
    void leftClicksWithoutDevice();
    void savedNameFillsTheSixteenBytes_data();
    void savedNameFillsTheSixteenBytes();
};

void TestEffectGroups::init()
{
    // QtTest runs init() before each data row as well as before each plain test, so no row sees
    // names or queued entries left by another.
    resetPageState();
    clearSendList();
    // Set after the reset, so a device counts as connected whatever the reset leaves there. Tests
    // of the disconnected case set it to 0 themselves.
    gMac.var.usbConnected = 1;
}

// Release positions in the dialog's coordinates: the title bar is 30 high;
// the recall dialog's first button stands at (20, 10) in its panel, the save
// dialog's 10 pixels further left; buttons are 101 x 41, 29 apart.
void TestEffectGroups::releasesHitTheButtonsAndTheirEdges_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("at");
    // The number expected in the log line; 255 stands for a release that hit no button.
    QTest::addColumn<int>("group");

    QTest::newRow("recall: top-left corner of 1") << "recall" << QPoint(20, 40) << 1;
    // The right edge counts as a hit: 20 + 101 = 121 still belongs to button 1, and 122 in the
    // next row is the first miss.
    QTest::newRow("recall: left + 101 still hits 1") << "recall" << QPoint(121, 60) << 1;
    QTest::newRow("recall: the gap after 1") << "recall" << QPoint(122, 60) << 255;
    // Columns start 101 + 29 = 130 pixels apart, at 20, 150 and 280, so x = 200 falls in the
    // second. The lower row begins at y = 100, which makes this group 5.
    QTest::newRow("recall: lower part of 5") << "recall" << QPoint(200, 135) << 5;
    // Both edges at once: 280 + 101 = 381 across and 100 + 41 = 141 down.
    QTest::newRow("recall: bottom-right edge of 6") << "recall" << QPoint(381, 141) << 6;
    // The upper row ends at 40 + 41 = 81 and the lower one starts at 100, so y = 90 lies between
    // them.
    QTest::newRow("recall: between the rows") << "recall" << QPoint(60, 90) << 255;
    QTest::newRow("recall: the hint") << "recall" << QPoint(60, 160) << 255;
    QTest::newRow("save: left + 101 hits 1") << "save" << QPoint(111, 60) << 1;
    // With the save dialog's offset the second button starts at 10 + 130 = 140, one pixel to the
    // right of this point.
    QTest::newRow("save: the gap before 2") << "save" << QPoint(139, 60) << 255;
    QTest::newRow("save: top edge of 3") << "save" << QPoint(270, 40) << 3;
}

void TestEffectGroups::releasesHitTheButtonsAndTheirEdges()
{
    QFETCH(QString, kind);
    QFETCH(QPoint, at);
    QFETCH(int, group);
    const auto dialog = makeDialog(kind);
    dialog->show();
    LogCapture log;
    // Drops whatever was logged while the dialog was built and shown, so that the list compared
    // below holds the release alone.
    LogCapture::clear();

    // The event goes to the dialog itself and not to a button, so the dialog has to work out the
    // hit from the coordinates. No button is given as held, as is the case once the left one is
    // up.
    sendMouse(dialog.get(), QEvent::MouseButtonRelease, at, dialog->mapToGlobal(at), Qt::LeftButton, Qt::NoButton);
    // Comparing the whole list also fails if the release is logged twice.
    QCOMPARE(LogCapture::lines(), QStringList{QStringLiteral("LeftButton : %1").arg(group)});
}

void TestEffectGroups::captionsShowStoredNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");

    // One entry for each of groups 1 to 6. Groups 2 to 4 get no stored name in the test and fall
    // back to the numbered caption; group 6 has a fixed one.
    const QStringList chinese{"Road", "预置2", "预置3", "预置4", "?", "OTG音效"};
    const QStringList english{"Road", "Presest 2", "Presest 3", "Presest 4", "?", "OTG Effect"};
    QTest::newRow("recall, Chinese") << "recall" << 0 << chinese;
    QTest::newRow("recall, English") << "recall" << 1 << english;
    QTest::newRow("save, English") << "save" << 1 << english;
}

// Group 5's name is an emoji: the device keeps the codec's "?" for it, and
// the caption shows what the device keeps. Group 6's stored name never shows.
void TestEffectGroups::captionsShowStoredNames()
{
    QFETCH(QString, kind);
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    setStoredName(1, QStringLiteral("Road"));
    // These four UTF-8 bytes are a single character, and the device's form of it is a single "?".
    setStoredName(5, QString::fromUtf8("\xF0\x9F\x98\x80"));
    setStoredName(6, QStringLiteral("Club"));
    const auto dialog = makeDialog(kind);
    // Set after the dialog is built, so the captions depend on updateLanguage() and not on what
    // the constructor read.
    gMac.var.language = quint16(language);

    // makeDialog returns a plain QDialog, and this cast is unchecked: it relies on both kinds
    // being EffectGroupDialogs.
    static_cast<EffectGroupDialog *>(dialog.get())->updateLanguage();
    QStringList shown;
    for (int group = 1; group <= 6; ++group)
        shown << groupButton(dialog.get(), group)->text();
    QCOMPARE(shown, captions);
    QCOMPARE(nameBytes(gMac.macRec, 5), QByteArray("?").append(15, '\0'));
    const QString title = kind == QLatin1String("recall") ? QStringLiteral("调用音效") : QStringLiteral("保存音效");
    // Language 0 shows the Chinese title as it stands. For the other language the expected text
    // comes from the same translation table, so the test carries no second copy of it.
    QCOMPARE(titleOf(dialog.get()), language == 0 ? title : translateText(title));
}

void TestEffectGroups::rightClickDeletesOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    // Whether the stored name is expected to be gone afterwards.
    QTest::addColumn<bool>("deletes");

    QTest::newRow("recall, confirmed") << "recall" << "confirm" << true;
    QTest::newRow("recall, cancelled") << "recall" << "cancel" << false;
    QTest::newRow("recall, Escape") << "recall" << "escape" << false;
    QTest::newRow("recall, Return (cancel is the default)") << "recall" << "return" << false;
    QTest::newRow("save, confirmed") << "save" << "confirm" << true;
    QTest::newRow("save, Escape") << "save" << "escape" << false;
}

void TestEffectGroups::rightClickDeletesOnlyWhenConfirmed()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(bool, deletes);
    setStoredName(3, QStringLiteral("Road"));
    const auto dialog = makeDialog(kind);
    dialog->show();
    // Puts "Road" on the button first, so the caption check at the end sees a change when the name
    // is deleted.
    static_cast<EffectGroupDialog *>(dialog.get())->updateLanguage();
    const QByteArray road = QByteArray("Road").append(12, '\0');

    // The answer must be waiting before the click, since the question is raised and answered
    // during it.
    const auto question = answerDeletion(answer);
    rightClick(dialog.get(), 3);
    QCOMPARE(*question, QStringLiteral("是否删除此组场景！"));
    // A deletion zeroes all 16 bytes and empties the text, in both records. Anything but a
    // confirmation leaves all four as they were.
    QCOMPARE(nameBytes(gMac.macRec, 3), deletes ? QByteArray(16, '\0') : road);
    QCOMPARE(nameBytes(gMac.sentRec, 3), deletes ? QByteArray(16, '\0') : road);
    QCOMPARE(gMac.macRec.groupNameStr[3], deletes ? QString() : QStringLiteral("Road"));
    QCOMPARE(gMac.sentRec.groupNameStr[3], deletes ? QString() : QStringLiteral("Road"));
    // A confirmed deletion queues one entry for the device; a refused one queues nothing.
    QCOMPARE(sendListSize(), deletes ? 1 : 0);
    // With its name gone, the button goes back to the numbered caption.
    QCOMPARE(groupButton(dialog.get(), 3)->text(), deletes ? QStringLiteral("预置3") : QStringLiteral("Road"));
}

void TestEffectGroups::withoutDeviceAMessageShowsForTwoSeconds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("button");

    QTest::newRow("recall, right click on a group") << "recall" << int(Qt::RightButton);
    QTest::newRow("save, right click on a group") << "save" << int(Qt::RightButton);
    // The save dialog refuses a left click too. The recall dialog has no such row, because its
    // left click works without a device and is tested in leftClicksWithoutDevice().
    QTest::newRow("save, left click on a group") << "save" << int(Qt::LeftButton);
}

// Nothing is asked or deleted; the message hides 20 ticks of 100 ms later.
void TestEffectGroups::withoutDeviceAMessageShowsForTwoSeconds()
{
    QFETCH(QString, kind);
    QFETCH(int, button);
    setStoredName(2, QStringLiteral("Road"));
    gMac.var.usbConnected = 0;
    const auto dialog = makeDialog(kind);
    dialog->show();
    // The message window is a child that exists before the click, so the pointer can be fetched
    // once and followed from hidden to shown and back.
    auto *popup = dialog->findChild<DialogShowMsg *>();

    QElapsedTimer clock;
    // Started before the click, so the time measured cannot come out shorter than the time the
    // message was up.
    clock.start();
    QTest::mouseClick(groupButton(dialog.get(), 2), Qt::MouseButton(button));
    QCOMPARE(popupText(popup), QStringLiteral("设备未连接！"));
    QCOMPARE(titleOf(popup), QStringLiteral("提示"));
    QTest::qWait(1500);
    // Well short of the 2000 ms, so a message that hides too early is caught here.
    QVERIFY(popup->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(popup->isHidden(), waitDeadlineMs);
    // 20 ticks of 100 ms make 2000; the limit sits one tick lower to allow for timer inaccuracy.
    QVERIFY(clock.elapsed() >= 1900);
    QCOMPARE(gMac.macRec.groupNameStr[2], QStringLiteral("Road"));
    QCOMPARE(sendListSize(), 0);
    // The check applies where the dialog has a name dialog among its children; there, the refused
    // click must not have opened it.
    if (auto *names = dialog->findChild<DialogInputStr *>())
        QVERIFY(names->isHidden());
}

// The recall dialog's buttons take left clicks without asking for a device.
void TestEffectGroups::leftClicksWithoutDevice()
{
    gMac.var.usbConnected = 0;
    DialogEffCall recall;
    recall.show();
    // Records each emission in order, so entry group - 1 must carry that group's number.
    QSignalSpy calls(&recall, &DialogEffCall::callGroup);
    for (int group = 1; group <= 6; ++group)
        QTest::mouseClick(groupButton(&recall, group), Qt::LeftButton);
    QCOMPARE(calls.size(), 6);
    for (int group = 1; group <= 6; ++group)
        QCOMPARE(calls.at(group - 1).at(0).toInt(), group);
    // A recall neither closes the dialog nor brings up the message about a missing device.
    QVERIFY(recall.isVisible());
    QVERIFY(recall.findChild<DialogShowMsg *>()->isHidden());
}

void TestEffectGroups::savedNameFillsTheSixteenBytes_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("typed");  // in the name dialog, else sent by its signal
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");

    QTest::newRow("abc") << 3 << "abc" << true << QByteArray("abc").append(13, '\0') << "abc";
    // Two bytes for each character make 14, which leaves two zeros of padding.
    const QString seven = QStringLiteral("前后左右高中低");
    QTest::newRow("seven Chinese characters")
        << 2 << seven << true << QByteArray::fromHex("c7b0baf3d7f3d3d2b8dfd6d0b5cd").append(2, '\0') << seven;
    // One byte for the letter and 8 x 2 for the characters make 17. Cutting at 16 would split the
    // last character, so it is dropped whole: 15 bytes and one zero remain, and the caption loses
    // that character too.
    QTest::newRow("17 bytes: cut after the last whole character")
        << 4 << QStringLiteral("a前后左右高中低") + QStringLiteral("前") << false
        << QByteArray::fromHex("61c7b0baf3d7f3d3d2b8dfd6d0b5cd").append(1, '\0') << QStringLiteral("a前后左右高中低");
    // The literal is split before "b" because b is a hexadecimal digit and would otherwise be read
    // as part of the \x80 escape.
    QTest::newRow("an emoji the codec cannot hold")
        << 1 << QString::fromUtf8("a\xF0\x9F\x98\x80" "b") << false << QByteArray("a?b").append(13, '\0') << "a?b";
    // The name is stored like any other, but the button goes on showing its fixed caption.
    QTest::newRow("group 6 keeps its caption")
        << 6 << "Club" << true << QByteArray("Club").append(12, '\0') << "OTG音效";
}

// The name dialog opens with the group's current name; the confirmed name
// is stored as text and bytes, shows at once, and the group is announced.
void TestEffectGroups::savedNameFillsTheSixteenBytes()
{
    QFETCH(int, group);
    QFETCH(QString, name);
    QFETCH(bool, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    // Gives the name dialog something to show on opening, and makes sure that every row replaces
    // an existing name.
    setStoredName(group, QStringLiteral("Old"));
    DialogEffSave save;
    showActive(&save);
    save.updateLanguage();
    QSignalSpy saved(&save, &DialogEffSave::saveGroup);

    QTest::mouseClick(groupButton(&save, group), Qt::LeftButton);
    auto *names = save.findChild<DialogInputStr *>();
    QVERIFY(names->isVisible());
    auto *edit = child<QLineEdit>(names, "leStr");
    QCOMPARE(edit->text(), QStringLiteral("Old"));
    // The untyped rows emit the name dialog's own signal, which hands over the name without
    // passing through its edit. They then hide the dialog themselves, as the OK button is not
    // pressed.
    if (typed) {
        edit->clear();
        typeText(edit, name);
        click(names, "BtnOK");
    } else {
        emit names->sendOKMsg(name);
        names->hide();
    }

    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.at(0).at(0).toInt(), group);
    // For groups 1 to 5 the stored text is what the bytes can hold, such as "a?b", and equals the
    // caption. Group 6 stores the name while its caption stays fixed, so there the two differ.
    QCOMPARE(gMac.macRec.groupNameStr[group], group == 6 ? name : caption);
    QCOMPARE(nameBytes(gMac.macRec, group), bytes);
    QCOMPARE(groupButton(&save, group)->text(), caption);
    // Saving changes the records and emits the signal, but queues nothing for the device by
    // itself.
    QCOMPARE(sendListSize(), 0);
}

// Supplies the main function with a QApplication, which widgets need. The generated moc file is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestEffectGroups)
#include "tst_effect_groups.moc"
