#pragma once

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QPointer>
#include <QRegion>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

// The child `name` of type T anywhere below `root`. A missing one ends the
// test at once with its name, rather than with a null pointer's crash.
// These helpers take a QObject *, so that a test's own helper of the same
// name taking a QWidget * is still chosen where a test keeps one.
template<typename T>
T *child(QObject *root, const char *name)
{
    T *found = root->findChild<T *>(QLatin1String(name));
    if (!found) {
        // Printed: a log capture would swallow qFatal's message.
        std::fprintf(stderr, "no %s named %s\n", T::staticMetaObject.className(), name);
        std::abort();
    }
    return found;
}

// A left click on the push button `button` below `root`, as the user makes it.
inline void click(QObject *root, const char *button)
{
    QTest::mouseClick(child<QPushButton>(root, button), Qt::LeftButton);
}

inline QString labelText(QObject *root, const char *name)
{
    return child<QLabel>(root, name)->text();
}

// The title a framed dialog shows in its title bar.
inline QString titleOf(QObject *dialog)
{
    return labelText(child<QWidget>(dialog, "titleBar"), "lbTitle");
}

// The message of a popup (DialogShowMsg) while it shows; empty while hidden.
inline QString popupText(QObject *popup)
{
    const auto *shown = qobject_cast<QWidget *>(popup);
    return shown && shown->isVisible() ? labelText(popup, "lbMsg") : QString();
}

// Runs `act` once, as soon as `widget` shows: inside the modal run of a
// dialog that the code under test opens, the user's part.
inline void actWhenShown(QWidget *widget, std::function<void()> act)
{
    auto *poll = new QTimer(widget);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, widget, [widget, act, poll] {
        if (!widget->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start();
}

// Clicks the button `buttonName` of `dialog` as soon as the dialog shows, so
// that a test can answer a question the code under test asks modally.
inline void clickWhenModal(QDialog *dialog, const char *buttonName)
{
    actWhenShown(dialog, [dialog, buttonName] {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(buttonName)), Qt::LeftButton);
    });
}

// Runs `act` on the next message box that runs modally (a box without an
// owner, found as the active modal widget); the box's text is noted first.
inline std::shared_ptr<QString> actOnMessageBox(std::function<void(QMessageBox *)> act)
{
    auto text = std::make_shared<QString>();
    auto *poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [poll, act, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        *text = box->text();
        act(box);
    });
    poll->start();
    return text;
}

// Clicks the message box's button captioned `caption`.
inline void clickBoxButton(QMessageBox *box, const QString &caption)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == caption)
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

inline bool samePicture(const QPixmap &shown, const QString &path)
{
    const QImage expected = QPixmap(path).toImage();
    return !expected.isNull() && shown.toImage() == expected;
}

inline bool sameIcon(const QIcon &shown, const QString &path)
{
    const QSize size(48, 48);
    return shown.pixmap(size).toImage() == QIcon(path).pixmap(size).toImage();
}

// A mouse event at `local` in `widget`, the cursor at `global` on the screen.
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Types text as a user would: ASCII on the keyboard, other characters
// through the input method, one at a time.
inline void typeText(QWidget *edit, const QString &text)
{
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(edit, character.toLatin1());
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(character);
        QApplication::sendEvent(edit, &commit);
    }
}

// Answers every showing of a popup (a DialogShowMsg, modal or not) while it
// lives: notes its text and closes it through its close button.
class PopupRecorder
{
public:
    explicit PopupRecorder(QDialog *popup)
        : poll(new QTimer(popup))
    {
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, popup, [this, popup] {
            if (!popup->isVisible())
                return;
            texts << popup->findChild<QLabel *>(QStringLiteral("lbMsg"))->text();
            QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
        });
        poll->start();
    }

    ~PopupRecorder() { delete poll; }
    PopupRecorder(const PopupRecorder &) = delete;
    PopupRecorder &operator=(const PopupRecorder &) = delete;

    QStringList texts;

private:
    QPointer<QTimer> poll;
};

// Delivers what is posted and pending: zero-delay calls, layouts, paints.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Shows `window` and makes it the active window, so that its widgets can
// take the keyboard focus.
inline void showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A wheel turn over `widget`. Sent by code, it reaches `widget` alone: Qt
// passes only the wheel events of the system on to the parents.
inline void sendWheel(QWidget *widget, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at(widget->width() / 2, widget->height() / 2);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// A press in a value edit (the page selects its text just after), the keys,
// and Return.
inline void pressTypeAndReturn(QWidget *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// How far the lightest and darkest pixels of `option`'s indicator differ on
// `shown`, a grab of `top`: an indicator drawn in the colour of what lies
// behind it (nothing to see) gives 0.
inline int indicatorContrast(QRadioButton *option, const QImage &shown, QWidget *top)
{
    QStyleOptionButton look;
    look.initFrom(option);
    const QRect indicator = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &look, option);
    const QPoint at = option->mapTo(top, indicator.topLeft());
    int lightest = 0;
    int darkest = 255;
    for (int y = 0; y < indicator.height(); ++y) {
        for (int x = 0; x < indicator.width(); ++x) {
            const int lightness = shown.pixelColor(at + QPoint(x, y)).lightness();
            lightest = qMax(lightest, lightness);
            darkest = qMin(darkest, lightness);
        }
    }
    return lightest - darkest;
}

// Within 2 in every channel.
inline bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

// Pixels of two images of one size whose channels differ by more than 2,
// but for those of `skipped`.
inline int differingPixels(const QImage &one, const QImage &other, const QRegion &skipped = QRegion())
{
    int count = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (skipped.contains(QPoint(x, y)))
                continue;
            count += !near(one.pixelColor(x, y), other.pixelColor(x, y));
        }
    }
    return count;
}
