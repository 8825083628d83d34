/*
 * Backs the base class's bar with the widgets of a generated form. setupUi creates them and
 * connects the click slots by name, so it must run before anything else touches ui. The base class
 * reaches the maximise button, title and icon through the three overrides.
 */
#include "UIDialogTitleBar.h"
#include "ui_UIDialogTitleBar.h"

#include "DialogFrame.h"

UIDialogTitleBar::UIDialogTitleBar(QWidget *parent)
    : WindowTitleBar(parent)
    , ui(new Ui::UIDialogTitleBar)
{
    ui->setupUi(this);
    setStyleSheet(dialogStyle);
    ui->btnApp->hide();
    for (QPushButton *button : {ui->btnApp, ui->btnMin, ui->btnMax, ui->btnClose}) {
        button->setStyleSheet(clearStyle);
        button->setAttribute(Qt::WA_TranslucentBackground);
    }
    ui->lbTitle->setStyleSheet(clearStyle);
    // The base class's filter handles these buttons' own resize events too, refreshing the
    // maximise picture through maxButton().
    for (QPushButton *button : {ui->btnMin, ui->btnMax, ui->btnClose})
        button->installEventFilter(this);
}

UIDialogTitleBar::~UIDialogTitleBar()
{
    // Frees only the form's pointers; the widgets are the bar's children and go with it.
    delete ui;
}

void UIDialogTitleBar::setTitle(const QString &text)
{
    ui->lbTitle->setText(text);
}

void UIDialogTitleBar::setMaxButtonHidden(bool hide)
{
    ui->btnMax->setHidden(hide);
}

void UIDialogTitleBar::setMinButtonHidden(bool hide)
{
    ui->btnMin->setHidden(hide);
}

void UIDialogTitleBar::setCloseButtonHidden(bool hide)
{
    ui->btnClose->setHidden(hide);
}

void UIDialogTitleBar::setAppButtonHidden(bool hide)
{
    ui->btnApp->setHidden(hide);
}

QPushButton *UIDialogTitleBar::maxButton() const
{
    return ui->btnMax;
}

void UIDialogTitleBar::showWindowTitle(const QString &title)
{
    ui->lbTitle->setText(title);
}

void UIDialogTitleBar::showWindowIcon(const QIcon &icon)
{
    ui->btnApp->setIcon(icon);
}

void UIDialogTitleBar::on_btnClose_clicked()
{
    window()->close();
}
