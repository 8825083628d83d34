/*
 * Builds the message popup once, at a fixed 321 x 180, and afterwards only changes its content.
 * The constructor creates the title bar, icon and text label as children of the dialog, which
 * deletes them with itself. setMessage() fills them whether the popup is visible or not, and
 * showOnTop() leaves the choice of the window to stay above to the stacking helper.
 */
#include "DialogShowMsg.h"

#include "DialogFrame.h"
#include "LanguagePairs.h"
#include "MessageIcon.h"
#include "PopupStacking.h"
#include "UIDialogTitleBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

DialogShowMsg::DialogShowMsg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogShowMsg"));
    resize(321, 180);

    titleBar = new UIDialogTitleBar(this);
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setGeometry(0, 0, 321, 30);

    gbCon = new QGroupBox(this);
    gbCon->setObjectName(QStringLiteral("gbCon"));
    gbCon->setGeometry(0, 30, 321, 151);

    lbMsg = new QLabel(gbCon);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    lbMsg->setGeometry(100, 30, 201, 91);
    lbMsg->setAlignment(Qt::AlignCenter);
    lbMsg->setWordWrap(true);
    lbMsg->setStyleSheet(clearStyle);

    lbImg = new QLabel(gbCon);
    lbImg->setObjectName(QStringLiteral("lbImg"));
    lbImg->setGeometry(20, 50, 54, 51);
    lbImg->setStyleSheet(clearStyle);

    applyDialogFrame(this, titleBar, gbCon);
    titleBar->setTitle(translateText(QStringLiteral("提示")));
    titleBar->setAppButtonHidden(true);
    // Comes after applyDialogFrame(): the helper replaces only the window type and keeps the other
    // flags set by then.
    stacking = new PopupStacking(this);
}

void DialogShowMsg::setMessage(int type, const QString &title, const QString &text)
{
    lbImg->setPixmap(QPixmap(messageIconPath(type)));
    titleBar->setTitle(title);
    lbMsg->setText(text);
}

QString DialogShowMsg::message() const
{
    return lbMsg->text();
}

void DialogShowMsg::showOnTop()
{
    // A hidden popup needs no call to the helper, whose filter reacts to the show event; one
    // already shown gets no such event.
    if (isHidden())
        show();
    else
        stacking->followTheOpenDialog();
    // Shown again, a window keeps its old place in the stack: under a modal
    // dialog opened since, which the message answers.
    raise();
}
