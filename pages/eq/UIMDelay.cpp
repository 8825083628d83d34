#include "UIMDelay.h"
#include "ui_UIMDelay.h"

UIMDelay::UIMDelay(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMDelay)
{
    ui->setupUi(this);
}

UIMDelay::~UIMDelay()
{
    delete ui;
}

void UIMDelay::flashPage()
{
}
