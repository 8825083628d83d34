/*
 * Wires the delay rows to the car picture and keeps both in step with the shared record gMac. A
 * row reports either that it was selected or that its delay changed. The slots first store the row
 * as curChannel, then redraw highlight and icons from it, and last pass the news on by the page's
 * own signals. flashPage() redraws the same things without a signal, for a caller that changed the
 * record elsewhere. Icons and the reset button's sheet are remembered, so that repeated refreshes
 * cost little.
 */
#include "UIMDelay.h"
#include "ui_UIMDelay.h"

#include "UIDelayItemI.h"

#include "app/common/CachedIcons.h"
#include "app/common/LanguagePairs.h"
#include "app/common/PageInput.h"
#include "app/common/Styles.h"

#include "device/DelayGroups.h"
#include "device/MacData.h"
#include "device/SpeakerPositions.h"
#include "device/SpeakerTypes.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

UIMDelay::UIMDelay(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMDelay)
{
    // The header gives this array no initial value. -1 equals neither 0 nor 1, so the first
    // setSpeakerIcon() for each button gets past its comparison.
    shownSpeakerIcon.fill(-1);
    ui->setupUi(this);
    // Looks the widgets up by object name, so it must follow setupUi() and come before the loops
    // that dereference rows and speakers.
    findParts();
    ui->gbCon->setStyleSheet(barGroupStyle);
    ui->btnResetDelayGroup->setStyleSheet(delayResetButtonStyle);
    ui->btnResetDelayGroup->installEventFilter(this);

    ui->lbBg->setPixmap(QPixmap(QStringLiteral(":/images/delayset_mcar.png")));
    ui->lbBg->setScaledContents(true);
    // Puts the picture beneath its sibling widgets, which it would otherwise cover.
    ui->lbBg->lower();

    for (QPushButton *speaker : speakers) {
        connect(speaker, &QPushButton::clicked, this, &UIMDelay::speakClicked);
        speaker->setStyleSheet(carSpeakerButtonStyle);
    }
    for (int i = 0; i < rowCount; ++i)
        rows[i]->setChannel(i);
    for (UIDelayItemI *row : rows) {
        connect(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelUI, this,
                &UIMDelay::recDelayItem_Slots_Fun_UpdateChannelUI);
    }
    for (UIDelayItemI *row : rows) {
        connect(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData, this,
                &UIMDelay::recDelayItem_Slots_Fun_UpdateChannelData);
    }
}

UIMDelay::~UIMDelay()
{
    delete ui;
}

void UIMDelay::findParts()
{
    // Object names count from 1 and channels from 0: i = 0 finds delayCH_1, i = 11 finds
    // delayCH_12.
    for (int i = 0; i < rowCount; ++i)
        rows[i] = findChild<UIDelayItemI *>(QStringLiteral("delayCH_%1").arg(i + 1));
    for (int type = firstCarSpeakerType; type <= lastCarSpeakerType; ++type)
        speakers[type - 1] =
            ui->groupBox->findChild<QPushButton *>(speakerButtonName(type), Qt::FindDirectChildrenOnly);
}

void UIMDelay::flashPage()
{
    updateGroupHighlight(gMac.var.curChannel);
    updateSpeakerIcons();
    for (UIDelayItemI *row : rows)
        row->refresh();
    // 255 is the start value of shownLanguage, so the first call sets the text; later calls do so
    // only after a change of language.
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        ui->btnResetDelayGroup->setText(translateText(QStringLiteral("重置编组")));
    }
}

// Exactly the positions that some output in use carries show, the current
// output's in its current image.
void UIMDelay::updateSpeakerIcons()
{
    const int currentType = outputSpeakerType(gMac.var.curChannel);
    std::array<bool, speakerCount> used{};
    for (int i = 0; i < gMac.OutMaxCh; ++i) {
        const int type = outputSpeakerType(i);
        // The test also guards the index: a type without a place on the car must not reach
        // used[type - 1].
        if (hasCarPosition(type))
            used[type - 1] = true;
    }
    for (int type = firstCarSpeakerType; type <= lastCarSpeakerType; ++type) {
        if (!used[type - 1]) {
            speakers[type - 1]->hide();
            continue;
        }
        // The icon is set before the button is shown, so it does not appear with an outdated
        // image.
        setSpeakerIcon(type, type == currentType);
        showSpeakerButton(type);
    }
}

void UIMDelay::setSpeakerIcon(int type, bool current)
{
    if (!hasCarPosition(type) || shownSpeakerIcon[type - 1] == int(current))
        return;
    shownSpeakerIcon[type - 1] = current;
    speakers[type - 1]->setIcon(cachedIcon(speakerIconPath(type, current)));
}

void UIMDelay::showSpeakerButton(int type)
{
    if (hasCarPosition(type))
        speakers[type - 1]->show();
}

// The current row and the other members of its group are highlighted; each
// row's look is set once, so a refresh restyles nothing that stays.
void UIMDelay::updateGroupHighlight(int ch)
{
    for (int i = 0; i < rowCount; ++i) {
        // Fellowship is asked of curChannel, not of ch, so callers must store the new channel
        // before they call.
        if (i != ch && !isDelayGroupFellow(i, gMac.var.curChannel))
            rows[i]->setSelected(false);
    }
    selectDelayRow(ch);
    for (int i = 0; i < rowCount; ++i) {
        if (i != ch && isDelayGroupFellow(i, gMac.var.curChannel))
            selectDelayRow(i);
    }
}

void UIMDelay::selectDelayRow(int ch)
{
    // A channel without a row is ignored here instead of indexing past the array.
    if (ch >= 0 && ch < rowCount)
        rows[ch]->setSelected(true);
}

void UIMDelay::recDelayItem_Slots_Fun_UpdateChannelUI(int ch)
{
    gMac.var.curChannel = static_cast<quint16>(ch);
    updateGroupHighlight(ch);
    updateSpeakerIcons();
    emit sendUIDelay_Signals_Fun_UpdateChannelUI();
}

void UIMDelay::recDelayItem_Slots_Fun_UpdateChannelData(int ch)
{
    // An edit in a row that is not current makes it current first; the group loop below then works
    // on the edited row's group.
    if (ch != gMac.var.curChannel) {
        gMac.var.curChannel = static_cast<quint16>(ch);
        updateGroupHighlight(ch);
        updateSpeakerIcons();
    }
    for (int i = 0; i < rowCount; ++i) {
        // Only the delay is shown again in the fellow rows; their highlight is already right.
        if (isDelayGroupFellow(i, gMac.var.curChannel))
            rows[i]->refreshDelay();
    }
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
    // The event is only observed: the base class lets it through, so the button still gets its
    // press and emits clicked.
    return QWidget::eventFilter(watched, event);
}

void UIMDelay::wheelEvent(QWheelEvent *event)
{
    // An accepted wheel event does not travel on to the parent widget.
    event->accept();
}
