#include "UIMEQ.h"
#include "ui_UIMEQ.h"

UIMEQ::UIMEQ(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMEQ)
{
    ui->setupUi(this);
}

UIMEQ::~UIMEQ()
{
    delete ui;
}

void UIMEQ::flashPage()
{
}

void UIMEQ::refreshOutputVolumes()
{
}
