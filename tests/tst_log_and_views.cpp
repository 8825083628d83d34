/*
 * Checks the text handling of the debug log window and the fixed look of two small views. Data
 * functions supply a starting log, an added line or a new text with the expected result; the tests
 * drive a fresh DialogDebug through setText and appendLine and read it back through browser, shown
 * and plainOnly. The two views are compared with fixed texts, sizes and styles, and typing into
 * the name view must leave gMac.macRec unchanged. init resets the shared page state before each
 * test function or data row.
 */
#include "PageState.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "detached/DialogDebug.h"
#include "detached/ViewEFFName.h"
#include "detached/ViewParamI.h"

#include "device/MacData.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

// The debug log window and the two small views.
class TestLogAndViews : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetPageState(); }

    void appendLine_data();
    void appendLine();
    void setTextReplacesTheLog_data();
    void setTextReplacesTheLog();
    void logStaysWhiteAndShowsItsEnd();
    void logWindow();

    void viewsKeepTheirChineseTexts();
    void typedNameStaysOnScreen();
};

namespace {

QTextBrowser *browser(const DialogDebug &log)
{
    // Looked up by object name; the callers dereference the result without a check, so the widget
    // has to keep this name.
    return log.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
}

QString shown(const DialogDebug &log)
{
    return browser(log)->toPlainText();
}

// No picture and no bold text anywhere in the document.
bool plainOnly(const QTextDocument &document)
{
    // Walks the fragments, the runs of equally formatted text. One image or one weight above
    // Normal fails; an empty document passes.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat() || format.fontWeight() > QFont::Normal)
                return false;
        }
    }
    return true;
}

QString xs(int count)
{
    return QString(count, QLatin1Char('x'));
}

} // namespace

void TestLogAndViews::appendLine_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty: a line break first") << "" << "a" << "\na";
    // The limit is tested before the new line goes in: a log of exactly 10000 characters is kept
    // and grows to 10002, while 10001 are discarded and just the break and the line remain.
    QTest::newRow("10000 characters stay") << xs(10000) << "a" << xs(10000) + "\na";
    QTest::newRow("10001 are dropped first") << xs(10001) << "a" << "\na";
    // The browser shows "\r\n" as one line break: 5000 + 1 + 4999 stay.
    QTest::newRow("the browser's length counts") << xs(5000) + "\r\n" + xs(4999) << "a"
                                                 << xs(5000) + "\n" + xs(4999) + "\na";
    // Read as HTML, these rows would come back without their tags, so the exact text proves plain
    // insertion.
    QTest::newRow("markup as typed") << "" << "<b>x</b>" << "\n<b>x</b>";
    QTest::newRow("a picture as typed") << "log" << "<img src=\":/images/alert.png\">"
                                        << "log\n<img src=\":/images/alert.png\">";
}

void TestLogAndViews::appendLine()
{
    QFETCH(QString, log);
    QFETCH(QString, line);
    QFETCH(QString, after);

    DialogDebug window;
    window.setText(log);
    window.appendLine(line);
    QCOMPARE(shown(window), after);
    QVERIFY(plainOnly(*browser(window)->document()));
}

void TestLogAndViews::setTextReplacesTheLog_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("text");

    QTest::newRow("after a short log") << "a\nb" << "c";
    QTest::newRow("after a log past the limit") << xs(20000) << "c";
    QTest::newRow("markup as typed") << "" << "<i>c</i>";
    // setText has no such limit of its own: 12000 characters stay.
    QTest::newRow("a long text") << "" << xs(12000);
}

void TestLogAndViews::setTextReplacesTheLog()
{
    QFETCH(QString, log);
    QFETCH(QString, text);

    DialogDebug window;
    window.setText(log);
    window.setText(text);
    QCOMPARE(shown(window), text);
    QVERIFY(plainOnly(*browser(window)->document()));
}

// The log's text is white, also after the log was dropped; the view stays at
// the last line.
void TestLogAndViews::logStaysWhiteAndShowsItsEnd()
{
    DialogDebug window;
    showActive(&window);
    for (int i = 0; i < 400; ++i)
        window.appendLine(QStringLiteral("line %1 ").arg(i) + xs(20));
    QTextBrowser *view = browser(window);
    QVERIFY(shown(window).length() < 10100);
    QVERIFY(shown(window).endsWith(QStringLiteral("line 399 ") + xs(20)));
    QScrollBar *scroll = view->verticalScrollBar();
    QVERIFY(scroll->value() > 0);
    QVERIFY(view->viewport()->rect().contains(view->cursorRect()));
    // characterCount includes the final paragraph separator, so one less is the last position a
    // cursor can take.
    QCOMPARE(view->textCursor().position(), view->document()->characterCount() - 1);
    QVERIFY(!view->textCursor().hasSelection());

    QTextCursor first(view->document());
    // Position 1 lies behind the leading line break, at the start of a filled block, where
    // charFormat gives the format of the character that follows.
    first.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(first.charFormat().foreground().color(), QColor(Qt::white));
    QTextCursor last(view->document());
    last.movePosition(QTextCursor::End);
    QCOMPARE(last.charFormat().foreground().color(), QColor(Qt::white));
}

void TestLogAndViews::logWindow()
{
    DialogDebug window;
    QCOMPARE(window.objectName(), QStringLiteral("DialogDebug"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Debug"));
    QCOMPARE(window.size(), QSize(400, 300));
    QVERIFY(browser(window)->isReadOnly());
    QVERIFY(!(window.windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(window.styleSheet().isEmpty());
}

void TestLogAndViews::viewsKeepTheirChineseTexts()
{
    for (int language : {0, 1}) {
        // Set before the views are built, so that a translation done in their constructors would
        // show.
        gMac.var.language = quint16(language);
        ViewEFFName name;
        ViewParamI parameters;
        QCOMPARE(name.findChild<QLineEdit *>(QStringLiteral("leName"))->text(), QStringLiteral("音效"));
        QCOMPARE(parameters.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("参数"));
    }
    ViewEFFName name;
    QCOMPARE(name.size(), QSize(121, 44));
    QLineEdit *edit = name.findChild<QLineEdit *>(QStringLiteral("leName"));
    QVERIFY(!edit->hasFrame());
    QCOMPARE(edit->styleSheet(), clearStyle);
    QCOMPARE(edit->alignment(), Qt::AlignCenter);
    QCOMPARE(name.findChild<QGroupBox *>(QStringLiteral("gbCon"))->styleSheet(), effNameBoxStyle);
    ViewParamI parameters;
    QCOMPARE(parameters.size(), QSize(170, 35));
    QCOMPARE(parameters.findChild<QLabel *>(QStringLiteral("label"))->geometry(), QRect(11, 10, 151, 20));
    QVERIFY(parameters.styleSheet().isEmpty());
}

void TestLogAndViews::typedNameStaysOnScreen()
{
    // The records are compared as bytes, so a change to any field would show.
    const QByteArray before = recordBytes(gMac.macRec);
    ViewEFFName name;
    showActive(&name);
    QLineEdit *edit = name.findChild<QLineEdit *>(QStringLiteral("leName"));
    edit->setFocus();
    edit->selectAll();
    typeText(edit, QStringLiteral("我的 mix"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("我的 mix"));
    QCOMPARE(recordBytes(gMac.macRec), before);
}

QTEST_MAIN(TestLogAndViews)
#include "tst_log_and_views.moc"
