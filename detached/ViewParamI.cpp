/*
 * Builds and frees the form, with no behaviour of its own.
 */
#include "ViewParamI.h"
#include "ui_ViewParamI.h"

ViewParamI::ViewParamI(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ViewParamI)
{
    ui->setupUi(this);
}

ViewParamI::~ViewParamI()
{
    delete ui;
}
