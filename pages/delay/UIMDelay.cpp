/*
 * Builds the delay page and relays between its rows, the car buttons and the host. Both row slots
 * let the row selection settle first and then emit the page's own signal, so a directly connected
 * host sees the finished selection. flashPage reads gMac again and redraws the highlight, the car,
 * the rows and, after a language change, the button text; the group reset ends in it too.
 */
#include "UIMDelay.h"
#include "ui_UIMDelay.h"

#include "CarSpeakerButtons.h"
#include "DelayRowSelection.h"
#include "UIDelayItemI.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/StyledLayout.h"

#include "device/DelayGroups.h"
#include "device/MacData.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

UIMDelay::UIMDelay(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMDelay)
{
    // The page's own sheet, which the window sets too, comes before its
    // children: set afterwards, it would restyle every one of them.
    setStyleSheet(pageStyle);
    ui->setupUi(this);
    ui->gbCon->setStyleSheet(barGroupStyle);
    ui->btnResetDelayGroup->setStyleSheet(delayResetButtonStyle);
    ui->btnResetDelayGroup->installEventFilter(this);

    ui->lbBg->setPixmap(QPixmap(QStringLiteral(":/images/delayset_mcar.png")));
    ui->lbBg->setScaledContents(true);
    // Puts the picture behind its siblings, which it could otherwise cover.
    ui->lbBg->lower();

    speakers = std::make_unique<CarSpeakerButtons>(ui->groupBox, CarDrawing());
    speakers->connectClicks(this, &UIMDelay::speakClicked);
    // The callback reads speakers when it runs, so speakers must exist before a row can report. As
    // rows is declared after speakers in the class, it is also destroyed first.
    rows = std::make_unique<DelayRowSelection>(DelayRowSelection::boundRows(this, rowCount),
                                               [this] { speakers->draw(); });
    rows->connectRows(this, &UIMDelay::recDelayItem_Slots_Fun_UpdateChannelUI,
                      &UIMDelay::recDelayItem_Slots_Fun_UpdateChannelData);
    settleStyledLayout(this);
}

UIMDelay::~UIMDelay()
{
    // ui holds only pointers: the widgets are children of the page and go later, in the QWidget
    // destructor, after rows and speakers.
    delete ui;
}

void UIMDelay::flashPage()
{
    rows->highlight(gMac.var.curChannel);
    speakers->draw();
    for (UIDelayItemI *row : rows->rows())
        row->refresh();
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        ui->btnResetDelayGroup->setText(translateText(QStringLiteral("重置编组")));
    }
}

void UIMDelay::recDelayItem_Slots_Fun_UpdateChannelUI(int ch)
{
    rows->outputPicked(ch);
    emit sendUIDelay_Signals_Fun_UpdateChannelUI();
}

void UIMDelay::recDelayItem_Slots_Fun_UpdateChannelData(int ch)
{
    rows->outputChanged(ch);
    emit sendUIDelay_Signals_Fun_UpdateChannelData();
}

void UIMDelay::on_btnResetDelayGroup_clicked()
{
    if (pageInputBlocked())
        return;
    clearDelayGroups();
    flashPage();
}

void UIMDelay::speakClicked()
{
}

void UIMDelay::showResetPressed(bool pressed)
{
    if (shownResetPressed == pressed)
        return;
    shownResetPressed = pressed;
    ui->btnResetDelayGroup->setStyleSheet(pressed ? delayResetButtonPressedStyle : delayResetButtonStyle);
}

bool UIMDelay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->btnResetDelayGroup) {
        if (event->type() == QEvent::MouseButtonPress)
            showResetPressed(true);
        else if (event->type() == QEvent::MouseButtonRelease)
            showResetPressed(false);
    }
    // The filter only watches: the base call returns false, so the button still gets the event and
    // emits clicked.
    return QWidget::eventFilter(watched, event);
}

void UIMDelay::wheelEvent(QWheelEvent *event)
{
    // An accepted wheel event stops here instead of travelling on to the parent widget.
    event->accept();
}
