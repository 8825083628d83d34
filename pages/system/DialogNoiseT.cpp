/*
 * Edits the noise-gate byte of the working record as a dB text, by typing, arrow keys or wheel.
 * Each accepted change is written at once under the record lock; showThreshold then reads the byte
 * back into the field, so text that gives no value is replaced by the stored level.
 */
#include "DialogNoiseT.h"
#include "ui_DialogNoiseT.h"

#include "SystemValues.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"

#include "device/MacData.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int thresholdOffset = dialogNoiseGate.offset;  // byte - 145 = dB
constexpr quint16 systemPage = 8;

// Hands out a reference into the shared record: callers hold lockRecords() for as long as they use
// it.
quint8 &noiseGate()
{
    return gMac.macRec.system.noiseGate;
}

} // namespace

DialogNoiseT::DialogNoiseT(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogNoiseT)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    keepReturnInFields(this);
    ui->titleBar->setTitle(translateText(QStringLiteral("噪声门限")));
    ui->leNoise->setStyleSheet(editStyle);
    ui->leNoise->setFocus();
    ui->leNoise->setMaxLength(6);
    ui->BtnOK->setStyleSheet(buttonStyle);
    ui->BtnOK->setText(translateText(QStringLiteral("退出")));
    ui->leNoise->installEventFilter(this);
    // Limits the characters, not their order: "B-d" passes here, and typedNoiseGate decides
    // whether it is a value.
    ui->leNoise->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-.dB0-9]+$")), this));
    connect(ui->leNoise, &QLineEdit::returnPressed, this, &DialogNoiseT::leNoise_returnPress);
    connect(ui->leNoise, &QLineEdit::textChanged, this, &DialogNoiseT::leNoise_textChanged);
}

DialogNoiseT::~DialogNoiseT()
{
    delete ui;
}

void DialogNoiseT::updateLanguage()
{
    showThreshold();
    if (gMac.var.language == shownLanguage)
        return;
    shownLanguage = gMac.var.language;
    ui->titleBar->setTitle(translateText(QStringLiteral("噪声门限")));
    ui->BtnOK->setText(translateText(QStringLiteral("退出")));
}

void DialogNoiseT::showThreshold()
{
    int byte;
    {
        // The byte is copied out under the lock and the text built after it. A byte of 10 is first
        // raised to 25 and reads 25 - 145 = -120dB.
        const auto lock = gMac.lockRecords();
        if (noiseGate() < lowestByte)
            noiseGate() = lowestByte;
        byte = noiseGate();
    }
    // Without the blocker this text would count as the user's edit, setting edited and curPage.
    const QSignalBlocker blocker(ui->leNoise);
    ui->leNoise->setText(QStringLiteral("%1dB").arg(byte - thresholdOffset));
}

void DialogNoiseT::on_BtnOK_clicked()
{
    close();
}

void DialogNoiseT::leNoise_textChanged(const QString &edit)
{
    Q_UNUSED(edit)
    edited = true;
    gMac.var.curPage = systemPage;
}

void DialogNoiseT::leNoise_returnPress()
{
    if (const std::optional<quint8> byte = typedNoiseGate(ui->leNoise->text(), dialogNoiseGate)) {
        const auto lock = gMac.lockRecords();
        noiseGate() = *byte;
    }
    showThreshold();
}

// Counts from the stored byte, not from the field: text typed but not yet entered is dropped when
// showThreshold rewrites it.
void DialogNoiseT::step(bool up)
{
    {
        const auto lock = gMac.lockRecords();
        noiseGate() = static_cast<quint8>(steppedValue(noiseGate(), up, lowestByte, highestByte));
    }
    showThreshold();
}

bool DialogNoiseT::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->leNoise)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        ui->leNoise->setFocus(Qt::OtherFocusReason);
        // The filter sees the press before the field does: a selection made right away would be
        // lost when the field places its cursor.
        QTimer::singleShot(0, ui->leNoise, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        if (edited) {
            edited = false;
            leNoise_returnPress();
        }
        break;
    case QEvent::KeyPress: {
        // Holds back the step only: the key still reaches the field, as the filter returns false.
        if (gMac.var.upgradeRunning || gMac.var.progressShown)
            break;
        if (const std::optional<bool> up = arrowKeyStep(static_cast<QKeyEvent *>(event)->key()))
            step(*up);
        break;
    }
    default:
        break;
    }
    return false;
}

void DialogNoiseT::wheelEvent(QWheelEvent *event)
{
    // Accepted before the Ctrl test, so that a turn with Ctrl held does not go on to the parent
    // either.
    event->accept();
    if (event->modifiers() & Qt::ControlModifier)
        return;
    step(event->angleDelta().y() > 0);
}
