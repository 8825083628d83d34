#include "UIMNUVIRAMA.h"
#include "ui_UIMNUVIRAMA.h"

UIMNUVIRAMA::UIMNUVIRAMA(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMNUVIRAMA)
{
    ui->setupUi(this);
}

UIMNUVIRAMA::~UIMNUVIRAMA()
{
    delete ui;
}

void UIMNUVIRAMA::flashPage()
{
}
