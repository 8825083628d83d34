/*
 * Connects a designed form to the behaviour inherited from WindowTitleBar. setupUi creates the
 * buttons and binds the on_..._clicked slots by object name, so renaming a button or slot breaks
 * the link without a compile error. The base class reaches the maximise button through
 * maximizeButton().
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
        // Overrides the dialogStyle set on the bar, which would otherwise cascade to the button.
        button->setStyleSheet(clearStyle);
        button->setAttribute(Qt::WA_TranslucentBackground);
    }
    ui->lbTitle->setStyleSheet(clearStyle);
    for (QPushButton *button : {ui->btnMin, ui->btnMax, ui->btnClose})
        button->installEventFilter(this);
}

UIDialogTitleBar::~UIDialogTitleBar()
{
    // Frees just the struct of pointers; the widgets are children of the bar and are destroyed
    // with it.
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

// Watches the three buttons. Returning true ends delivery, so the button itself does not receive
// the events handled here.
bool UIDialogTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        if (widget)
            ui->lbTitle->setText(widget->windowTitle());
        return true;
    case QEvent::WindowIconChange:
        if (widget)
            ui->btnApp->setIcon(widget->windowIcon());
        return true;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        updateMaximize();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

QPushButton *UIDialogTitleBar::maximizeButton() const
{
    return ui->btnMax;
}

void UIDialogTitleBar::on_btnClose_clicked()
{
    // Goes through the window's closeEvent, which may refuse.
    window()->close();
}
