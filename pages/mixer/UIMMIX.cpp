#include "UIMMIX.h"
#include "ui_UIMMIX.h"

UIMMIX::UIMMIX(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMMIX)
{
    ui->setupUi(this);
}

UIMMIX::~UIMMIX()
{
    delete ui;
}

void UIMMIX::flashPage()
{
}
