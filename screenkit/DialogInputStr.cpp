/*
 * Edits one name and keeps it within the width rule by putting back the last accepted text after a
 * change that breaks it. Return in the field and the save button share one slot, which either
 * emits the name and closes the dialog or starts a shake. The shake is driven by timer ticks that
 * share `shaking` and `shakeStep`, and its last tick resets both and stops the timer.
 */
#include "DialogInputStr.h"
#include "ui_DialogInputStr.h"

#include "DialogFrame.h"
#include "LanguagePairs.h"

#include "device/LogCategories.h"

#include <QTimer>

namespace {

const char *const slotTexts[] = {langText("序号1："), langText("序号2："), langText("序号3："),
                                 langText("序号4："), langText("序号5："), langText("序号6：")};

} // namespace

DialogInputStr::DialogInputStr(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogInputStr)
    , shakeTimer(new QTimer(this))
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    ui->lbT->setStyleSheet(clearStyle);
    ui->leStr->setStyleSheet(editStyle);
    ui->BtnCannel->setStyleSheet(buttonStyle);
    ui->BtnOK->setStyleSheet(buttonStyle);
    ui->titleBar->setTitle(translateText(QStringLiteral("请输入场景名字")));
    translateButtons();
    ui->leStr->setFocus();
    connect(ui->leStr, &QLineEdit::textChanged, this, &DialogInputStr::leStr_textChanged);
    connect(ui->leStr, &QLineEdit::returnPressed, this, &DialogInputStr::leStr_returnPress);

    // The timer runs only while a shake does.
    shakeTimer->setInterval(50);
    connect(shakeTimer, &QTimer::timeout, this, &DialogInputStr::shake);
}

DialogInputStr::~DialogInputStr()
{
    delete ui;
}

// The name is typed at once. Qt hands the keyboard only to the modal
// windows it shows; without a window manager this one would get none, and
// the keys would go to the window clicked last.
void DialogInputStr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();
}

void DialogInputStr::setSlot(int slot)
{
    ui->titleBar->setTitle(translateText(QStringLiteral("请输入场景名字")));
    // Slot 1 reads slotTexts[0] and slot 6 reads slotTexts[5]; the range test keeps the index
    // inside the array.
    if (slot >= 1 && slot <= 6)
        ui->lbT->setText(translateText(QString::fromUtf8(slotTexts[slot - 1])));
    translateButtons();
}

void DialogInputStr::translateButtons()
{
    ui->BtnCannel->setText(translateText(QStringLiteral("取消")));
    ui->BtnOK->setText(translateText(QStringLiteral("保存")));
}

void DialogInputStr::setText(const QString &name)
{
    ui->leStr->setText(name);
}

QString DialogInputStr::text() const
{
    return ui->leStr->text();
}

int DialogInputStr::nameWidth(const QString &name)
{
    int width = 0;
    // Goes by UTF-16 code units: "A1中" is 1 + 1 + 2 = 4, and a character stored as a surrogate
    // pair counts 4.
    for (const QChar unit : name)
        width += unit.unicode() < 0x80 ? 1 : 2;
    return width;
}

void DialogInputStr::leStr_textChanged(const QString &edit)
{
    const int width = nameWidth(edit);
    // setText emits textChanged again, so this slot is re-entered with lastText, which passes the
    // test and ends the recursion. Seven Chinese characters make 14 and are kept; one more letter
    // makes 15 and is undone.
    if (width > maxNameWidth) {
        ui->leStr->setText(lastText);
        return;
    }
    // Each non-ASCII unit adds one more to width than to size(), so the difference is their
    // number.
    qCDebug(lcScreens).noquote() << "中文字数:" << (width - edit.size()) << ",字符总数：" << width;
    lastText = edit;
}

void DialogInputStr::on_BtnOK_clicked()
{
    const QString name = ui->leStr->text();
    if (name.isEmpty()) {
        shaking = true;
        // Another click during a shake leaves the timer alone, as a restart would put off the next
        // tick.
        if (!shakeTimer->isActive())
            shakeTimer->start();
        return;
    }
    emit sendOKMsg(name);
    close();
}

void DialogInputStr::leStr_returnPress()
{
    on_BtnOK_clicked();
}

void DialogInputStr::on_BtnCannel_clicked()
{
    close();
}

// Six diagonal jumps of 5 pixels, 50 ms apart, ending where it started.
void DialogInputStr::shake()
{
    if (!shaking)
        return;
    ++shakeStep;
    // Steps 1, 3 and 5 move by -5 and steps 2, 4 and 6 by +5, so the offsets add up to zero.
    const int offset = shakeStep % 2 ? -5 : 5;
    move(pos() + QPoint(offset, offset));
    if (shakeStep > 5) {
        shakeStep = 0;
        shaking = false;
        shakeTimer->stop();
    }
}
